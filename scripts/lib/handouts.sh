#!/usr/bin/env bash
# The teacher's guide and the pupils' sheets as every artefact ships them:
# HTML and PDF, built from docs/ by packaging/handouts/ with the host's tools
# (the cross and portable builds' own trees have none of them).
#
# Reads the source tree it lies in (docs/, packaging/handouts/) and JOBS
# (default 4); sources common.sh (die). Sets HANDOUTS_ROOT, HANDOUT_PACKAGES
# (what building them needs), HANDOUTS_DIR and HANDOUT_FILES (empty until
# built).
#
#   build_handouts BUILD     configures and builds them in BUILD; sets
#                            HANDOUTS_DIR (BUILD/shipped) and HANDOUT_FILES
#                            (their paths under it, as a shipped copy holds them)
#   handout_files            prints those paths, from the sources alone (the
#                            artefacts' check, with no build)
#   copy_handouts DEST       copies HANDOUTS_DIR's files into DEST
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

HANDOUTS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# Liberation Sans is the pages' face; DejaVu Sans draws the few signs it lacks.
HANDOUT_PACKAGES=(cmake python3 cmark-gfm chromium fonts-liberation2 fonts-dejavu-core poppler-utils)
HANDOUTS_DIR="" HANDOUT_FILES=()

handout_files() {
  ensure_packages python3
  python3 "$HANDOUTS_ROOT/packaging/handouts/handouts.py" sources "$HANDOUTS_ROOT/docs" |
    sed -n 's/\.md$//p' | while read -r name; do printf '%s.html\n%s.pdf\n' "$name" "$name"; done
}

build_handouts() {
  local build=$1 started file
  started=$(date +%s)
  ensure_packages "${HANDOUT_PACKAGES[@]}"
  mkdir -p "$build"
  cmake -S "$HANDOUTS_ROOT/packaging/handouts" -B "$build" -DTELVARO_HANDOUTS=ON >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; die "the handouts' configure failed"; }
  cmake --build "$build" --parallel "${JOBS:-4}" >/dev/null
  HANDOUTS_DIR=$build/shipped
  mapfile -t HANDOUT_FILES < <(handout_files)
  for file in "${HANDOUT_FILES[@]}"; do
    [ -s "$HANDOUTS_DIR/$file" ] || die "the handouts' build made no $file"
  done
  echo "== The guide and the sheets: ${#HANDOUT_FILES[@]} files in $(($(date +%s) - started)) s"
}

copy_handouts() {
  local dest=$1 file
  for file in "${HANDOUT_FILES[@]}"; do
    mkdir -p "$dest/$(dirname "$file")"
    cp "$HANDOUTS_DIR/$file" "$dest/$file"
  done
}
