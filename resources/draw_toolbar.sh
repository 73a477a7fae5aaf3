#!/usr/bin/env bash
# Draws the toolbar's image strip: four 32 x 32 pictures side by side on cyan,
# the colour the toolbar shows as transparent. Needs ImageMagick.
# Antialiasing stays off so that no edge pixel blends into the cyan.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

convert -size 128x32 xc:'#00FFFF' +antialias -strokewidth 1 \
  `# 0: the pendulum: ceiling bar, dotted vertical, string, bob and the path of its swing` \
  -fill '#A0A0A0' -stroke '#000000' -draw 'rectangle 7,1 24,4' \
  -fill '#000000' -stroke none \
  -draw 'point 15,9' -draw 'point 15,12' -draw 'point 15,15' -draw 'point 15,18' \
  -draw 'point 15,21' -draw 'point 15,24' -draw 'point 15,27' \
  -fill none -stroke '#000000' -draw 'line 15,5 23,21' \
  -fill none -stroke '#C00000' -draw 'arc -9,-19 39,29 66,118' \
  -fill '#0000C0' -stroke '#000040' -draw 'circle 23,22 23,26' \
  -fill '#8080FF' -stroke none -draw 'point 22,20' -draw 'point 21,21' \
  `# 1: the exercise: a question mark on a yellow disc` \
  -fill '#FFD830' -stroke '#806000' -draw 'circle 47,16 47,30' \
  -fill '#0000A0' -stroke none -font DejaVu-Sans-Bold -pointsize 24 -draw "text 40,26 '?'" \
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
  -fill '#000000' -stroke none -draw 'point 111,27' -draw 'point 112,26' \
  -fill '#E08080' -stroke '#604000' -draw 'polygon 124,6 127,9 128,8 125,5' \
  -define png:color-type=2 PNG24:toolbar.png
