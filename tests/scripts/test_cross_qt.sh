#!/usr/bin/env bash
# scripts/lib/cross_qt.sh's rule for a Qt cache, on scratch folders: when a
# cache is reused, when it is built again, and that a folder the scripts did
# not make is never emptied. A wrong rule costs a cold Qt build (an hour on two
# cores) or someone's files, so each state a cache can be found in is a row.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/telvaro-cross-qt-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Nothing of the machine's own caches is read or written.
export XDG_CACHE_HOME=$scratch/cache TELVARO_QT_SOURCE_DIR=$scratch/no-download
source "$ROOT/scripts/lib/cross_qt.sh"

# Debian's source stands in as one file; the build installs what it was given.
qt_source_unpack() { mkdir -p "$1/qtbase"; printf 'base\n' >"$1/qtbase/file"; }
fake_build() { echo built >>"$scratch/calls"; cp "$1/qtbase/file" "$dir/installed"; }

patches=$scratch/patches
mkdir -p "$patches"
cat >"$patches/0001-first.patch" <<'PATCH'
--- a/file
+++ b/file
@@ -1 +1 @@
-base
+patched
PATCH
cat >"$patches/0002-second.patch" <<'PATCH'
--- a/file
+++ b/file
@@ -1 +1 @@
-patched
+patched twice
PATCH
# sha256 of each patch's name, a newline and its text, in name order
# (computed apart, with Python's hashlib).
first_only=69c9ab0b715596f3d001ba5eb3db637339e357b31e170a1d0e70257778abbe67
both=8b2883e41c649325c68f9a9e7b573d739b596a3f484f3ea8267f6b3733c57413

failures=0
# name | what the folder holds (a file per word; FILE=TEXT) | patches? | expected:
# reused, built (then the stamp's text and what was installed) or refused
cases=(
  "finished, no patches|.telvaro-qt-complete= lib=old|no|reused"
  "finished with these patches|.telvaro-qt-complete=$both lib=old|yes|reused"
  "a patch added since|.telvaro-qt-complete=$first_only lib=old|yes|built $both patched-twice"
  "finished without patches, now with|.telvaro-qt-complete= lib=old|yes|built $both patched-twice"
  "missing|-|no|built - base"
  "empty|.|no|built - base"
  "half-made|.telvaro-building= lib=old|no|built - base"
  "half-made by the old portable build|.telvaro-made= lib=old|no|built - base"
  "someone else's files|notes=mine|no|refused"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name holds with_patches expected <<<"$case"
  dir=$scratch/qt
  rm -rf "$dir" "$scratch/calls"
  if [ "$holds" != - ]; then
    mkdir -p "$dir"
    for entry in $holds; do
      [ "$entry" = . ] && continue
      if [ "${entry#*=}" = "" ]; then : >"$dir/${entry%%=}"; else printf '%s\n' "${entry#*=}" >"$dir/${entry%%=*}"; fi
    done
  fi
  status=0
  if [ "$with_patches" = yes ]; then
    cross_qt Test "$dir" fake_build "$patches" >"$scratch/out" 2>&1 || status=$?
  else
    cross_qt Test "$dir" fake_build >"$scratch/out" 2>&1 || status=$?
  fi
  problem=""
  read -r outcome stamp installed <<<"$expected"
  case "$outcome" in
    reused)
      [ "$status" -eq 0 ] || problem="status $status"
      [ ! -e "$scratch/calls" ] || problem="it was built again"
      [ -f "$dir/lib" ] || problem="the cache lost its files"
      grep -q 'cached in' "$scratch/out" || problem="it did not say it was cached" ;;
    built)
      [ "$status" -eq 0 ] || problem="status $status"
      [ "$(cat "$scratch/calls" 2>/dev/null || true)" = built ] || problem="it was not built once"
      [ ! -e "$dir/lib" ] || problem="the old build's files stayed"
      [ ! -e "$dir/.telvaro-building" ] || problem="the mark of a build in the making stayed"
      if [ "$stamp" = - ]; then
        [ -f "$dir/.telvaro-qt-complete" ] && [ ! -s "$dir/.telvaro-qt-complete" ] || problem="the stamp is not an empty file"
      else
        [ "$(cat "$dir/.telvaro-qt-complete" 2>/dev/null || true)" = "$stamp" ] || problem="the stamp holds \"$(cat "$dir/.telvaro-qt-complete" 2>/dev/null || true)\""
      fi
      [ "$(tr ' ' - 2>/dev/null <"$dir/installed" || true)" = "$installed" ] || problem="it installed \"$(cat "$dir/installed" 2>/dev/null || true)\"" ;;
    refused)
      [ "$status" -ne 0 ] || problem="it went ahead"
      [ ! -e "$scratch/calls" ] || problem="it built into the folder"
      [ "$(cat "$dir/notes" 2>/dev/null || true)" = mine ] || problem="the folder's own file is gone" ;;
  esac
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem" >&2
    sed 's/^/    /' "$scratch/out" >&2
    failures=$((failures + 1))
  else
    echo "PASS: $name"
  fi
done
[ "$failures" -eq 0 ]
