#!/usr/bin/env bash
# Installs into a temporary prefix, moves the prefix, and runs the installed game from
# an unrelated folder with HOME and XDG_* in a temporary folder: it finds its data
# without a word, plays a game to a highscore entry, and keeps the new table in
# $XDG_DATA_HOME/tobralux while the installed table stays untouched. Then the desktop
# entries, the AppStream metadata, the MIME type and the manual pages are validated.
# The installed table is the shipped one even when a game run in the build tree wrote a
# score into the build's copy.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
played=$build/data/highscr.txt
cp -p "$played" "$work/build-table"
trap 'cp -p "$work/build-table" "$played"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'ZZZ\r\n99999\r\n' >"$played" # as a game played in the build tree leaves it
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -p "$work/build-table" "$played"
for f in highscr.txt tobralux.ini level01.lev level20.lev; do
  cmp -s "$source/data/game/$f" "$work/prefix/share/tobralux/$f" ||
    fail "the installed $f is not the shipped one"
done
mv "$work/prefix" "$work/moved"
prefix=$work/moved
shipped=$prefix/share/tobralux/highscr.txt
before=$(sha256sum "$shipped")

# The script: level 1 on the route the installed levelcheck finds (which stops the monsters),
# level 2 left to run out of time, then the name "A.." entered.
"$prefix/bin/levelcheck" --script-out "$work/route.txt" "$prefix/share/tobralux/level01.lev" >/dev/null
end=$(tail -n 1 "$work/route.txt" | cut -d' ' -f1)
script=$work/script.txt
{
  grep -v '^#' "$work/route.txt"
  # Richtig 5 s, question 5 s, the clock 101 s, game over 5 s: then the entry.
  echo "$((end + 118000)) press enter"
  echo "$((end + 119500)) quit"
} | sort -s -n -k1,1 >"$script"

mkdir -p "$work/elsewhere" "$work/home"
(
  cd "$work/elsewhere"
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" "$prefix/bin/tobralux" --headless --script "$script" \
    >"$work/output.txt" 2>&1
) || fail "the installed game ended with $?: $(cat "$work/output.txt")"
[ ! -s "$work/output.txt" ] || fail "the installed game said: $(cat "$work/output.txt")"
table=$work/data/tobralux/highscr.txt
[ -f "$table" ] || fail "no table in \$XDG_DATA_HOME/tobralux"
head -c 5 "$table" | grep -q '^A\.\.' || fail "the new score is not in the user's table: $(head -2 "$table")"
[ "$(sha256sum "$shipped")" = "$before" ] || fail "the installed table was written"
[ -z "$(ls "$work/elsewhere")" ] || fail "files left in the working directory: $(ls "$work/elsewhere")"

# Installed into the user's own data prefix (cmake --install --prefix ~/.local): the
# installed folder is the user's data folder. The player's table goes where no install
# writes, and a new install leaves it as it is.
(
  cd "$work/elsewhere"
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$prefix/share" \
    XDG_CONFIG_HOME="$work/config" "$prefix/bin/tobralux" --headless --script "$script" \
    >"$work/output.txt" 2>&1
) || fail "the game installed into the data home ended with $?: $(cat "$work/output.txt")"
own=$prefix/share/tobralux/user/highscr.txt
head -c 5 "$own" 2>/dev/null | grep -q '^A\.\.' || fail "the new score is not in $own"
[ "$(sha256sum "$shipped")" = "$before" ] || fail "the installed table was written"
cmake --install "$build" --prefix "$prefix" >/dev/null
head -c 5 "$own" | grep -q '^A\.\.' || fail "a new install changed the player's table"

# Without any data: one message that names the places looked in, exit code 1.
mkdir -p "$work/bare/bin"
cp "$prefix/bin/tobralux" "$work/bare/bin/"
set +e
(cd "$work/elsewhere" && HOME="$work/home" "$work/bare/bin/tobralux" --headless >"$work/bare.txt" 2>&1)
code=$?
set -e
[ "$code" -eq 1 ] || fail "without data the exit code is $code"
grep -q "share/tobralux" "$work/bare.txt" || fail "the message does not name the places: $(cat "$work/bare.txt")"
[ "$(wc -l <"$work/bare.txt")" -eq 1 ] || fail "more than one message: $(cat "$work/bare.txt")"

# The desktop integration files.
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream.txt" ||
  fail "appstreamcli: $(cat "$work/appstream.txt")"
xmllint --noout "$prefix/share/mime/packages/tobralux.xml"
# The MIME types as the desktop's database takes them: *.lev and *.tobralux (a quiz,
# opened by the game's --quiz entry).
cp -r "$prefix/share/mime" "$work/mime"
update-mime-database "$work/mime"
grep -q "application/x-tobralux-quiz:\*.tobralux" "$work/mime/globs2" || fail "no *.tobralux glob"
grep -q "application/x-tobralux-level:\*.lev" "$work/mime/globs2" || fail "no *.lev glob"
grep -qx "MimeType=application/x-tobralux-quiz;" "$prefix/share/applications/tobralux-play-quiz.desktop" ||
  fail "no desktop entry opens quizzes"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tobralux.png
  [ -f "$icon" ] || fail "no icon $icon"
done
for page in "$prefix"/share/man/man*/*.gz; do
  mandoc -T lint -W warning "$page" || fail "mandoc: $page"
done
# Each option of --help (and of levelcheck --help) is in its manual page.
check_options() { # program page
  local text
  text=$(zcat "$2")
  for option in $("$1" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "$(echo "$option" | sed 's/-/\\-/g')" <<<"$text" || fail "$option is not in $2"
  done
}
check_options "$prefix/bin/tobralux" "$prefix/share/man/man6/tobralux.6.gz"
check_options "$prefix/bin/levelcheck" "$prefix/share/man/man1/levelcheck.1.gz"
check_options "$prefix/bin/tobralux-quiz" "$prefix/share/man/man6/tobralux-quiz.6.gz"
check_options "$prefix/bin/tobralux-klasse" "$prefix/share/man/man6/tobralux-klasse.6.gz"
grep -qx "Exec=tobralux-klasse %f" "$prefix/share/applications/tobralux-klasse.desktop" &&
  grep -qx "MimeType=application/x-tobralux-quiz;" "$prefix/share/applications/tobralux-klasse.desktop" ||
  fail "no desktop entry offers a quiz to the class"
[ -L "$prefix/games/tobralux" ] || fail "no games/tobralux"
echo "install test: data found, table in \$XDG_DATA_HOME, files valid"
