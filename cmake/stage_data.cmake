# The game's data folder as it ships (installed, in the web page, in the Windows zip and
# installer): what assetgen made, with the hand-made levels, level list and highscore
# table from the sources, never the build tree's copies (a game run there may have
# written its table). One rule for every platform:
#   tobralux_stage_data(GENERATED_DIR DEPENDS...)  makes the target stage_data and sets
#   TOBRALUX_STAGED_DATA, the staged folder.
function(tobralux_stage_data generated)
  set(staged ${CMAKE_BINARY_DIR}/staged-data)
  set(stamp ${CMAKE_BINARY_DIR}/staged-data.stamp)
  file(GLOB handmade CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/game/*)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staged}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${generated} ${staged}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/game ${staged}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${staged}/.assetgen-stamp
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${generated}/.assetgen-stamp ${handmade} ${ARGN}
    COMMENT "The game's data as it ships")
  add_custom_target(stage_data ALL DEPENDS ${stamp})
  set(TOBRALUX_STAGED_DATA ${staged} PARENT_SCOPE)
  set(TOBRALUX_STAGED_DATA_STAMP ${stamp} PARENT_SCOPE)
endfunction()
