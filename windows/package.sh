#!/usr/bin/env bash
# The Windows programs with the game's data as a zip and as an installer.
#   windows/package.sh WINDOWS_BUILD DATA_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1") data=$(realpath "$2") out=$3
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(tobralux VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")
mkdir -p "$out"
out=$(realpath "$out")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir="$stage/Tobralux"
mkdir -p "$dir/data"
cp "$build"/out/tobralux.exe "$build"/out/levelcheck.exe "$build"/out/tobralux-quiz.exe "$dir/"
cp "$build/tobralux.ico" "$dir/"
# The web game's page beside tobralux-quiz.exe, for --html, when make web has built it.
page="$out/../web/tobralux-page.html"
if [ -f "$page" ]; then cp "$page" "$dir/"; fi
# The read-me with Windows line ends, so that Notepad shows its lines.
sed 's/$/\r/' "$here/LIESMICH.txt" > "$dir/LIESMICH.txt"
cp -r "$data"/. "$dir/data/"
rm -f "$dir"/data/.assetgen-stamp "$dir"/data/*.png "$dir"/data/highscr.txt*
# The hand-made levels, list and table from the sources: a game run in the build tree
# may have written its copy of the table.
cp "$here/../data/game"/* "$dir/data/"
cp "$dir"/*.exe "$out/"
rm -f "$out/tobralux-windows.zip"
(cd "$stage" && zip -qr -X "$out/tobralux-windows.zip" Tobralux)
makensis -V2 -DVERSION="$version" -DSOURCE="$dir" -DOUTFILE="$out/tobralux-setup.exe" \
  "$here/installer.nsi" >/dev/null
echo "windows: $(cd "$out" && ls -s --block-size=K tobralux.exe levelcheck.exe tobralux-quiz.exe tobralux-windows.zip tobralux-setup.exe | tr '\n' ' ')"
