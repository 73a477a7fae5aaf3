#!/usr/bin/env bash
# What a run leaves behind is undone at its exit, however it ends. Sourcing
# this again keeps the lists as they are.
#
# Reads and sets (each an array, made empty when unset):
#   CLEANUP_PIDS    processes to stop and wait for, first
#   CLEANUP_HOOKS   functions to call next (unmounting, stopping Wine, showing
#                   a log); CLEANUP_STATUS holds the status the run ends with
#   CLEANUP         folders to remove last, but never through a mount still
#                   under one
# Defines:
#   cleanup_at_exit   does all that at exit, and exits on INT and TERM
#   stop_processes    stops and waits for CLEANUP_PIDS now, and empties it
declare -p CLEANUP >/dev/null 2>&1 || CLEANUP=()
declare -p CLEANUP_PIDS >/dev/null 2>&1 || CLEANUP_PIDS=()
declare -p CLEANUP_HOOKS >/dev/null 2>&1 || CLEANUP_HOOKS=()
CLEANUP_STATUS=0

stop_processes() {
  local pid
  for pid in "${CLEANUP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${CLEANUP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  CLEANUP_PIDS=()
}

cleanup() {
  CLEANUP_STATUS=$?
  local hook path
  stop_processes
  for hook in "${CLEANUP_HOOKS[@]}"; do "$hook" || true; done
  for path in "${CLEANUP[@]}"; do
    # A bind mount is on the same file system as its source: never remove
    # through one that is still there.
    if findmnt -rno TARGET | grep -qF "$path/"; then
      echo "$path still has a mount under it; left in place" >&2
    else
      rm -rf --one-file-system "$path"
    fi
  done
}
cleanup_at_exit() {
  trap cleanup EXIT
  trap 'exit 130' INT TERM # cleans up on the way out
}
