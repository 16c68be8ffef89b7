#!/usr/bin/env bash
# CPU use of the game in a real 640x480 window under Xvfb: 10 s in the menu, 10 s in
# play standing still, 10 s turning (every frame new), read from the process's CPU time
# (/proc/PID/stat, utime + stime).
# Usage: [SCALE=N] bench/cpu_usage.sh [path/to/tobralux] [data folder] [--wm]
# SCALE: the window at N times the picture (--scale N; default 1).
# Needs xvfb, xdotool (and openbox for --wm): scripts/bootstrap installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/default/tobralux}
data=${2:-build/default/data}
wm=${3:-}

# Xvfb picks a free display number and writes it into the file.
displayfile=$(mktemp)
# The screen holds the window at its scale (1280x1024 at least).
scale=${SCALE:-1}
screen="$((640 * scale + 200 > 1280 ? 640 * scale + 200 : 1280))x$((480 * scale + 200 > 1024 ? 480 * scale + 200 : 1024))"
Xvfb -displayfd 4 -screen 0 "${screen}x24" -nolisten tcp 4>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill ${game_pid:-} $xvfb ${wm_pid:-} 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$displayfile")
if [ "$wm" = --wm ]; then
  # Openbox runs its startup command once it manages windows.
  openbox --startup "touch $displayfile.wm" >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do [ -e "$displayfile.wm" ] && break; sleep 0.1; done
  rm -f "$displayfile.wm"
fi
export SDL_AUDIODRIVER=dummy
times=$(mktemp)
TOBRALUX_FRAME_TIMES=$times "$game" --mode 640x480 --window --scale "$scale" --data "$data" \
  >/dev/null 2>&1 &
game_pid=$!

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() { # label seconds
  local before after
  before=$(cpu)
  sleep "$2"
  after=$(cpu)
  awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$2" -v l="$1" \
    'BEGIN { printf "%-6s %5.1f%% of one core\n", l, (a - b) / t / s * 100 }'
}

sleep 15 # the title sequence, about 13 s
measure menu 10
window=$(xdotool search --name '^tobralux$' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key Return
sleep 1
xdotool key Return # past the how-to page
sleep 6 # the question screen
xdotool key m # monsters stand still
measure play 10
# Turning on the spot: every frame differs and is shown, the presenting's full cost.
xdotool keydown Left
measure turn 10
xdotool keyup Left
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
# The frame intervals of the play measured (the last 600 frames), written at the end.
kill -TERM "$game_pid"
wait "$game_pid" 2>/dev/null || true
if [ -s "$times" ]; then
  tail -n 600 "$times" | sort -n | awk '{ v[NR] = $1; s += $1; q += $1 * $1 }
    END { m = s / NR; printf "frames %d intervals: mean %.2f ms, sd %.3f ms, min %.2f, p99 %.2f, max %.2f ms\n",
          NR, m / 1000, sqrt(q / NR - m * m) / 1000, v[1] / 1000, v[int(NR * 0.99)] / 1000, v[NR] / 1000 }'
fi
rm -f "$times"
