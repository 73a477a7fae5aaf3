#!/usr/bin/env bash
# What an artefact carries beside the program, read from packaging/shipped.txt
# (the list CMake installs them by). Reads nothing else; sets SHIPPED_LIST and
# this function.
#
#   shipped_files ARTEFACT [KIND]   the names of the files ARTEFACT carries
#                                   (windows, web, tarball, rpm, deb,
#                                   portable-deb), of KIND alone if given
#                                   (licence or doc), one a line
source "$(dirname "${BASH_SOURCE[0]}")/version.sh"
SHIPPED_LIST=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/packaging/shipped.txt

shipped_files() {
  awk -v artefact="$1" -v kind="${2:-}" -v version="$(project_version)" '
    /^[ \t]*(#|$)/ { next }
    kind != "" && $2 != kind { next }
    { for (i = 4; i <= NF; i++) if ($i == "all" || $i == artefact) {
        name = $1; gsub(/@VERSION@/, version, name); print name; next } }' "$SHIPPED_LIST"
}
