#!/usr/bin/env bash
# Renders the drawings kept as SVG into the pictures the program and the
# package carry: the About picture at 1x and 2x, and the program's icon at the
# sizes of the desktop's icon theme (the 16-pixel one from its own drawing on
# the 16-pixel grid). Run it after changing an SVG and commit what it writes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source ../scripts/lib/packages.sh
ensure_packages librsvg2-bin imagemagick

# render SVG SIZE OUT [opaque]: an opaque picture is saved as 24-bit colour.
render() {
  local svg=$1 size=$2 out=$3
  rsvg-convert -w "${size%x*}" -h "${size#*x}" "$svg" -o "$out.tmp.png"
  if [ "${4:-}" = opaque ]; then
    convert "$out.tmp.png" -background white -alpha remove -alpha off \
      -define png:color-type=2 -define png:exclude-chunks=date,time "PNG24:$out"
  else
    convert "$out.tmp.png" -define png:exclude-chunks=date,time "PNG32:$out"
  fi
  rm -f "$out.tmp.png"
}

render about_pendulum.svg 132x185 about_pendulum.png opaque
render about_pendulum.svg 264x370 about_pendulum@2x.png opaque

for size in 16 32 48 64 128 256; do
  mkdir -p "icons/hicolor/${size}x${size}/apps"
  svg=icons/telvaro.svg
  [ "$size" -eq 16 ] && svg=icons/telvaro-16.svg
  render "$svg" "${size}x${size}" "icons/hicolor/${size}x${size}/apps/telvaro.png"
done
