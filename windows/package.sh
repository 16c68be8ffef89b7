#!/usr/bin/env bash
# The Windows programs with the game's data and the web game's page, as a zip and as an
# installer (the build's target windows_package runs this).
#   windows/package.sh WINDOWS_BUILD STAGED_DATA WEB_PAGE OUT_DIR VERSION
set -euo pipefail
build=$(realpath "$1") data=$(realpath "$2") page=$(realpath "$3") out=$4 version=$5
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(realpath "$out")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir="$stage/Tobralux"
mkdir -p "$dir/data"
cp "$build"/out/tobralux.exe "$build"/out/levelcheck.exe "$build"/out/tobralux-quiz.exe \
  "$build"/out/tobralux-klasse.exe "$dir/"
cp "$build/tobralux.ico" "$dir/"
# The web game's page beside tobralux-quiz.exe (for --html) and tobralux-klasse.exe.
cp "$page" "$dir/"
# The read-me with Windows line ends and UTF-8's byte order mark, so that Notepad (also
# an old one, which takes a file without the mark for Windows-1252) shows its lines and
# its umlauts.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$here/LIESMICH.txt"; } > "$dir/LIESMICH.txt"
cp -r "$data"/. "$dir/data/"
cp "$dir"/*.exe "$out/"
rm -f "$out/tobralux-windows.zip"
(cd "$stage" && zip -qr -X "$out/tobralux-windows.zip" Tobralux)
makensis -V2 -DVERSION="$version" -DSOURCE="$dir" -DOUTFILE="$out/tobralux-setup.exe" \
  "$here/installer.nsi" >/dev/null
echo "windows: $(cd "$out" && ls -s --block-size=K tobralux.exe levelcheck.exe tobralux-quiz.exe tobralux-klasse.exe tobralux-windows.zip tobralux-setup.exe | tr '\n' ' ')"
