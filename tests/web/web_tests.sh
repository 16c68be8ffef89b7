#!/usr/bin/env bash
# The browser's game: its node build gives the native game's bytes for a table of
# headless scripts (tests/cross/same_bytes.sh); then the page in headless Chromium
# (page_test.mjs).
#   tests/web/web_tests.sh NATIVE_EXE NODE_JS DATA_DIR LEVELCHECK WEB_DIR
set -euo pipefail
native=$(realpath "$1") nodejs=$(realpath "$2") data=$(realpath "$3") levelcheck=$(realpath "$4")
web=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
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
exit $failed
