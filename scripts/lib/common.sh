#!/usr/bin/env bash
# What every script here shares: its progress lines and its ways to fail.
# Reads nothing; sets FAULTS (0 when unset) and defines these functions.
#
#   say TEXT...           one line of progress, "== TEXT"
#   seconds_since EPOCH   whole seconds since EPOCH (date +%s)
#   die TEXT...           "SCRIPT: TEXT" on standard error, then the script ends
#                         with 1 (from a subshell, that subshell; set -e carries
#                         it on). The one way to stop at a failure: a build, a
#                         smoke run, a release step.
#   fault TEXT...         the same line, counted in FAULTS, and the script goes
#                         on: for a checker that reports every fault it finds
#                         before it ends (check_artefacts.sh)
#   end_on_faults         ends the script with 1 once fault has been called
say() { printf '== %s\n' "$*"; }
seconds_since() { echo $(($(date +%s) - $1)); }
die() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; exit 1; }
FAULTS=${FAULTS:-0}
fault() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; FAULTS=$((FAULTS + 1)); }
end_on_faults() { [ "$FAULTS" -eq 0 ] || exit 1; }
