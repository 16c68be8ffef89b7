#!/usr/bin/env bash
# A real window under Xvfb and openbox: a double-clicked question file with mistakes
# (tobralux --quiz, no terminal) says its problems in a window, in German, with the
# file's name and lines; closing the window ends the game with exit code 1.
# Usage: quiz_problem_box_test.sh TOBRALUX DATA_DIR
set -euo pipefail
game=$1
data=$2
test_name=quiz_problem_box_test
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo

# The box's window: SDL names it with the title, which starts "Tobralux: Fragen-Datei".
box_window() { xwininfo -root -tree | awk '/"Tobralux: Fragen-Datei"/ && !w {w = $1} END{print w}'; }
box_open() { local b; b=$(box_window) && [ -n "$b" ] && xwininfo -id "$b" | grep IsViewable >/dev/null; }

start_display
start_openbox
printf 'Welches Tier bellt?\n= Hund\n\nWelches Tier miaut?\n= K4tze\n' >"$work/Klasse 5ä.tobralux"
XDG_DATA_HOME="$work/home" SDL_AUDIODRIVER=dummy \
  "$game" --data "$data" --quiz "$work/Klasse 5ä.tobralux" >"$work/out.txt" 2>&1 &
game_pid=$!
pids+=("$game_pid")
if ! wait_for 60 box_open; then
  echo "FAIL no window says the question file's problems"
  cat "$work/out.txt"
  exit 1
fi
echo "ok a window says the question file's problems"
grep -q "Klasse 5ä.tobralux:5: the answer holds the digit 4" "$work/out.txt" &&
  echo "ok stderr names the file and line" || { echo "FAIL stderr: $(cat "$work/out.txt")"; exit 1; }
# Return presses the box's only button.
xdotool windowactivate --sync "$(box_window)" 2>/dev/null || true
xdotool key --window "$(box_window)" Return
code=0
wait_for 30 bash -c "! kill -0 $game_pid 2>/dev/null" || { echo "FAIL the game did not end"; exit 1; }
wait "$game_pid" || code=$?
[ "$code" -eq 1 ] && echo "ok the game ends with exit code 1" || { echo "FAIL exit code $code"; exit 1; }
[ ! -e "$work/home/tobralux/packs" ] || [ -z "$(ls -A "$work/home/tobralux/packs")" ] &&
  echo "ok nothing was written" || { echo "FAIL a pack was written"; exit 1; }
