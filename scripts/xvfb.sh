#!/usr/bin/env bash
# start_xvfb WORK_DIR: starts a virtual X display on a free display number,
# exports DISPLAY and leaves the server's process id in XVFB_PID.
start_xvfb() {
  local work=$1
  # Xvfb picks a free display number and writes it to file descriptor 3.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}
