#!/usr/bin/env bash
# Draws the toolbar's image strip: four 32 x 32 pictures side by side on cyan,
# the colour the toolbar shows as transparent, as toolbar.png; and the same
# pictures drawn at twice the resolution as toolbar@2x.png, for screens scaled
# to 1.5 or 2. Needs ImageMagick.
# Antialiasing stays off so that no edge pixel blends into the cyan.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# pixels ARRAY X,Y...: puts into ARRAY the -draw options that fill each pixel
# X,Y of the 32-pixel drawing as a square one pixel wide at any scale.
pixels() {
  local -n list=$1
  local p
  list=()
  shift
  for p in "$@"; do
    list+=(-draw "$(awk -v x="${p%,*}" -v y="${p#*,}" \
      'BEGIN { printf "rectangle %g,%g %g,%g", x - 0.5, y - 0.5, x + 0.5, y + 0.5 }')")
  done
}

# draw SCALE FILE: one drawing in 32-pixel coordinates, scaled about the pixel
# centres so that a line or a dot keeps its place at any scale.
draw() {
  local s=$1 out=$2
  local o
  o=$(awk -v s="$s" 'BEGIN { print (s - 1) / 2 }')
  local dotted shine tip
  pixels dotted 15,9 15,12 15,15 15,18 15,21 15,24 15,27
  pixels shine 22,20 21,21
  pixels tip 111,27 112,26
  convert -size $((128 * s))x$((32 * s)) xc:'#00FFFF' +antialias -affine "$s,0,0,$s,$o,$o" -strokewidth 1 \
    `# 0: the pendulum: ceiling bar, dotted vertical, string, bob and the path of its swing` \
    -fill '#A0A0A0' -stroke '#000000' -draw 'rectangle 7,1 24,4' \
    -fill '#000000' -stroke none \
    "${dotted[@]}" \
    -fill none -stroke '#000000' -draw 'line 15,5 23,21' \
    -fill none -stroke '#C00000' -draw 'arc -9,-19 39,29 66,118' \
    -fill '#0000C0' -stroke '#000040' -draw 'circle 23,22 23,26' \
    -fill '#8080FF' -stroke none "${shine[@]}" \
    `# 1: the exercise: a question mark on a yellow disc` \
    -fill '#FFD830' -stroke '#806000' -draw 'circle 47,16 47,30' \
    -fill '#0000A0' -stroke none -font DejaVu-Sans-Bold -pointsize $((24 * s)) -draw "text 40,26 '?'" \
    `# 2: the calculator: body, display with digits, keys` \
    -fill '#C8C8C8' -stroke '#000000' -draw 'roundrectangle 70,1 89,30 2,2' \
    -fill '#A8D0A0' -stroke '#404040' -draw 'rectangle 72,3 87,9' \
    -fill none -stroke '#203020' -draw 'line 80,5 80,7' -draw 'line 82,5 84,5' -draw 'line 84,5 84,7' \
    -draw 'line 84,7 82,7' -draw 'line 82,6 82,7' \
    -fill '#404040' -stroke none \
    -draw 'rectangle 72,12 75,14' -draw 'rectangle 78,12 81,14' -draw 'rectangle 84,12 87,14' \
    -draw 'rectangle 72,17 75,19' -draw 'rectangle 78,17 81,19' -draw 'rectangle 84,17 87,19' \
    -draw 'rectangle 72,22 75,24' -draw 'rectangle 78,22 81,24' -draw 'rectangle 84,22 87,24' \
    -draw 'rectangle 72,26 75,28' -draw 'rectangle 78,26 81,28' \
    -fill '#D02020' -draw 'rectangle 84,26 87,28' \
    `# 3: the notepad: ruled page with a margin and spiral rings, and a pencil` \
    -fill '#FFFFFF' -stroke '#000000' -draw 'rectangle 99,3 119,30' \
    -fill none -stroke '#6080E0' -draw 'line 101,10 117,10' -draw 'line 101,14 117,14' \
    -draw 'line 101,18 117,18' -draw 'line 101,22 117,22' -draw 'line 101,26 117,26' \
    -stroke '#E04040' -draw 'line 103,7 103,29' \
    -fill '#FFFFFF' -stroke '#404040' \
    -draw 'rectangle 102,1 103,5' -draw 'rectangle 107,1 108,5' -draw 'rectangle 112,1 113,5' \
    -draw 'rectangle 117,1 118,5' \
    -fill '#F0C000' -stroke '#604000' -draw 'polygon 124,6 127,9 116,24 113,21' \
    -fill '#F0D8B0' -stroke '#604000' -draw 'polygon 113,21 116,24 111,27' \
    -fill '#000000' -stroke none "${tip[@]}" \
    -fill '#E08080' -stroke '#604000' -draw 'polygon 124,6 127,9 128,8 125,5' \
    -define png:color-type=2 -define png:exclude-chunks=date,time "PNG24:$out"
}


draw 1 toolbar.png
draw 2 toolbar@2x.png
