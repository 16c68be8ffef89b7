# Fails when an include points upward through the layers, bottom to top:
#   0 platform/ (its portable core names no back end)
#   1 the services every layer may call: game/core/world_state, game/core/sound
#   2 game/render/, game/screens/, game/levels/
#   3 the flow: the rest of game/core/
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

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp)

set(violations "")
foreach(source IN LISTS sources)
  layer_of(${source} own)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    layer_of(${target} theirs)
    if(theirs EQUAL -1)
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
  message(FATAL_ERROR "includes that point upward:\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "layer order holds in ${count} files")
