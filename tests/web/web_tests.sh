#!/usr/bin/env bash
# The browser's game: its node build gives the native game's bytes for a table of
# headless scripts (tests/cross/same_bytes.sh); then the page in headless Chromium
# (page_test.mjs), on tablets and phones (touch_test.mjs), its loop resting while the
# picture stands (idle_test.mjs); then a quiz as one page and
# "Eigenes Quiz" (quiz_page_test.mjs).
#   tests/web/web_tests.sh NATIVE_EXE NODE_JS DATA_DIR LEVELCHECK WEB_DIR QUIZ_TOOL
set -euo pipefail
native=$(realpath "$1") nodejs=$(realpath "$2") data=$(realpath "$3") levelcheck=$(realpath "$4")
web=$(realpath "$5") quiztool=$(realpath "$6")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# The page's program runs from the browser's frames: no Asyncify runtime in it.
for js in "$web/tobralux.js" "$nodejs"; do
  if grep -q "Asyncify" "$js"; then
    echo "FAIL $js carries the Asyncify runtime"
    failed=1
  else
    echo "ok $js carries no Asyncify runtime ($(stat -c %s "${js%.js}.wasm") bytes of WebAssembly)"
  fi
done
bash "$here/../cross/same_bytes.sh" "$native" "$data" "$levelcheck" "$work" \
  node --no-experimental-fetch "$nodejs" || failed=1
route_end=$(cat "$work/route_end")

# The page, in Chromium; puppeteer-core from npm (it uses Debian's chromium).
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund >/dev/null)
fi
mkdir -p "$web/../web-test"
score=$(sed -n 's/.*"score": \([0-9]*\).*/\1/p' "$work/level_on_its_route/native/solved.json")
node "$here/page_test.mjs" "$web" "$work/route.txt" "$work/level_on_its_route/native/solved.png" \
  "$route_end" "$score" "$(realpath "$web/../web-test")" || failed=1

# The page on tablets and phones: its layout at each screen size, and play by touch alone.
node "$here/touch_test.mjs" "$web" "$work/route.txt" "$route_end" "$(realpath "$web/../web-test")" ||
  failed=1

# The page's loop rests while the picture stands and wakes on a key (real time).
node "$here/idle_test.mjs" "$web" || failed=1

# A quiz of three questions as one page; its first level's route and the native frame
# after it come from the same pack made as a folder (the same options give the same levels).
quiz="$work/quiz"
mkdir -p "$quiz/page" "$quiz/home"
# The game's rules (a time-out ends the run) and m allowed: the test's route holds the
# monsters, and question 2's time-out ends the run.
printf '# Spielregeln: Spiel\n# Monster anhalten: ja\nWelches Tier bellt?\n= Hund\n\nWelches Tier miaut?\n= Katze\n\nWie heißt die Hauptstadt von Frankreich?\n= Paris\n' \
  > "$quiz/fragen.tobralux"
"$quiztool" "$quiz/fragen.tobralux" --html "$quiz/page/fragen.html"
"$quiztool" "$quiz/fragen.tobralux" "$quiz/pack" >/dev/null
# Another class's quiz of the same name: its own results file.
mkdir -p "$quiz/6b" "$quiz/page-6b"
printf 'Welches Tier quakt?\n= Frosch\n' > "$quiz/6b/fragen.tobralux"
"$quiztool" "$quiz/6b/fragen.tobralux" --html "$quiz/page-6b/fragen.html"
"$levelcheck" --script-out "$quiz/routes.txt" "$quiz/pack/tobralux.ini" >/dev/null
# A quiz asks the pupil's name after START: "Tom" is typed and Enter pressed, and the
# route follows as much later (the question comes 1600 ms later than without the name).
awk '/^# /{n++} n<=2' "$quiz/routes.txt" | grep -v '^#' |
  awk 'NR == 1 { print; t = $1
                 printf "%d down lshift\n%d press t\n%d up lshift\n%d press o\n%d press m\n%d press enter\n",
                        t + 500, t + 600, t + 800, t + 900, t + 1100, t + 1400; next }
       { $1 += 1600; print }' > "$quiz/route.txt"
quiz_end=$(awk '{t=$1} END{print t}' "$quiz/route.txt")
{ cat "$quiz/route.txt"; echo "$((quiz_end + 1500)) shot $quiz/solved.png"; } > "$quiz/native.txt"
XDG_DATA_HOME="$quiz/home" XDG_CONFIG_HOME="$quiz/home" \
  "$native" --headless --ask-name --pack "$quiz/pack" --data "$data" --script "$quiz/native.txt"
# "Eigenes Quiz" gets three questions whose first is not the game's own first question;
# the native game shows that question's screen from the same questions as a pack.
# Its settings lines hold for the page's maker (difficulty "wie in der Datei") as for the
# tool: the test compares the page's pack (named, as the tool names it, after the file:
# "eigenes-quiz", the page's name for a typed quiz) with the tool's, file for file.
printf '# Schwierigkeit: leicht\n# Startwert: 11\n\nWelches Tier miaut?\n= Katze\n\nWelches Tier bellt?\n= Hund\n\nWie heißt die Hauptstadt von Frankreich?\n= Paris\n' \
  > "$quiz/eigenes-quiz.tobralux"
"$quiztool" "$quiz/eigenes-quiz.tobralux" "$quiz/own-pack" >/dev/null
printf '14500 press enter\n16500 shot %s\n16600 quit\n' "$quiz/question.png" > "$quiz/question.txt"
XDG_DATA_HOME="$quiz/home" XDG_CONFIG_HOME="$quiz/home" \
  "$native" --headless --pack "$quiz/own-pack" --data "$data" --script "$quiz/question.txt"
node "$here/quiz_page_test.mjs" "$quiz/page/fragen.html" "$quiz/route.txt" "$quiz/solved.png" \
  "$quiz_end" "$web" "$(realpath "$web/../web-test")" "$quiz/eigenes-quiz.tobralux" "$quiz/question.png" \
  "$quiz/page-6b/fragen.html" ||
  failed=1
exit $failed
