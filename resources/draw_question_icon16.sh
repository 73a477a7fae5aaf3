#!/usr/bin/env bash
# Draws the exercise window's small icon: the 32 × 32 picture's pendulum and
# question mark on its pale yellow card, redrawn pixel by pixel at 16 × 16 in
# the same colours of the 16-colour palette. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

convert xpm:- PNG32:question16.png <<'XPM'
/* XPM */
static char *question16[] = {
"16 16 8 1",
"  c None",
". c #000080",
"y c #FFFF80",
"g c #808080",
"k c #000000",
"r c #FF0000",
"m c #800000",
"b c #0000FF",
" .............. ",
"..yyyyyyyyyyyy..",
".yggggggyyyyyyy.",
".yggggggyybbbyy.",
".yyyykyyybbybby.",
".yyyykyyyyyybby.",
".yyykyyyyyybbyy.",
".yyykyyyyybbyyy.",
".yyykyyyyybbyyy.",
".yyrrmyyyybbyyy.",
".yrrrrmyyyyyyyy.",
".yrrrrmyyybbyyy.",
".yyrmmyyyybbyyy.",
".yyyyyyyyyyyyyy.",
"..yyyyyyyyyyyy..",
" .............. "
};
XPM
