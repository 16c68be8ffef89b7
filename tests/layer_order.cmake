# Fails when an include points upward through the game's layers, bottom to top:
#   0 platform/ (its portable core names no back end)
#   1 the services every layer may call: game/core/world_state, game/core/sound
#   2 game/render/, game/screens/, game/levels/
#   3 the flow: the rest of game/core/
# and when the libraries beside the game reach for what they must not:
#   levelfile/  the level library: no SDL, no Qt, nothing of the game or the editor;
#               of the platform only its file reading and writing
#   mazes/      routes, checks and the generator: the level library and the standard
#               library only
#   quiz/       question files and packs: the level and route libraries, the
#               platform's file reading and writing
#   editor/     no SDL, no game, no renderer; of the platform its file reading and
#               writing and the line walk (line_points.h, no SDL); its editing core
#               (edit_*, level_text, grid_shapes, grid_clip) no Qt either, and nothing
#               of the editor's views
#   klasse/     the class server: the level, route and quiz libraries, itself and the
#               platform's file reading and writing; no SDL, no Qt, no game
#   tools/      no SDL, no Qt; the game only where a tool draws with it (assetgen,
#               modelsheet)
# Run: cmake -DSOURCE_DIR=<repository> -P layer_order.cmake

function(layer_of path out)
  if(path MATCHES "^platform/")
    set(layer 0)
  elseif(path MATCHES "^game/core/(world_state|sound)\\.")
    set(layer 1)
  elseif(path MATCHES "^game/(render|screens|levels)/")
    set(layer 2)
  elseif(path MATCHES "^game/core/")
    set(layer 3)
  else()
    set(layer -1)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Whether source may include target (a quoted or angled include), for the libraries
# beside the game; the reason in out when it may not.
function(forbidden source target angled out)
  set(why "")
  set(sdl_or_qt FALSE)
  if(angled AND target MATCHES "^(SDL|Q[A-Za-z]+|Qt)")
    set(sdl_or_qt TRUE)
  endif()
  if(source MATCHES "^levelfile/")
    if(sdl_or_qt)
      set(why "the level library uses no SDL and no Qt")
    elseif(NOT angled AND NOT target MATCHES "^(levelfile/|platform/file_(read|write)\\.h$)")
      set(why "the level library includes only itself and the platform's file reading")
    endif()
  elseif(source MATCHES "^mazes/")
    if(sdl_or_qt OR (NOT angled AND NOT target MATCHES "^(levelfile|mazes)/"))
      set(why "the route library includes only the level library and itself")
    endif()
  elseif(source MATCHES "^quiz/")
    if(sdl_or_qt OR (NOT angled AND NOT target MATCHES
       "^(levelfile/|mazes/|quiz/|platform/file_(read|write)\\.h$)"))
      set(why "the quiz library includes only the level and route libraries, itself and the platform's file reading and writing")
    endif()
  elseif(source MATCHES "^editor/(edit_[a-z_]+|level_text|grid_shapes|grid_clip)\\.")
    if(sdl_or_qt OR (NOT angled AND NOT target MATCHES
       "^((edit_[a-z_]+|level_text|grid_shapes|grid_clip)\\.h|levelfile/.*|mazes/.*|platform/(file_(read|write)|line_points)\\.h)$"))
      set(why "the editing core uses no Qt and no SDL, and none of the editor's views")
    endif()
  elseif(source MATCHES "^editor/")
    if(angled AND target MATCHES "^SDL")
      set(why "the editor uses no SDL")
    elseif(NOT angled AND (target MATCHES "^game/" OR (target MATCHES "^platform/" AND
           NOT target MATCHES "^platform/(file_(read|write)|line_points)\\.h$")))
      set(why "the editor uses no game, renderer or SDL platform code")
    endif()
  elseif(source MATCHES "^klasse/")
    if(sdl_or_qt OR (NOT angled AND NOT target MATCHES
       "^(levelfile/|mazes/|quiz/|klasse/|platform/file_(read|write)\\.h$)"))
      set(why "the class server includes only the level, route and quiz libraries, itself and the platform's file reading and writing")
    endif()
  elseif(source MATCHES "^tools/(levelcheck|quiz|klasse|tool_options)/")
    if(sdl_or_qt OR (NOT angled AND (target MATCHES "^(game|editor)/" OR (target MATCHES
       "^platform/" AND NOT target MATCHES "^platform/(file_(read|write)|user_folders|quit_signal)\\.h$"))))
      set(why "the command-line tools use no SDL, no Qt and no game code")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/levelfile/*.h ${SOURCE_DIR}/levelfile/*.cpp
  ${SOURCE_DIR}/mazes/*.h ${SOURCE_DIR}/mazes/*.cpp
  ${SOURCE_DIR}/quiz/*.h ${SOURCE_DIR}/quiz/*.cpp
  ${SOURCE_DIR}/editor/*.h ${SOURCE_DIR}/editor/*.cpp
  ${SOURCE_DIR}/klasse/*.h ${SOURCE_DIR}/klasse/*.cpp
  ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)

set(violations "")
foreach(source IN LISTS sources)
  layer_of(${source} own)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" target "${line}")
    set(angled FALSE)
    if(line MATCHES "include[ \t]*<")
      set(angled TRUE)
    endif()
    forbidden(${source} ${target} ${angled} why)
    if(why)
      string(APPEND violations "  ${source} includes ${target}: ${why}\n")
    endif()
    if(angled)
      continue()
    endif()
    layer_of(${target} theirs)
    if(theirs EQUAL -1 OR own EQUAL -1)
      continue()
    endif()
    if(theirs GREATER own)
      string(APPEND violations "  ${source} (layer ${own}) includes ${target} (layer ${theirs})\n")
    endif()
    # The portable platform core knows no back end.
    if(source MATCHES "^platform/[^/]+$" AND target MATCHES "^platform/(sdl|headless)/")
      string(APPEND violations "  ${source} (platform core) includes the back end ${target}\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "includes that point the wrong way:\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "layer order holds in ${count} files")
