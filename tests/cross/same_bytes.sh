#!/usr/bin/env bash
# Another build of the game (node, Windows under wine) and the native game give the same
# bytes for a table of headless scripts: state files, screenshots, the highscore table.
#   tests/cross/same_bytes.sh NATIVE_EXE DATA_DIR LEVELCHECK WORK_DIR RUNNER...
# RUNNER is the other build's command line (e.g. node --no-experimental-fetch tobralux.js);
# WORK_DIR keeps the runs (route.txt, route_end, level_on_its_route/native/solved.*).
set -euo pipefail
native=$(realpath "$1") data=$(realpath "$2") levelcheck=$(realpath "$3") work=$4
shift 4
runner=("$@")
mkdir -p "$work"

# The first level's route from the menu, cut after its last key; then "at END+ms".
"$levelcheck" --script-out "$work/pack.txt" "$data/tobralux.ini" >/dev/null
awk '/^# /{n++} n<=2' "$work/pack.txt" | grep -v '^#' > "$work/route.txt"
route_end=$(awk '{t=$1} END{print t}' "$work/route.txt")
echo "$route_end" > "$work/route_end"
after() { echo "$((route_end + $1)) $2"; }

declare -A scripts
scripts[title_to_menu]="1000 state title.json
1000 shot title.png
14000 state menu.json
14000 shot menu.png
14500 quit"
scripts[level_on_its_route]="$(cat "$work/route.txt")
$(after 1500 'state solved.json')
$(after 1500 'shot solved.png')
$(after 7000 'state next.json')
$(after 7000 'shot next.png')
$(after 7100 quit)"
# One level in the list: solving it wins the game and asks for a name.
scripts[highscore_entry]="$(cat "$work/route.txt")
$(after 6000 'state entry.json')
$(after 6200 'press up')
$(after 6600 'press right')
$(after 7000 'press up')
$(after 7400 'press up')
$(after 7800 'shot entry.png')
$(after 8000 'press enter')
$(after 9000 'state table.json')
$(after 9000 'shot table.png')
$(after 9100 quit)"

failed=0
for name in "${!scripts[@]}"; do
  rm -rf "${work:?}/$name"
  for side in native other; do
    mkdir -p "$work/$name/$side"
    cp -r "$data" "$work/$name/$side/data"
    [ "$name" = highscore_entry ] && printf 'level01.lev\r\n' > "$work/$name/$side/data/tobralux.ini"
    printf '%s\n' "${scripts[$name]}" | sort -n -s -k1,1 > "$work/$name/$side/script.txt"
  done
  (cd "$work/$name/native" && "$native" --headless --data data --script script.txt) || { echo "FAIL $name: native run"; failed=1; continue; }
  (cd "$work/$name/other" && "${runner[@]}" --headless --data data --script script.txt) || { echo "FAIL $name: ${runner[*]} run"; failed=1; continue; }
  outputs=$(cd "$work/$name/native" && ls *.json *.png) 
  cp "$work/$name/native/data/highscr.txt" "$work/$name/native/highscr.txt"
  cp "$work/$name/other/data/highscr.txt" "$work/$name/other/highscr.txt"
  for f in $outputs highscr.txt; do
    if ! cmp -s "$work/$name/native/$f" "$work/$name/other/$f"; then
      echo "FAIL $name: $f differs"
      failed=1
    fi
  done
  echo "ok $name: $(echo $outputs highscr.txt | wc -w) files the same"
done
# The runs did what they are named for.
grep -q '"menuActive": 1' "$work/title_to_menu/native/menu.json" || { echo "FAIL: no menu after the title"; failed=1; }
grep -q '"levelNumber": 2' "$work/level_on_its_route/native/next.json" || { echo "FAIL: level 1 not solved"; failed=1; }
grep -q '"enteringHighscore": 1' "$work/highscore_entry/native/entry.json" || { echo "FAIL: no highscore entry"; failed=1; }
if cmp -s "$data/highscr.txt" "$work/highscore_entry/native/highscr.txt"; then echo "FAIL: the table did not change"; failed=1; fi
exit $failed
