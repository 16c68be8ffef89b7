# Makes the shipped level pack and its report from data/pack/fragen.txt:
#   cmake -DPACKMAKER=... -DLEVELCHECK=... -DOUT=<folder for the levels> -DDOC=<levels.md>
#         -P data/pack/make_pack.cmake
# "make levels" writes data/game and docs/levels.md; a test writes a temporary folder
# and compares it with them.
set(SEED 2026)
set(QUESTIONS ${CMAKE_CURRENT_LIST_DIR}/fragen.txt)

file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PACKMAKER} ${QUESTIONS} ${OUT} --seed ${SEED} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "packmaker failed (${made})")
endif()
execute_process(COMMAND ${LEVELCHECK} --report ${OUT}/tobralux.ini
  OUTPUT_VARIABLE report ERROR_VARIABLE findings RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the made pack has findings:\n${findings}")
endif()
file(WRITE ${DOC} "# The level pack

The shipped levels as `levelcheck --report data/game/tobralux.ini` reports them: the
shortest fair route (no wrong letter, no monster's start cell) from the start through
the answer's letters, and its time at the game's speeds (3 cells a second, turning 120
degrees a second) and at a person's pace (the same, and 0.7 s at each quarter turn to
stop, look and line up; fitted to levels played by hand, which took about 1.4 times the
game's speeds), with that time's share of the level's 101 seconds: the pack is planned
at a person's pace from 25 to 60 s, and levelcheck refuses a level over 70 %. In the maps, rows run from the top of the level (largest y) down:
`#` a wall, a letter, `M` a monster, `@` the start, `.` the route. `make levels` makes
the pack from `data/pack/fragen.txt` with the maze generator (seed ${SEED}) and writes
this page; the test suite makes it again and compares both byte for byte, and an e2e
test plays the whole pack on these routes.

${report}")
