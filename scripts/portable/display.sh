#!/usr/bin/env bash
# A display for the portable program's checks, in the root or on this system.
# Sourced by scripts/portable.sh. Reads what root.sh and scripts/lib/xvfb.sh
# define. Defines:
#   start_display root|host WORK   Xvfb and openbox (their ids in CLEANUP_PIDS);
#                                  exports DISPLAY. cleanup.sh's stop_processes
#                                  ends them, with whatever was started on them

# Xvfb and openbox on a display they find free, in the root or on this system
# (X clients outside the root reach a server inside it through its abstract
# socket); exports DISPLAY.
start_display() { # root|host WORK
  local where=$1 work=$2 run=(exec)
  if [ "$where" = root ]; then run=(root_exec); fi
  start_xvfb "$work" "${run[@]}"
  start_openbox "$work" "${run[@]}"
}
