#!/usr/bin/env bash
# Where the builds keep what outlives a run (Debian's Qt source, the static
# Qts, the Debian 11 root, emscripten's layout), and the rule that a folder is
# only ever emptied when the scripts made it.
#
# Reads XDG_CACHE_HOME (default ~/.cache). Sets:
#   TELVARO_CACHE       the caches' folder, XDG_CACHE_HOME/telvaro
#   OWN_FOLDER_MARK     the mark of a folder in the making
#   OWN_FOLDER_MARKS    every mark own_folder takes for the scripts' own
# Defines:
#   own_folder DIR STAMP...   empties DIR for a build of ours and marks it as one
#                             in the making; DIR must be missing, empty or ours
#                             (holding a mark of one in the making or a STAMP of
#                             a finished one) with nothing mounted under it, else
#                             the script dies and DIR is left as it is
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

TELVARO_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/telvaro
# .telvaro-made is what the portable build's caches were marked with before,
# kept for good.
OWN_FOLDER_MARK=.telvaro-building
OWN_FOLDER_MARKS=("$OWN_FOLDER_MARK" .telvaro-made)

own_folder() {
  local dir=$1 mark ours=""
  shift
  if [ -e "$dir" ] && [ ! -d "$dir" ]; then
    die "$dir is not a folder; it is left as it is."
  fi
  if [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ]; then
    for mark in "${OWN_FOLDER_MARKS[@]}" "$@"; do
      [ -e "$dir/$mark" ] && ours=yes
    done
    [ -n "$ours" ] ||
      die "$dir holds files that Telvaro's scripts did not put there (it has no $*):" \
        "it is left as it is. Empty or remove it yourself, or name another folder."
    ! findmnt -rno TARGET | grep -qF "$dir/" || die "Something is mounted under $dir; it is left as it is."
    rm -rf --one-file-system "$dir"
  fi
  mkdir -p "$dir"
  touch "$dir/$OWN_FOLDER_MARK"
}
