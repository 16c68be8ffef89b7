#!/usr/bin/env bash
# The Windows build under wine: the native game's bytes for the table of headless
# scripts; a highscore table saved twice in a row into a folder with umlauts, whole each
# time; the installed game's table in %APPDATA%; a real window under Xvfb from the title
# to the menu to play; the installer in and out silently, leaving nothing behind; a quiz
# as one web page from tobralux-quiz.exe, the native tool's bytes; the class server from
# the zip serving the page and taking a pupil's row, kept across a hard end.
#   tests/windows/windows_tests.sh NATIVE_EXE DATA_DIR LEVELCHECK WINDOWS_OUT WEB_PAGE
set -euo pipefail
native=$(realpath "$1") data=$(realpath "$2") levelcheck=$(realpath "$3") out=$(realpath "$4")
page=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export SDL_AUDIODRIVER=dummy
failed=0
fail() { echo "FAIL $*"; failed=1; }
# seconds command...: runs it every half second until it succeeds.
wait_for() { local s=$1; shift; for _ in $(seq $((s * 2))); do "$@" && return 0; sleep 0.5; done; return 1; }
game=("wine" "$out/tobralux.exe")
# Wine's desktop process takes the display it starts with: Xvfb before any wine program.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$work/display")
fi
wineboot -i >/dev/null 2>&1 || true

# 1. The same bytes as the native game.
bash "$here/../cross/same_bytes.sh" "$native" "$data" "$levelcheck" "$work/same" "${game[@]}" || failed=1

# 2. Saving twice in a row into a pack folder with an umlaut: the table is whole after
#    each save (the second replaces the first: Windows' rename cannot), no leftovers.
pack="$work/Erdkunde Klasse 5ä"
mkdir -p "$pack"
cp "$data"/level01.lev "$data"/highscr.txt "$pack/"
printf 'level01.lev\r\n' > "$pack/tobralux.ini"
grep -v quit "$work/same/highscore_entry/native/script.txt" > "$work/entry.txt"
echo "$(( $(cat "$work/same/route_end") + 9100 )) quit" >> "$work/entry.txt"
for round in 1 2; do
  (cd "$work" && "${game[@]}" --headless --data "$data" --pack "$pack" --script entry.txt) ||
    fail "save round $round: the run failed"
  lines=$(tr -cd '\n' < "$pack/highscr.txt" | wc -c)
  named=$(grep -c '^[A-Z_][A-Z_.][A-Z_.]' "$pack/highscr.txt" || true)
  if [ "$lines" = 20 ] && [ "$named" = "$round" ]; then
    echo "ok save round $round: the table whole (20 lines), $named names entered"
  else
    fail "save round $round: $lines lines, $named names entered"
  fi
  if ls -A "$pack" | grep -q 'tmp-'; then fail "save round $round: a temporary file is left"; fi
done

# 3. The installed game keeps its table in %APPDATA%\Tobralux (data beside the program).
installed="$work/installed"
mkdir -p "$installed"
cp "$out/tobralux.exe" "$installed/"
cp -r "$data" "$installed/data"
(cd "$work" && wine "$installed/tobralux.exe" --headless --script entry.txt) || fail "installed run"
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
table="$(winepath -u "$appdata" 2>/dev/null)/Tobralux/highscr.txt"
[ -f "$table" ] && echo "ok the installed game's table is in %APPDATA%\\Tobralux" || fail "no table in $table"
cmp -s "$installed/data/highscr.txt" "$data/highscr.txt" || fail "the installed data was written"

