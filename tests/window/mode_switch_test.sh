#!/usr/bin/env bash
# A real window under Xvfb, with and without a window manager: after Alt+Enter twice
# (full screen and back) the window is back at the mode's size and shows the same
# picture as the headless run of the same steps. Full screen covers the display.
# Usage: mode_switch_test.sh TOBRALUX DATA_DIR none|openbox
set -euo pipefail
game=$1
data=$2
wm=$3
test_name=mode_switch_test
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb xdotool xwininfo import compare

# The headless frame of the menu after two switches.
printf '14000 modeswitch\n30000 modeswitch\n45000 shot %s\n45100 quit\n' "$work/headless.png" \
  > "$work/script.txt"
"$game" --headless --mode 640x480 --data "$data" --script "$work/script.txt"
convert "$work/headless.png" -type TrueColor "$work/expected.png"

# Real windows see the clock run: the HUD's time value (left panel, y 415-445) is masked.
mask() { convert "$1" -fill black -draw 'rectangle 0,415 150,445' "$2"; }
mask "$work/expected.png" "$work/expected-masked.png"

geometry() { # window -> "x y w h"
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}'
}

# Whether the window shows the headless frame (the clock masked) after the switches.
shows_menu() {
  local x y w h
  find_window || return 1
  read -r x y w h < <(geometry "$window")
  [ "$w $h" = "640 480" ] || return 1
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/window-$wm.png" 2>/dev/null
  mask "$work/window-$wm.png" "$work/window-$wm-masked.png"
  [ "$(compare -metric AE "$work/expected-masked.png" "$work/window-$wm-masked.png" null: 2>&1)" = 0 ]
}
# Whether the first menu is up: the window's picture (the clock masked) holds still for
# 2.5 s (no picture of the title holds longer than 2 s) and is not black. Its pixels are
# not compared: on a loaded machine the first pass behind the menu may see monsters a step
# further.
shows_first_menu() {
  local x y w h
  find_window || return 1
  read -r x y w h < <(geometry "$window")
  [ "$w $h" = "640 480" ] || return 1
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/first-a.png" 2>/dev/null
  sleep 2.5
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/first-b.png" 2>/dev/null
  # The clock runs behind the menu: masked, as in the comparisons below.
  mask "$work/first-a.png" "$work/first-a.png"
  mask "$work/first-b.png" "$work/first-b.png"
  [ "$(compare -metric AE "$work/first-a.png" "$work/first-b.png" null: 2>&1)" = 0 ] &&
    [ "$(convert "$work/first-b.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" != 0 ]
}
# Whether the window covers the display and shows the frame at 2x in its middle.
shows_full() {
  find_window || return 1
  [ "$(geometry "$window")" = "0 0 1280 1024" ] || return 1
  import -window root "$work/full-$wm.png" 2>/dev/null
  [ "$(convert "$work/full-$wm.png" -format '%[pixel:p{640,512}]' info:)" = \
    "$(convert "$work/expected.png" -format '%[pixel:p{320,240}]' info:)" ]
}
# The game's visible window: it may make its window anew while it starts.
find_window() { window=$(xdotool search --onlyvisible --name '^tobralux$' | head -1) && [ -n "$window" ]; }

failures=0
start_display
if [ "$wm" = openbox ]; then
  require_tools openbox
  start_openbox
fi
SDL_AUDIODRIVER=dummy "$game" --mode 640x480 --window --data "$data" >"$work/out-$wm.txt" 2>&1 &
pids+=($!)
# The title plays, then the menu: the window shows the headless menu frame.
wait_for 60 find_window || { echo "FAIL ($wm): no window"; exit 1; }
wait_for 60 shows_first_menu || { echo "FAIL ($wm): the menu does not show"; failures=$((failures + 1)); }
for step in full window; do
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key alt+Return
  # The game starts anew behind its title and menu, full screen or in its window.
  if [ "$step" = full ]; then
    wait_for 60 shows_full || { echo "FAIL ($wm): full screen is $(geometry "$window"), not the frame at 2x over 0 0 1280 1024"; failures=$((failures + 1)); }
  else
    wait_for 60 shows_menu || { echo "FAIL ($wm): back in the window it is $(geometry "$window"), not the headless frame at 640x480"; failures=$((failures + 1)); }
  fi
done
# The window manager keeps the window at least at the picture's size at 1x.
if [ "$wm" = openbox ]; then
  xdotool windowsize "$window" 320 240
  sleep 1
  read -r _ _ w h < <(geometry "$window")
  [ "$w" -ge 640 ] && [ "$h" -ge 480 ] || { echo "FAIL ($wm): the window shrank to ${w}x$h"; failures=$((failures + 1)); }
fi
echo "mode switch ($wm): $failures failures"
[ "$failures" -eq 0 ]
