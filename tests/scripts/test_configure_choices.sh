#!/usr/bin/env bash
# What a configure decides before it builds anything: the system built for
# (TELVARO_SYSTEM), which must be a system we have backends for and the one the
# toolchain builds for; and the static Qt a cross preset's toolchain takes,
# which must be the very folder the scripts build and check (else a preset would
# build against another Qt than the script's, or none).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-configure-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Each row: a value of TELVARO_SYSTEM on this (Linux) toolchain, and the words
# the configure must stop with.
while IFS='|' read -r value expected; do
  # One folder for every row: its cache keeps the compiler found once.
  if output=$(cmake -S "$ROOT" -B "$scratch/build" "-DTELVARO_SYSTEM=$value" 2>&1); then
    fail "TELVARO_SYSTEM=\"$value\" configured"
  elif ! grep -q "$expected" <<<"$(tr '\n' ' ' <<<"$output" | tr -s ' ')"; then
    fail "TELVARO_SYSTEM=\"$value\" stopped without \"$expected\": $output"
  fi
done <<'ROWS'
macos|TELVARO_SYSTEM is "macos": it must be one of linux, windows, web
Linux|TELVARO_SYSTEM is "Linux": it must be one of linux, windows, web
|TELVARO_SYSTEM is "": it must be one of linux, windows, web
windows|TELVARO_SYSTEM is windows, but this toolchain builds for Linux (linux)
web|TELVARO_SYSTEM is web, but this toolchain builds for Linux (linux)
ROWS

# The Qt a toolchain file finds, as cmake/qt_cache.cmake decides it: prints
# the folder, or fails with cmake's message.
qt_cache() { # VARIABLE NAME, with the environment as given
  cat >"$scratch/probe.cmake" <<PROBE
include("$ROOT/cmake/qt_cache.cmake")
telvaro_qt_cache(dir $1 $2)
message("\${dir}")
PROBE
  cmake -P "$scratch/probe.cmake" 2>&1
}
# The scripts' own rule for the same folders (scripts/lib/cross_qt.sh, windows.sh, web.sh).
scripts_qt_dir() { # XDG_CACHE_HOME HOME NAME
  (
    export XDG_CACHE_HOME=$1 HOME=$2
    [ -n "$1" ] || unset XDG_CACHE_HOME
    source "$ROOT/scripts/lib/version.sh"
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/telvaro/$3-$QT_VERSION"
  )
}
stamp() { mkdir -p "$1" && touch "$1/.telvaro-qt-complete"; }

home=$scratch/home xdg=$scratch/xdg named=$scratch/named
for name in qt6-mingw qt6-wasm; do
  # Neither the variable nor XDG_CACHE_HOME: below HOME.
  dir=$(scripts_qt_dir "" "$home" "$name")
  stamp "$dir"
  got=$(env -u XDG_CACHE_HOME -u TELVARO_QT_DIR HOME="$home" bash -c "$(declare -f qt_cache); scratch=$scratch ROOT=$ROOT; qt_cache TELVARO_QT_DIR $name") || true
  [ "$got" = "$dir" ] || fail "$name under HOME: found \"$got\", the scripts use $dir"
  # XDG_CACHE_HOME moves the cache.
  dir=$(scripts_qt_dir "$xdg" "$home" "$name")
  stamp "$dir"
  got=$(env -u TELVARO_QT_DIR XDG_CACHE_HOME="$xdg" HOME="$home" bash -c "$(declare -f qt_cache); scratch=$scratch ROOT=$ROOT; qt_cache TELVARO_QT_DIR $name") || true
  [ "$got" = "$dir" ] || fail "$name under XDG_CACHE_HOME: found \"$got\", the scripts use $dir"
done
# The variable names the folder outright.
stamp "$named"
got=$(TELVARO_WEB_QT_DIR=$named XDG_CACHE_HOME=$xdg qt_cache TELVARO_WEB_QT_DIR qt6-wasm) || true
[ "$got" = "$named" ] || fail "TELVARO_WEB_QT_DIR: found \"$got\", not $named"
# A folder without the stamp is a Qt still in the making, or none: an error.
mkdir -p "$scratch/half"
if got=$(TELVARO_QT_DIR=$scratch/half qt_cache TELVARO_QT_DIR qt6-mingw); then
  fail "a folder without the stamp was taken: $got"
elif ! grep -q "No finished Qt in $scratch/half" <<<"$got"; then
  fail "a folder without the stamp stopped with: $got"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "configure choices: all rows passed"
