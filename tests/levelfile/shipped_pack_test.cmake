# Makes the shipped pack and its report again into WORK and compares them with the
# committed data/game and docs/levels.md byte for byte.
#   cmake -DSOURCE_DIR=... -DPACKMAKER=... -DLEVELCHECK=... -DWORK=<folder> -P this
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DPACKMAKER=${PACKMAKER} -DLEVELCHECK=${LEVELCHECK}
  -DOUT=${WORK}/game -DDOC=${WORK}/levels.md -P ${SOURCE_DIR}/data/pack/make_pack.cmake
  RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "making the pack failed")
endif()
file(GLOB made_files RELATIVE ${WORK}/game ${WORK}/game/*)
file(GLOB shipped_levels RELATIVE ${SOURCE_DIR}/data/game ${SOURCE_DIR}/data/game/*.lev)
list(APPEND shipped_levels tobralux.ini)
list(SORT made_files)
list(SORT shipped_levels)
if(NOT made_files STREQUAL shipped_levels)
  message(FATAL_ERROR "made ${made_files}, shipped ${shipped_levels}")
endif()
set(differ "")
foreach(f IN LISTS made_files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/game/${f}
    ${SOURCE_DIR}/data/game/${f} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    string(APPEND differ " ${f}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/levels.md
  ${SOURCE_DIR}/docs/levels.md RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  string(APPEND differ " docs/levels.md")
endif()
if(differ)
  message(FATAL_ERROR "differ from the committed pack (run make levels):${differ}")
endif()
list(LENGTH made_files count)
message(STATUS "${count} files and the report made again, byte for byte")
