#!/usr/bin/env bash
# A frame's cost natively and in WebAssembly (the node build, V8 as in Chromium), once
# running: the same headless script (the title, the menu, the question, then turning with
# the monsters held) with 80 s and with 20 s of turning, run N times each; the difference
# of the fastest runs is 60 s of turning (3,600 frames, every one new), without either
# build's start-up or V8's compiling of the hot code while the game already runs.
# Usage: [NODE_JS=other/tobralux.js] bench/frame_cost.sh [runs]   (after make and make web;
# NODE_JS: another node build to compare, default build/web-node/tobralux.js)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
native=build/default/tobralux
node_js=${NODE_JS:-build/web-node/tobralux.js}
data=build/default/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '14000 press enter\n21000 press m\n21500 down left\n101500 up left\n102000 quit\n' >"$work/long.txt"
printf '14000 press enter\n21000 press m\n21500 down left\n41500 up left\n42000 quit\n' >"$work/short.txt"
frames=3600
best() { # command...: the fastest wall time and the least CPU time (user + system) of
  # $runs runs, in seconds
  local wall=999 cpu=999 e u s
  for _ in $(seq "$runs"); do
    /usr/bin/time -o "$work/time" -f '%e %U %S' "$@" >/dev/null 2>&1
    read -r e u s < <(tail -1 "$work/time")
    wall=$(python3 -c "print(min($wall, $e))")
    cpu=$(python3 -c "print(min($cpu, $u + $s))")
  done
  echo "$wall $cpu"
}
n_long=$(best "$native" --headless --data "$data" --script "$work/long.txt")
n_short=$(best "$native" --headless --data "$data" --script "$work/short.txt")
w_long=$(best node --no-experimental-fetch "$node_js" --headless --data "$data" --script "$work/long.txt")
w_short=$(best node --no-experimental-fetch "$node_js" --headless --data "$data" --script "$work/short.txt")
# shellcheck disable=SC2086 # each holds two numbers
python3 - $n_long $n_short $w_long $w_short "$frames" <<'PY'
import sys
nlw, nlc, nsw, nsc, wlw, wlc, wsw, wsc, frames = map(float, sys.argv[1:])
for what, native, wasm in (("wall", nlw - nsw, wlw - wsw), ("CPU", nlc - nsc, wlc - wsc)):
    native, wasm = native / frames * 1000, wasm / frames * 1000
    print(f"{what}: native {native:.3f} ms a frame, WebAssembly {wasm:.3f} ms a frame: "
          f"{wasm / native:.1f} times")
PY
