#!/usr/bin/env bash
# The Wine session the Windows build's tests run in: a private prefix, made
# afresh for each test run and never the user's own, holding the fonts the
# tests expect; and an X display for the Windows programs they start, a
# virtual one of the session's own where none is set.
#
#   wine_session.sh start PREFIX           (the tests' setup fixture)
#   wine_session.sh run PROGRAM [ARGS...]  (the build's emulator: in the prefix
#                                           the test's WINEPREFIX names)
#   wine_session.sh stop PREFIX            (the tests' clean-up fixture)
#
# scripts/windows.sh goes on to use the same prefix after the tests, with the
# settings below.
set -euo pipefail

# No prompts for the .NET and browser engines the program never uses, and no
# menu entries in the user's own desktop for the installer's shortcut; Windows
# numbers as the Linux tests have them, with a decimal point.
wine_settings() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
  # The Windows-only tests write to the registry only in the prefix named here.
  export TELVARO_WINE_PREFIX=$WINEPREFIX
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

# The session's own display, when it started one, beside the prefix.
session_dir() { echo "$1.session"; }

start() {
  local prefix=$1 session
  session=$(session_dir "$prefix")
  stop "$prefix"
  wine_settings "$prefix"
  rm -rf "$WINEPREFIX" "$session"
  mkdir -p "$session"
  if [ -z "${DISPLAY:-}" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
    # In a session of its own, so that it outlives this fixture; its output
    # away from ctest's, which would otherwise wait for it.
    start_xvfb "$session" setsid >/dev/null
    echo "$XVFB_PID" >"$session/xvfb.pid"
    echo "$DISPLAY" >"$session/display.name"
  fi
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # Qt asks for "MS Shell Dlg", which a bare prefix maps to a serif face and
  # Windows to Tahoma. Liberation Sans and Serif stand in for Arial and Times New
  # Roman with the same widths, as they do in the Linux tests.
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
    /usr/share/fonts/truetype/liberation/Liberation{Sans,Serif}-*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -w
}

run() {
  [ -n "${WINEPREFIX:-}" ] || { echo "wine_session.sh run: no WINEPREFIX named" >&2; exit 2; }
  wine_settings "$WINEPREFIX"
  local display_file
  display_file="$(session_dir "$WINEPREFIX")/display.name"
  if [ -z "${DISPLAY:-}" ] && [ -f "$display_file" ]; then
    DISPLAY=$(cat "$display_file")
    export DISPLAY
  fi
  exec wine "$@"
}

stop() {
  local prefix=$1 session pid
  session=$(session_dir "$prefix")
  if [ -d "$prefix" ]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
  if [ -f "$session/xvfb.pid" ]; then
    pid=$(cat "$session/xvfb.pid")
    kill "$pid" 2>/dev/null || true
    rm -f "$session/xvfb.pid" "$session/display.name"
  fi
}

# Sourced (scripts/windows.sh), it only defines the functions above.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
case "${1:-}" in
  start | stop) [ $# -eq 2 ] || { echo "usage: $0 start|stop PREFIX" >&2; exit 2; }; "$1" "$2" ;;
  run) shift; run "$@" ;;
  *) echo "usage: $0 start PREFIX | run PROGRAM [ARGS...] | stop PREFIX" >&2; exit 2 ;;
esac