# 4. A real window: title, menu (the headless menu frame, the clock masked), play.
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  printf '14000 shot %s\n14100 quit\n' "$work/menu.png" > "$work/menu.txt"
  "$native" --headless --data "$data" --script "$work/menu.txt"
  mask() { convert "$1" -fill black -draw 'rectangle 0,415 150,445' "$2"; }
  convert "$work/menu.png" -type TrueColor "$work/menu-rgb.png"
  mask "$work/menu-rgb.png" "$work/menu-masked.png"
  wine "$out/tobralux.exe" --mode 640x480 --window --data "$data" >/dev/null 2>&1 &
  pids+=($!)
  find_window() { window=$(xdotool search --name '^tobralux$' 2>/dev/null | head -1) && [ -n "$window" ]; }
  capture() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$1" 2>/dev/null
  }
  shows_menu() {
    capture "$work/window.png" && mask "$work/window.png" "$work/window-masked.png" &&
      [ "$(compare -metric AE "$work/menu-masked.png" "$work/window-masked.png" null: 2>&1)" = 0 ]
  }
  if wait_for 90 find_window && wait_for 60 shows_menu; then
    echo "ok the window shows the title, then the menu"
    cp "$work/window.png" "$out/../windows-menu.png" 2>/dev/null || true
    # Enter (held a little: wine may miss a quick tap): the how-to page a window shows
    # before the first game (the headless --how-to frame), Enter again: the question,
    # then play.
    enter() { xdotool keydown --window "$window" Return; sleep 0.15; xdotool keyup --window "$window" Return; }
    printf '14000 press enter\n14800 shot %s\n14900 quit\n' "$work/howto.png" > "$work/howto.txt"
    "$native" --headless --how-to --data "$data" --script "$work/howto.txt"
    convert "$work/howto.png" -type TrueColor "$work/howto-rgb.png"
    mask "$work/howto-rgb.png" "$work/howto-masked.png"
    shows_howto() {
      capture "$work/window.png" && mask "$work/window.png" "$work/window-masked.png" &&
        [ "$(compare -metric AE "$work/howto-masked.png" "$work/window-masked.png" null: 2>&1)" = 0 ]
    }
    enter
    if wait_for 30 shows_howto; then
      echo "ok Enter in the menu shows the how-to page"
    else
      fail "Enter in the menu did not show the how-to page ($(compare -metric AE "$work/howto-masked.png" "$work/window-masked.png" null: 2>&1) pixels differ)"
    fi
    enter
    # The question stands five seconds, then play: wait until the window shows neither
    # the menu nor the question (the headless game's question screen, clock masked).
    printf '14000 press enter\n16000 shot %s\n16100 quit\n' "$work/question.png" > "$work/question.txt"
    "$native" --headless --data "$data" --script "$work/question.txt"
    convert "$work/question.png" -type TrueColor "$work/question-rgb.png"
    mask "$work/question-rgb.png" "$work/question-masked.png"
    differs() { local n; n=$(compare -metric AE "$1" "$2" null: 2>&1 || true); [ "${n%% *}" -gt 10000 ] 2>/dev/null; }
    shows_play() {
      capture "$work/play.png" && mask "$work/play.png" "$work/play-masked.png" &&
        differs "$work/menu-masked.png" "$work/play-masked.png" &&
        differs "$work/question-masked.png" "$work/play-masked.png"
    }
    # The question must come first: the window shows it before play.
    shows_question() {
      capture "$work/play.png" && mask "$work/play.png" "$work/play-masked.png" &&
        ! differs "$work/question-masked.png" "$work/play-masked.png"
    }
    if wait_for 30 shows_question && wait_for 60 shows_play; then
      echo "ok Enter shows the question, then play"
    else
      fail "Enter did not show the question and then play"
    fi
    cp "$work/play.png" "$out/../windows-play.png" 2>/dev/null || true
  else
    fail "no window with the menu under wine (window ${window:-none}: $(compare -metric AE "$work/menu-masked.png" "$work/window-masked.png" null: 2>&1) pixels differ)"
    cp "$work/window.png" "$out/../windows-menu-failed.png" 2>/dev/null || true
  fi
  kill "${pids[@]: -1}" 2>/dev/null || true
fi

# 5. The installer, silently in and out: files, Start menu, file type; nothing left.
wine "$out/tobralux-setup.exe" /S "/D=C:\\Tobralux" && wineserver -w
root="$WINEPREFIX/drive_c/Tobralux"
[ -f "$root/tobralux.exe" ] && [ -f "$root/data/tobralux.ini" ] && [ -f "$root/uninstall.exe" ] &&
  echo "ok the installer put the game in C:\\Tobralux" || fail "the installer did not install"
start_menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Tobralux.lnk' | head -1)
[ -n "$start_menu" ] && echo "ok a Start-menu entry" || fail "no Start-menu entry"
wine reg query 'HKCU\Software\Classes\.tobralux' >/dev/null 2>&1 && echo "ok quiz files (*.tobralux) open in the game" ||
  fail "no file type for *.tobralux"
[ -f "$root/tobralux-klasse.exe" ] &&
  [ -n "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Tobralux Klasse.lnk' | head -1)" ] &&
  wine reg query 'HKCU\Software\Classes\Tobralux.Quiz\shell\klasse\command' 2>/dev/null |
    grep -q 'tobralux-klasse.exe" "%1"' &&
  echo "ok the class server installed, in the Start menu and on a question file's menu" ||
  fail "the class server is not installed with its Start-menu entry and file verb"
wine "$root/uninstall.exe" /S && wineserver -w
# The uninstaller copies itself away and runs from there: wait until it is done.
gone() { [ ! -e "$root" ]; }
wait_for 30 gone || true
wineserver -w
[ ! -e "$root" ] && echo "ok the uninstaller removed C:\\Tobralux" || fail "left behind: $(find "$root" | head -5)"
[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '*Tobralux*')" ] || fail "Start-menu entries left"
wine reg query 'HKCU\Software\Tobralux' >/dev/null 2>&1 && fail "registry keys left" || echo "ok no registry keys left"

