# Sourced by the window tests: a working folder and the processes to end on exit, an
# Xvfb display of its own, and openbox when asked for.
# The caller sets `set -euo pipefail` and names itself in $test_name.
work=$(mktemp -d)
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() { # seconds command...: runs it every 0.2 s until it succeeds
  local tries=$(($1 * 5))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

require_tools() { # tool...
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$test_name: $tool is missing (scripts/bootstrap)"; exit 1; }
  done
}

# Xvfb at 1280x1024 on a free display number (it writes the number into a file).
start_display() {
  Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$work/display")
}

# Openbox runs the startup command once it manages windows: a window mapped earlier may
# never be mapped, and SDL waits for that for good.
start_openbox() {
  openbox --startup "touch $work/wm-ready" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do [ -e "$work/wm-ready" ] && return 0; sleep 0.1; done
  echo "$test_name: openbox did not start"
  exit 1
}
