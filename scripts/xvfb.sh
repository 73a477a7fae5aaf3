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

# scratch_session: a scratch folder in $work; at exit the program whose id is
# left in app_pid and the display are stopped and the folder removed.
scratch_session() {
  work=$(mktemp -d)
  app_pid=""
  XVFB_PID=""
  trap end_scratch_session EXIT
}
end_scratch_session() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}
