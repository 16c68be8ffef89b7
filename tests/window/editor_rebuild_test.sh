#!/usr/bin/env bash
# A level designer's rebuild of a shipped level in a real editor window (Xvfb, openbox,
# xdotool): the level's texts and border are opened, then every wall run is drawn with
# "Linie", the letters placed (the list moving on along the answer), the monsters set,
# and Ctrl+S saves. The saved file must hold the same walls and objects as the original;
# prints the number of actions and the time they took.
# Usage: editor_rebuild_test.sh EDITOR LEVEL (e.g. build/default/TobraluxEditor data/game/level11.lev)
set -euo pipefail
editor=$(realpath "$1")
level=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
test_name=editor_rebuild_test
source "$here/x_session.sh"
require_tools Xvfb openbox xdotool python3 import

start_display
start_openbox
copy="$work/nachgebaut.lev"
python3 "$here/editor_rebuild_plan.py" "$level" "$copy" "$work/plan.txt"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$editor" "$copy" >"$work/out.txt" 2>&1 &
pids+=($!)
window=""
find_window() { window=$(xdotool search --onlyvisible --name "Tobralux - Leveleditor" 2>/dev/null | head -1) && [ -n "$window" ]; }
wait_for 30 find_window || { echo "$test_name: no editor window"; cat "$work/out.txt"; exit 1; }
sleep 1
xdotool windowactivate --sync "$window" 2>/dev/null || true
size=$(python3 -c "import sys; print(int(open(sys.argv[1],'rb').read().split(b'\r\n;\r\n')[1].split(b'\r\n')[1][:2]))" "$copy")
n=$((size - 1))
cell=$((400 / (n + 1)))
# A cell's centre in the window: the grid starts at (8, 24), y grows upward.
px() { echo $((8 + $1 * cell + cell / 2)); }
py() { echo $((24 + (n - $1) * cell + cell / 2)); }
actions=0
begin=$(date +%s.%N)
while read -r what a b c d; do
  actions=$((actions + 1))
  case $what in
  tool) # the kind's button beside the grid, or a letter chosen in the letter list with
    # the wheel (from A on: the list does not open, nothing waits for a popup)
    case $a in
    1) xdotool mousemove --window "$window" 482 53 click 1 ;;
    2) xdotool mousemove --window "$window" 482 79 click 1 ;;
    3) xdotool mousemove --window "$window" 482 105 click 1 ;;
    *)
      xdotool mousemove --window "$window" 572 77 click --delay 8 --repeat 26 4
      steps=$(($(printf '%d' "'$a") - 65))
      [ "$steps" -eq 0 ] || xdotool click --delay 8 --repeat "$steps" 5
      ;;
    esac
    ;;
  form) # the "Form" list beside the grid, by the wheel from Stift on
    xdotool mousemove --window "$window" 528 133 click --delay 8 --repeat 6 4
    [ "$a" -eq 0 ] || xdotool click --delay 8 --repeat "$a" 5
    ;;
  line)
    xdotool mousemove --window "$window" "$(px "$a")" "$(py "$b")" mousedown 1 \
      mousemove --window "$window" "$(px "$c")" "$(py "$d")" mouseup 1
    ;;
  click) xdotool mousemove --window "$window" "$(px "$a")" "$(py "$b")" click 1 ;;
  esac
  sleep 0.05
done <"$work/plan.txt"
xdotool key ctrl+s
end=$(date +%s.%N)
# The saved file against the original: the same walls, the same objects on the same cells.
compare() {
  python3 - "$level" "$copy" <<'PY'
import sys
def cells(path):
    text = open(path, "rb").read().decode("cp1252").replace("\r", "").split("\n")
    i = text.index(";")
    walls, objects = set(), set()
    for line in text[i + 3:]:
        if not line.strip():
            continue
        if line[0] in "om":
            p = line[1:].split(",")
            letter = p[-1].strip() if line[0] == "o" else ""
            objects.add((line[0], int(float(p[1])), int(float(p[2])), letter))
        else:
            x, y = line.split(",")
            walls.add((int(x), int(y)))
    return walls, objects
(w1, o1), (w2, o2) = cells(sys.argv[1]), cells(sys.argv[2])
print("walls: %d in the original, %d rebuilt, %d differ" % (len(w1), len(w2), len(w1 ^ w2)))
print("objects: %d in the original, %d rebuilt, %d differ" % (len(o1), len(o2), len(o1 ^ o2)))
sys.exit(0 if w1 == w2 and o1 == o2 else 1)
PY
}
if ! wait_for 30 compare >/dev/null; then
  compare || true
  import -window root "$work/../editor_rebuild_failed.png" 2>/dev/null || true
  echo "FAIL the saved level differs from the original"
  exit 1
fi
compare
lines=$(grep -c '^line' "$work/plan.txt")
echo "actions: $actions ($lines wall lines, $(grep -c '^click' "$work/plan.txt") clicks, $(grep -c '^tool\|^form' "$work/plan.txt") tool choices), then Ctrl+S"
echo "time: $(python3 -c "print(round($end - $begin, 1))") s with xdotool's pauses"
echo "ok the level was rebuilt in the window, cell for cell"
