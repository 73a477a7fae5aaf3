#!/usr/bin/env bash
# The smoke run of a desktop build, as a learner meets the program: it starts,
# its main window shows under a window manager titled "Телваро", Enter starts
# a run that moves the scene, and the toolbar's first button opens the help.
# The native package's check, the Windows build under Wine and the portable
# program in its root and here share it; each gives what differs.
#
# Reads DISPLAY (a display with a window manager, xvfb.sh's start_openbox),
# LAYOUT_TABLE (as xvfb.sh reads it) and RUN_SECONDS (how long the run goes
# on before the screenshot; default 2.5). Adds the program's process to
# CLEANUP_PIDS. Defines:
#
#   smoke_run WHERE WORK CLASS HELP SCREENSHOT COMMAND...
#       starts COMMAND from / (its output in WORK/program.log, shown when it
#       shows no window), waits for its main window of the class name CLASS
#       (a pattern), checks its title, starts a run with Enter, saves the
#       window RUN_SECONDS later in SCREENSHOT, and clicks the first toolbar
#       button: a window of the same class titled HELP must open (any other
#       window of the class when HELP is empty). WHERE names the build in the
#       messages. COMMAND is a program or a function that execs one (so that
#       the process is the program's). Dies at the first step that fails.
#       Sets SMOKE_PID, SMOKE_WINDOW, SMOKE_HELP_WINDOW, SMOKE_HELP_TITLE and
#       SMOKE_MOVED (the pixels of the scene the run changed).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/cleanup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

SMOKE_PID="" SMOKE_WINDOW="" SMOKE_HELP_WINDOW="" SMOKE_HELP_TITLE="" SMOKE_MOVED=""

smoke_run() {
  local where=$1 work=$2 class=$3 help=$4 screenshot=$5 title
  shift 5
  (
    cd /
    if [ "$(type -t "$1")" = function ]; then "$@"; else exec "$@"; fi
  ) >"$work/program.log" 2>&1 &
  SMOKE_PID=$!
  CLEANUP_PIDS+=("$SMOKE_PID")
  SMOKE_WINDOW=$(wait_for_window 60 "$class") ||
    { cat "$work/program.log" >&2; die "no main window ($where)"; }
  title=$(window_title "$SMOKE_WINDOW")
  [ "$title" = "Телваро" ] || die "the main window is titled \"$title\", not \"Телваро\" ($where)"
  SMOKE_MOVED=$(enter_starts_run "$SMOKE_WINDOW" "$work") ||
    die "Enter did not start a run ($where): ${SMOKE_MOVED:-no} pixels of the scene changed"
  # The run was seen moving about half a second after it started: the picture
  # comes a few seconds in, the bob well away from where it began.
  sleep "${RUN_SECONDS:-2.5}"
  mkdir -p "$(dirname "$screenshot")"
  import -window "$SMOKE_WINDOW" "$screenshot"
  # The first of the toolbar's four buttons.
  click_control "$SMOKE_WINDOW" button0
  if [ -n "$help" ]; then
    SMOKE_HELP_WINDOW=$(wait_for_other_window 30 "$class" "$SMOKE_WINDOW" "$help") ||
      die "the first toolbar button opened no \"$help\" ($where)"
  else
    SMOKE_HELP_WINDOW=$(wait_for_other_window 30 "$class" "$SMOKE_WINDOW") ||
      die "the first toolbar button opened no help window ($where)"
  fi
  SMOKE_HELP_TITLE=$(window_title "$SMOKE_HELP_WINDOW")
}
