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

# A script sources the library, registers what its exit must undo, and then
# sources a part that sources the library again (licence_files.sh does):
# nothing registered may be forgotten, or the run leaves its folders and
# processes behind.
CLEANUP+=("$scratch/registered") CLEANUP_PIDS+=(999999999) CLEANUP_HOOKS+=(registered_hook)
source "$ROOT/scripts/lib/cross_qt.sh"
source "$ROOT/scripts/lib/licence_files.sh"
source "$ROOT/scripts/lib/xvfb.sh"
if [ "${CLEANUP[*]} ${CLEANUP_PIDS[*]} ${CLEANUP_HOOKS[*]}" != "$scratch/registered 999999999 registered_hook" ]; then
  echo "FAIL: a second source changed the clean-up lists: ${CLEANUP[*]} | ${CLEANUP_PIDS[*]} | ${CLEANUP_HOOKS[*]}" >&2
  exit 1
fi
echo "PASS: a second source keeps the clean-up lists"
CLEANUP=() CLEANUP_PIDS=() CLEANUP_HOOKS=()

# Debian's source stands in as one file; the build installs what it was given.
qt_source_unpack() { mkdir -p "$1/qtbase"; printf 'base\n' >"$1/qtbase/file"; }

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
# Qt's recipe, as the scripts give it: the function that configures and builds,
# and the folder of patches. Another configure option is another function.
fake_build() { echo built >>"$scratch/calls"; cp "$1/qtbase/file" "$dir/installed"; }
fake_build_other_option() { echo built >>"$scratch/calls"; cp "$1/qtbase/file" "$dir/installed"; : -no-feature-x; }
first_only=$scratch/first-only
mkdir -p "$first_only"
cp "$patches/0001-first.patch" "$first_only/"

# The stamp one recipe leaves, made once by a real build into a scratch cache.
stamp_of() { # BUILD [PATCHES]
  local dir=$scratch/stamp-maker
  rm -rf "$dir"
  cross_qt Test "$dir" "$@" >/dev/null 2>&1
  cat "$dir/.telvaro-qt-complete"
}
stamp_plain=$(stamp_of fake_build)
stamp_both=$(stamp_of fake_build "$patches")
stamp_first=$(stamp_of fake_build "$first_only")
stamp_other=$(stamp_of fake_build_other_option)
# Each stamp names its recipe alone: four recipes, four stamps, each a sha256.
[ "$(printf '%s\n' "$stamp_plain" "$stamp_both" "$stamp_first" "$stamp_other" | sort -u | grep -cE '^[0-9a-f]{64}$')" = 4 ] || {
  echo "FAIL: the recipes' stamps are not four distinct digests: $stamp_plain $stamp_both $stamp_first $stamp_other" >&2
  exit 1
}

failures=0
# name | what the folder holds (a file per word; FILE=TEXT) | the recipe now
# (patches: none, both) | expected: reused, built (then what was installed) or refused
cases=(
  "finished by this recipe, no patches|.telvaro-qt-complete=$stamp_plain lib=old|none|reused"
  "finished by this recipe with these patches|.telvaro-qt-complete=$stamp_both lib=old|both|reused"
  "a patch added since|.telvaro-qt-complete=$stamp_first lib=old|both|built patched-twice"
  "finished without patches, now with|.telvaro-qt-complete=$stamp_plain lib=old|both|built patched-twice"
  "another configure option then|.telvaro-qt-complete=$stamp_other lib=old|none|built base"
  "an older cache's empty stamp|.telvaro-qt-complete= lib=old|none|built base"
  "missing|-|none|built base"
  "empty|.|none|built base"
  "half-made|.telvaro-building= lib=old|none|built base"
  "half-made by the old portable build|.telvaro-made= lib=old|none|built base"
  "someone else's files|notes=mine|none|refused"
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
  # In a subshell: a refusal ends it (die), not this test.
  if [ "$with_patches" = both ]; then
    (cross_qt Test "$dir" fake_build "$patches") >"$scratch/out" 2>&1 || status=$?
    want_stamp=$stamp_both
  else
    (cross_qt Test "$dir" fake_build) >"$scratch/out" 2>&1 || status=$?
    want_stamp=$stamp_plain
  fi
  problem=""
  read -r outcome installed <<<"$expected"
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
      [ "$(cat "$dir/.telvaro-qt-complete" 2>/dev/null || true)" = "$want_stamp" ] || problem="the stamp holds \"$(cat "$dir/.telvaro-qt-complete" 2>/dev/null || true)\""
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
