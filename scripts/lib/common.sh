#!/usr/bin/env bash
# What every script here shares: its progress lines and its one way to fail.
# Reads nothing; sets nothing but these functions.
#
#   say TEXT...           one line of progress, "== TEXT"
#   seconds_since EPOCH   whole seconds since EPOCH (date +%s)
#   die TEXT...           TEXT on standard error, then the script ends with 1
#                         (from a subshell, that subshell; set -e carries it on)
say() { printf '== %s\n' "$*"; }
seconds_since() { echo $(($(date +%s) - $1)); }
die() { printf '%s: %s\n' "$(basename "$0")" "$*" >&2; exit 1; }
