#!/usr/bin/env bash
# A real window under Xvfb and openbox: a large question file opened with the game
# (tobralux --quiz) shows "Das Quiz wird gemacht …" and the count of its mazes in the
# window while they are made, then the pack is written and the game goes on to its title.
# Usage: quiz_making_test.sh TOBRALUX DATA_DIR
set -euo pipefail
game=$1
data=$2
test_name=quiz_making_test
source "$(dirname "$0")/x_session.sh"
require_tools Xvfb openbox xdotool import convert python3

start_display
start_openbox
python3 - "$work/gross.tobralux" <<'PY'
import random, sys
r = random.Random(7)
with open(sys.argv[1], "w") as f:
    for i in range(800):
        answer = "".join(r.choice("ABCDEFGHIJKLMNOPRSTUVWZ") for _ in range(3 + i % 9))
        f.write("Frage %d?\n= %s\n\n" % (i + 1, answer))
PY
XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
  "$game" --data "$data" --mode 640x480 --quiz "$work/gross.tobralux" >"$work/out.txt" 2>&1 &
game_pid=$!
pids+=("$game_pid")
# The share of the picture in the title line's yellow (the menu's highlight colour).
yellow() {
  import -window root "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -sample 25% -fx 'r > 0.8 && g > 0.6 && b < 0.35 ? 1 : 0' \
    -format '%[fx:mean]' info:
}
shows_making() { python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.002 else 1)" "$(yellow)"; }
if ! wait_for 60 shows_making; then
  echo "FAIL the window shows no text while the quiz is made"
  cat "$work/out.txt"
  exit 1
fi
cp "$work/shot.png" "$work/making.png"
packs="$work/home/tobralux/packs"
pack_whole() { [ -n "$(ls "$packs"/*/tobralux.ini 2>/dev/null)" ]; }
! pack_whole && echo "ok the window speaks while the mazes are made" ||
  { echo "FAIL the pack was already there when the text showed"; exit 1; }
wait_for 120 pack_whole || { echo "FAIL no pack was written"; cat "$work/out.txt"; exit 1; }
levels=$(ls "$packs"/*/frage*.lev | wc -l)
[ "$levels" -eq 800 ] && echo "ok the pack holds 800 levels" || { echo "FAIL $levels levels"; exit 1; }
sleep 1
kill -0 "$game_pid" 2>/dev/null && echo "ok the game goes on" ||
  { echo "FAIL the game ended: $(cat "$work/out.txt")"; exit 1; }
