# tobralux_sdl: SDL2, SDL2_image and SDL2_mixer for the platform this tree builds for,
# and ZLIB::ZLIB. Natively the system's libraries (pkg-config); in the cross builds (the
# browser, Windows) the same libraries compiled from Debian's source packages
# (cmake/source_libraries.cmake).
add_library(tobralux_sdl INTERFACE)
if(TOBRALUX_PLATFORM STREQUAL native)
  find_package(PkgConfig REQUIRED)
  find_package(ZLIB REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
  target_link_libraries(tobralux_sdl INTERFACE PkgConfig::SDL2)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/source_libraries.cmake)
  target_link_libraries(tobralux_sdl INTERFACE SDL2::SDL2 SDL2::image SDL2::mixer)
  # Our own main(): SDL is told it is ready.
  target_compile_definitions(tobralux_sdl INTERFACE SDL_MAIN_HANDLED)
endif()
