# The game and its command-line tools for 64-bit Windows, cross-built with mingw-w64:
# SDL2 with its own CMake, SDL2_image, SDL2_mixer and zlib from cmake/source_libraries,
# all from Debian's sources and static, so that the programs need only Windows' own DLLs.
#   TOBRALUX_SDL_SOURCES  Debian's SDL sources, unpacked (scripts/library-sources)
#   TOBRALUX_NATIVE_BUILD a native build folder (its data and icons)
include(${PROJECT_SOURCE_DIR}/cmake/source_libraries.cmake)
set(SDL_SHARED OFF CACHE BOOL "" FORCE)
set(SDL_STATIC ON CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${sdl_dir} sdl2 EXCLUDE_FROM_ALL)
# SDL names its static library SDL2::SDL2 too when built as a part of a project.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2 SDL2::image SDL2::mixer)

# Our own main(): SDL is told it is ready; UTF-8 narrow strings throughout (the manifest
# makes UTF-8 the programs' code page, so paths with umlauts work through the C library).
add_compile_definitions(SDL_MAIN_HANDLED)
add_link_options(-static -static-libgcc -static-libstdc++)

add_subdirectory(platform)
add_subdirectory(levelfile)
add_subdirectory(mazes)
add_subdirectory(quiz)
add_subdirectory(tools/tool_options)
add_subdirectory(game)
add_subdirectory(tools/levelcheck)
add_subdirectory(tools/quiz)

# Icon and version information, and the manifest (UTF-8 code page, DPI aware).
set(icon_png ${TOBRALUX_NATIVE_BUILD}/icons/hicolor/64x64/apps/tobralux.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tobralux.ico
  COMMAND convert ${TOBRALUX_NATIVE_BUILD}/icons/hicolor/48x48/apps/tobralux.png
          ${TOBRALUX_NATIVE_BUILD}/icons/hicolor/32x32/apps/tobralux.png
          ${TOBRALUX_NATIVE_BUILD}/icons/hicolor/16x16/apps/tobralux.png
          ${CMAKE_BINARY_DIR}/tobralux.ico
  DEPENDS ${icon_png})
# The icon is made before any program's resources are compiled (a target, since the
# programs live in other folders of the build).
add_custom_target(windows_icon DEPENDS ${CMAKE_BINARY_DIR}/tobralux.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tobralux.rc.in ${CMAKE_BINARY_DIR}/tobralux.rc @ONLY)

add_executable(tobralux WIN32 game/core/main.cpp ${CMAKE_BINARY_DIR}/tobralux.rc)
target_link_libraries(tobralux PRIVATE tobralux_game)
add_dependencies(tobralux windows_icon)
target_compile_definitions(tobralux PRIVATE TOBRALUX_DATA_FROM_BIN="data")
set_target_properties(tobralux PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/out)
foreach(tool levelcheck tobralux-quiz)
  target_sources(${tool} PRIVATE ${CMAKE_BINARY_DIR}/tobralux.rc)
  add_dependencies(${tool} windows_icon)
  set_target_properties(${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/out)
endforeach()
