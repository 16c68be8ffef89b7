# The game for the browser (Emscripten): the page's program and the same game for node.
#   TOBRALUX_SDL_SOURCES  Debian's SDL sources, unpacked (scripts/sdl-sources)
#   TOBRALUX_NATIVE_DATA  the data folder of a native build (what assetgen made)
#   TOBRALUX_WEB_OUT      where the page goes (index.html, tobralux.js/.wasm/.data)
#   TOBRALUX_NODE_OUT     where the node build goes (tobralux.js, tobralux.wasm)
include(${CMAKE_CURRENT_LIST_DIR}/sdl_libraries.cmake)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2 SDL2::image SDL2::mixer)

add_subdirectory(platform)
add_subdirectory(levelfile)
add_subdirectory(mazes)
add_subdirectory(quiz)
add_subdirectory(game)

if(NOT EXISTS ${TOBRALUX_NATIVE_DATA}/tobralux.ini)
  message(FATAL_ERROR "no game data in ${TOBRALUX_NATIVE_DATA}: build the native game first")
endif()

# Both: the blocking main loop and its waits run under ASYNCIFY; the game's exit ends the
# runtime so that the page learns of it.
# SDL's audio needs two of Emscripten's library functions; their "$" names go through
# a file, which no make or shell quoting touches.
file(WRITE ${CMAKE_BINARY_DIR}/sdl_library_functions.json
     "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set(common_links -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_library_functions.json)

# The page's data: what the native build's assetgen made, with the hand-made levels, list
# and table from the sources (a game run in the build tree may have written its table).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page-data/tobralux.ini
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/page-data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TOBRALUX_NATIVE_DATA} ${CMAKE_BINARY_DIR}/page-data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/game ${CMAKE_BINARY_DIR}/page-data
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/page-data/.assetgen-stamp
  DEPENDS ${TOBRALUX_NATIVE_DATA}/tobralux.ini ${TOBRALUX_NATIVE_DATA}/.assetgen-stamp
  COMMENT "The page's data")
add_custom_target(page_data DEPENDS ${CMAKE_BINARY_DIR}/page-data/tobralux.ini)

add_executable(tobralux_page game/core/main.cpp web/quiz_maker.cpp)
add_dependencies(tobralux_page page_data)
target_link_libraries(tobralux_page PRIVATE tobralux_game)
target_compile_definitions(tobralux_page PRIVATE TOBRALUX_DATA_FROM_BIN="share/tobralux")
# The data as an installed game's (read-only; the user's files in IndexedDB under HOME).
target_link_options(tobralux_page PRIVATE ${common_links} -sENVIRONMENT=web -sINVOKE_RUN=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','ccall']"
  --preload-file ${CMAKE_BINARY_DIR}/page-data@/share/tobralux)
set_target_properties(tobralux_page PROPERTIES OUTPUT_NAME tobralux SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${TOBRALUX_WEB_OUT})
set_property(TARGET tobralux_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/page-data/tobralux.ini)
# index.html beside its files, and the same page with them inside (what tobralux-quiz --html
# and "Als Seite speichern" put a quiz into).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET tobralux_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/index.html ${TOBRALUX_WEB_OUT}/index.html
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/single_page.py
          ${CMAKE_CURRENT_LIST_DIR}/index.html ${TOBRALUX_WEB_OUT}/tobralux.js
          ${TOBRALUX_WEB_OUT}/tobralux.wasm ${TOBRALUX_WEB_OUT}/tobralux.data
          ${TOBRALUX_WEB_OUT}/tobralux-page.html)
set_property(TARGET tobralux_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_LIST_DIR}/single_page.py)

add_executable(tobralux_node game/core/main.cpp)
target_link_libraries(tobralux_node PRIVATE tobralux_game)
target_compile_definitions(tobralux_node PRIVATE TOBRALUX_DATA_FROM_BIN="share/tobralux")
target_link_options(tobralux_node PRIVATE ${common_links} -sENVIRONMENT=node -sNODERAWFS=1)
set_target_properties(tobralux_node PROPERTIES OUTPUT_NAME tobralux SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${TOBRALUX_NODE_OUT})
