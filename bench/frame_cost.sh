#!/usr/bin/env bash
# A frame's cost natively and in WebAssembly (the node build, V8 as in Chromium): the same
# 82 s headless script (the title, the menu, the question, 60 s of turning with the
# monsters held: 4,920 frames) run N times each, less each build's start-up (a script
# that quits at once); the fastest run of each counts.
# Usage: bench/frame_cost.sh [runs]   (after make and make web)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
native=build/default/tobralux
node_js=build/web-node/tobralux.js
data=build/default/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '14000 press enter\n21000 press m\n21500 down left\n81500 up left\n82000 quit\n' >"$work/long.txt"
echo '0 quit' >"$work/short.txt"
frames=4920
best() { # command...: the fastest wall time of $runs runs, in seconds
  local t best=999
  for _ in $(seq "$runs"); do
    /usr/bin/time -o "$work/time" -f '%e' "$@" >/dev/null 2>&1
    t=$(tail -1 "$work/time")
    best=$(python3 -c "print(min($best, $t))")
  done
  echo "$best"
}
n_long=$(best "$native" --headless --data "$data" --script "$work/long.txt")
n_short=$(best "$native" --headless --data "$data" --script "$work/short.txt")
w_long=$(best node --no-experimental-fetch "$node_js" --headless --data "$data" --script "$work/long.txt")
w_short=$(best node --no-experimental-fetch "$node_js" --headless --data "$data" --script "$work/short.txt")
python3 - "$n_long" "$n_short" "$w_long" "$w_short" "$frames" <<'PY'
import sys
n_long, n_short, w_long, w_short, frames = map(float, sys.argv[1:])
native = (n_long - n_short) / frames * 1000
wasm = (w_long - w_short) / frames * 1000
print(f"native {native:.3f} ms a frame, WebAssembly {wasm:.3f} ms a frame: {wasm / native:.1f} times")
PY
