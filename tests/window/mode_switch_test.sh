#!/usr/bin/env bash
# A real window under Xvfb, with and without a window manager: after Alt+Enter twice
# (full screen and back) the window is back at the mode's size and shows the same
# picture as the headless run of the same steps. Full screen covers the display.
# Usage: mode_switch_test.sh TOBRALUX DATA_DIR none|openbox
set -euo pipefail
game=$1
data=$2
wm=$3
work=$(mktemp -d)
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwininfo import compare; do
  command -v "$tool" >/dev/null || { echo "mode_switch_test: $tool is missing (scripts/bootstrap)"; exit 1; }
done

# The headless frame of the menu after two switches.
printf '14000 modeswitch\n30000 modeswitch\n45000 shot %s\n45100 quit\n' "$work/headless.png" > "$work/script.txt"
"$game" --headless --mode 640x480 --data "$data" --script "$work/script.txt"
convert "$work/headless.png" -type TrueColor "$work/expected.png"

# Real windows see the clock run: the HUD's time value (left panel, y 415-445) is masked.
mask() { convert "$1" -fill black -draw 'rectangle 0,415 150,445' "$2"; }
mask "$work/expected.png" "$work/expected-masked.png"

geometry() { # window -> "x y w h"
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}'
}

failures=0
# Xvfb picks a free display number and writes it into the file.
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
if [ "$wm" = openbox ]; then
  command -v openbox >/dev/null || { echo "mode_switch_test: openbox is missing"; exit 1; }
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi
SDL_AUDIODRIVER=dummy "$game" --mode 640x480 --window --data "$data" >"$work/out-$wm.txt" 2>&1 &
pids+=($!)
sleep 15
window=$(xdotool search --name '^tobralux$' | head -1)
for step in full window; do
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key alt+Return
  sleep 15 # the game starts anew behind its title and menu
  read -r x y w h < <(geometry "$window")
  if [ "$step" = full ]; then
    want="0 0 1280 1024"
    got="$x $y $w $h"
    import -window root "$work/full-$wm.png"
  else
    want="640 480"
    got="$w $h"
  fi
  if [ "$got" != "$want" ]; then
    echo "FAIL ($wm): after the switch to $step the window is $got, not $want"
    failures=$((failures + 1))
  fi
done
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/window-$wm.png"
mask "$work/window-$wm.png" "$work/window-$wm-masked.png"
differ=$(compare -metric AE "$work/expected-masked.png" "$work/window-$wm-masked.png" null: 2>&1 || true)
if [ "$differ" != 0 ]; then
  echo "FAIL ($wm): $differ pixels differ from the headless frame"
  cp "$work/window-$wm.png" "/tmp/mode-switch-window-$wm.png"
  failures=$((failures + 1))
fi
# The full-screen picture is the frame at 2x, centred: its middle pixel equals the
# frame's middle pixel.
full_mid=$(convert "$work/full-$wm.png" -format '%[pixel:p{640,512}]' info:)
frame_mid=$(convert "$work/expected.png" -format '%[pixel:p{320,240}]' info:)
if [ "$full_mid" != "$frame_mid" ]; then
  echo "FAIL ($wm): full screen middle $full_mid, frame middle $frame_mid"
  failures=$((failures + 1))
fi
echo "mode switch ($wm): window ${w}x${h}, $differ pixels differ"
[ "$failures" -eq 0 ]
