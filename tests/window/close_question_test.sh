#!/usr/bin/env bash
# A real window under Xvfb and openbox: the close button's question "Are you sure you
# want to quit?" stops the level clock while it is open (5 s open, No, the clock shows
# what it showed before), and SIGTERM while it is open ends the game at once with exit
# code 0, the question's window with it.
# Usage: close_question_test.sh TOBRALUX DATA_DIR
set -euo pipefail
game=$1
data=$2
test_name=close_question_test
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo import convert

find_window() { window=$(xdotool search --onlyvisible --name '^tobralux$' | head -1) && [ -n "$window" ]; }
# The question's window (xdotool does not find it by its name, which SDL sets as UTF-8).
# (The readers take all of xwininfo's output: with pipefail, a reader that stops early
# fails the pipe.)
question_window() { xwininfo -root -tree | awk '/"Confirm Exit"/ && !w {w = $1} END{print w}'; }
question_open() { local q; q=$(question_window) && [ -n "$q" ] && xwininfo -id "$q" | grep IsViewable >/dev/null; }
question_gone() { ! question_open; }
# The HUD's clock (left panel, y 415-445) as a checksum of its pixels.
clock_sum() { convert "$1" -crop 150x30+0+415 +repage rgb:- | md5sum | cut -c1-32; }
# The seconds played that the window's clock shows, read through a table of the clock's
# pictures that a headless run of the same steps made (one shot a second).
clock() {
  local x y sum
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4}
    /Absolute upper-left Y/{y=$4} END{print x, y}')
  import -window root -crop "640x480+${x}+${y}" +repage "$work/now.png" 2>/dev/null || { echo unknown; return 0; }
  sum=$(clock_sum "$work/now.png")
  awk -v s="$sum" '$2 == s {print $1; found=1; exit} END{if (!found) print "unknown"}' "$work/clocks.txt"
}
close_button() { # what the close button sends: openbox's Close (Alt+F4)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key alt+F4
}

start_display
start_openbox

# Headless, with the how-to page a window shows: Enter skips the title, Enter starts,
# Enter leaves the how-to page, m holds the monsters; the menu, the page, the question
# and then a shot a second.
{
  echo "1000 press enter"
  echo "1500 shot $work/menu.png"
  echo "2000 press enter"
  echo "2500 shot $work/howto.png"
  echo "3000 press enter"
  echo "3300 shot $work/question.png"
  echo "3400 press m"
  for t in $(seq 9000 1000 41000); do echo "$t shot $work/clock-$t.png"; done
  echo "41100 quit"
} >"$work/script.txt"
"$game" --headless --how-to --mode 640x480 --data "$data" --script "$work/script.txt" >/dev/null
# Each picture of the clock numbered in the order it appears: the seconds played.
for t in $(seq 9000 1000 41000); do clock_sum "$work/clock-$t.png"; done | uniq | nl -v0 >"$work/clocks.txt"
[ "$(wc -l <"$work/clocks.txt")" -ge 30 ] || { echo "close_question_test: the headless clock did not run"; exit 1; }

XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share SDL_AUDIODRIVER=dummy \
  "$game" --mode 640x480 --window --data "$data" >"$work/out.txt" 2>&1 &
game_pid=$!
pids+=($game_pid)
wait_for 60 find_window || { echo "FAIL: no window"; exit 1; }
# Enter skips the title, Enter starts, Enter leaves the how-to page; the question
# screen, then play with the monsters held by m.
# Each step waits for the window to show what the headless run showed at that step: the
# menu's words (behind them the monsters walk, at the window's own pace) and the question.
part() { # png screen: the part of the picture that step compares
  case $2 in
    menu) convert "$1" -type TrueColor -crop 280x140+340+100 +repage "$1.part.png" ;;
    *) convert "$1" -type TrueColor "$1.part.png" ;;
  esac
}
for screen in menu howto question; do part "$work/$screen.png" "$screen"; done
capture_window() {
  local x y
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4}
    /Absolute upper-left Y/{y=$4} END{print x, y}')
  import -window root -crop "640x480+${x}+${y}" +repage "$1" 2>/dev/null
}
shows() {
  capture_window "$work/shown.png" && part "$work/shown.png" "$1" &&
    [ "$(compare -metric AE "$work/$1.png.part.png" "$work/shown.png.part.png" null: 2>&1)" = 0 ]
}
clock_runs() { [ "$(clock)" != unknown ]; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key Return
wait_for 60 shows menu || { echo "FAIL: Enter does not skip the title to the menu"; exit 1; }
xdotool key Return
wait_for 30 shows howto || { echo "FAIL: Enter in the menu does not show the how-to page"; exit 1; }
xdotool key Return
wait_for 30 shows question || { echo "FAIL: Enter on the how-to page does not show the question"; exit 1; }
wait_for 30 clock_runs || { echo "FAIL: no play after the question"; exit 1; }
xdotool key m

failures=0
before=$(clock)
[ "$before" != unknown ] || { echo "FAIL: the window's clock is not the headless one"; exit 1; }
close_button
wait_for 10 question_open || { echo "FAIL: the close button asks nothing"; exit 1; }
# What is measured: five seconds of real time with the question open.
sleep 5
xdotool windowactivate --sync "$(question_window)" 2>/dev/null || true
xdotool key Escape # No
wait_for 10 question_gone || { echo "FAIL: No does not close the question"; exit 1; }
after=$(clock)
# Between the two readings the question stood open 5 s; the rest took 1-2 s.
if [ "$after" != unknown ] && [ $((after - before)) -le 3 ]; then
  echo "ok the clock stood still while the question was open ($before s played before, $after s after)"
else
  echo "FAIL: the clock ran on while the question was open ($before s played before, $after s after)"
  failures=$((failures + 1))
fi

# SIGTERM while the question is open: the game ends at once with 0, the question too.
close_button
wait_for 10 question_open || { echo "FAIL: the close button asks nothing the second time"; exit 1; }
kill -TERM "$game_pid"
code=none
for _ in $(seq 10); do # 1 s
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" && code=0 || code=$?
    break
  fi
  sleep 0.1
done
if [ "$code" = 0 ]; then
  echo "ok SIGTERM ended the game within 1 s with exit code 0"
else
  echo "FAIL: after SIGTERM the game's exit code is $code (none: still running after 1 s)"
  failures=$((failures + 1))
fi
if wait_for 2 question_gone; then
  echo "ok no question is left"
else
  echo "FAIL: the question outlived the game"
  failures=$((failures + 1))
fi
echo "close question: $failures failures"
[ "$failures" -eq 0 ]