# 6. A quiz as one web page, made by tobralux-quiz.exe with the web game's page beside it
#    (as the zip has it): the same bytes as the native tool's page.
{
  quiz="$work/quiz ä"
  mkdir -p "$quiz"
  cp "$out/tobralux-quiz.exe" "$page" "$quiz/"
  printf 'Welches Tier bellt?\r\n= Hund\r\n\r\nWie heißt die Stadt an der Spree?\r\n= Berlin\r\n' \
    > "$quiz/fragen.tobralux"
  (cd "$quiz" && wine ./tobralux-quiz.exe fragen.tobralux --html quiz.html --seed 3 >/dev/null) ||
    fail "tobralux-quiz.exe --html failed"
  "$(dirname "$native")/tobralux-quiz" "$quiz/fragen.tobralux" --html "$quiz/native.html" \
    --seed 3 >/dev/null
  cmp -s "$quiz/quiz.html" "$quiz/native.html" &&
    echo "ok tobralux-quiz.exe --html writes the native tool's page byte for byte" ||
    fail "the quiz page from tobralux-quiz.exe differs from the native one"
  unzip -l "$out/tobralux-windows.zip" | grep -q 'Tobralux/tobralux-page.html$' &&
    echo "ok the zip carries the web game's page" || fail "the zip has no tobralux-page.html"
  # The read-me opens in any Notepad: UTF-8 with its byte order mark, CR LF line ends.
  unzip -p "$out/tobralux-windows.zip" Tobralux/LIESMICH.txt >"$quiz/liesmich.txt"
  head -c 3 "$quiz/liesmich.txt" | od -An -tx1 | grep -q 'ef bb bf' &&
    head -1 "$quiz/liesmich.txt" | grep -q $'\r$' &&
    echo "ok LIESMICH.txt is UTF-8 with its byte order mark and CR LF" ||
    fail "LIESMICH.txt lacks its byte order mark or CR LF"

  # 7. Windows paths: a pack written into folders given relative, absolute with '\' and
  #    with '/', inside a folder with an umlaut; --html to an absolute path; and the
  #    game's --quiz on a file in another folder. Each the native tool's bytes.
  nativequiz="$(dirname "$native")/tobralux-quiz"
  "$nativequiz" "$quiz/fragen.tobralux" "$quiz/native-pack" --seed 3 >/dev/null
  same_pack() { # folder: the native pack's files, byte for byte (the quiz the manifest
    local f ok=0 # names aside: another file's name and text)
    for f in "$quiz/native-pack"/*; do
      if [ "$(basename "$f")" = inhalt.txt ]; then
        cmp -s <(grep -av '^# ' "$f") <(grep -av '^# ' "$1/inhalt.txt")
      else
        cmp -s "$f" "$1/$(basename "$f")"
      fi || { ok=1; echo "  differs: $1/$(basename "$f")"; }
    done
    [ "$(ls "$1" | wc -l)" = "$(ls "$quiz/native-pack" | wc -l)" ] || ok=1
    return $ok
  }
  windows_quiz=$(winepath -w "$quiz" 2>/dev/null | tr -d '\r')
  for target in "Tiere Paket" "$windows_quiz\\Klasse 5ä\\absolut" \
                "$(printf '%s' "$windows_quiz" | tr '\\' /)/Klasse 5ä/vorwärts"; do
    (cd "$quiz" && wine ./tobralux-quiz.exe fragen.tobralux "$target" --seed 3 >/dev/null 2>"$work/err.txt") ||
      true
    case $target in
      "Tiere Paket") folder="$quiz/Tiere Paket" ;;
      *absolut) folder="$quiz/Klasse 5ä/absolut" ;;
      *) folder="$quiz/Klasse 5ä/vorwärts" ;;
    esac
    if [ -d "$folder" ] && same_pack "$folder"; then
      echo "ok tobralux-quiz.exe writes the pack into $target"
    else
      fail "tobralux-quiz.exe into $target: $(cat "$work/err.txt")"
    fi
  done
  (cd "$quiz" && wine ./tobralux-quiz.exe fragen.tobralux --html "$windows_quiz\\Klasse 5ä\\quiz.html" \
    --seed 3 >/dev/null 2>&1) || true
  cmp -s "$quiz/Klasse 5ä/quiz.html" "$quiz/native.html" &&
    echo "ok --html to an absolute path with an umlaut writes the native page" ||
    fail "--html to an absolute path"
  # The game on a question file in another folder: the pack it makes in %APPDATA% is the
  # tool's (the file's own seed).
  mkdir -p "$quiz/Fragen ä"
  { printf '# Startwert: 3\r\n'; cat "$quiz/fragen.tobralux"; } > "$quiz/Fragen ä/erdkunde.tobralux"
  printf '100 quit\n' > "$work/quit.txt"
  (cd "$work" && wine "$out/tobralux.exe" --headless --data "$(winepath -w "$data" | tr -d '\r')" \
    --script quit.txt --quiz "$windows_quiz\\Fragen ä\\erdkunde.tobralux" >/dev/null 2>&1) || true
  made=$(find "$(winepath -u "$appdata" 2>/dev/null)/Tobralux/packs" -maxdepth 1 -name 'erdkunde-*' | head -1)
  if [ -n "$made" ] && same_pack "$made"; then
    echo "ok tobralux.exe --quiz on a file in another folder makes the tool's pack"
  else
    fail "tobralux.exe --quiz made no pack equal to the tool's (${made:-none})"
  fi
}

# 8. The class server as the zip has it (beside the web game's page), on a database in a
#    folder with an umlaut given as a Windows path: it serves the page with the quiz, a
#    pupil joins with the code and sends a row, the teacher's state holds it; ended
#    hard and started again on the same database, the row and the code are still there.
{
  class="$work/klasse"
  mkdir -p "$class/Schüler ä"
  (cd "$class" && unzip -q "$out/tobralux-windows.zip")
  printf 'Welches Tier bellt?\r\n= Hund\r\n' > "$class/fragen.tobralux"
  db="$(winepath -w "$class/Schüler ä" 2>/dev/null | tr -d '\r')\\klasse.db"
  serve() { # starts the server; sets port and code from what it prints
    (cd "$class" && exec wine ./Tobralux/tobralux-klasse.exe fragen.tobralux --port 0 --db "$db" \
      >"$class/out.txt" 2>&1) &
    server=$!
    pids+=($server)
    started() { grep -q '^Die Seite der Lehrkraft: ' "$class/out.txt"; }
    wait_for 60 started || return 1
    port=$(sed -n 's|^Die Seite der Lehrkraft: http://127.0.0.1:\([0-9]*\)/lehrer.*|\1|p' "$class/out.txt")
    code=$(sed -n 's/^Code: \([0-9]*\).*/\1/p' "$class/out.txt")
  }
  answered() {
    curl -s "http://127.0.0.1:$port/lehrer/stand.json" |
      python3 -c 'import json,sys; print(sum(p["answered"] for p in json.load(sys.stdin)["pupils"]))'
  }
  if serve; then
    page=$(curl -s "http://127.0.0.1:$port/")
    [[ $page == *'id="tobralux-klasse">{"quiz":"fragen"}'* ]] &&
      echo "ok tobralux-klasse.exe serves the page with the class's quiz" ||
      fail "tobralux-klasse.exe served no page with the quiz: $(head -c 200 <<<"$page")"
    token=$(curl -s -H 'Content-Type: application/json' \
      -d "{\"code\":\"$code\",\"name\":\"Jörg\",\"device\":\"0123456789abcdef\"}" \
      "http://127.0.0.1:$port/klasse/anmelden" | sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p')
    row='18.12.2026;10:00;Jörg;Welches Tier bellt?;HUND;ja;1;20;0;100;0;;lauf-1;0123456789abcdef;gelöst;fragen;'
    sent=$(curl -s -H 'Content-Type: application/json' \
      -d "{\"code\":\"$code\",\"token\":\"$token\",\"id\":\"zeile-1\",\"zeile\":\"$row\"}" \
      "http://127.0.0.1:$port/klasse/zeile")
    [ -n "$token" ] && [[ $sent == *'"ok":true'* ]] && [ "$(answered)" = 1 ] &&
      echo "ok a pupil joins with the code and the teacher's state holds the row" ||
      fail "the pupil's row did not arrive (token '$token', answer '$sent', answered $(answered))"
    first_code=$code
    kill -9 "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if serve && [ "$code" = "$first_code" ] && [ "$(answered)" = 1 ] &&
      curl -s "http://127.0.0.1:$port/lehrer/ergebnisse.csv" | grep -q 'Jörg;Welches Tier bellt?'; then
      echo "ok started again on its database after a hard end: the code and the row are there"
    else
      fail "after a hard end: code $code (was $first_code), answered $(answered)"
    fi
    kill "$server" 2>/dev/null || true
  else
    fail "tobralux-klasse.exe did not start: $(grep -v '[█▀▄]' "$class/out.txt" | head -5)"
  fi
}
exit $failed
