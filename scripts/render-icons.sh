#!/usr/bin/env bash
# Renders data/moxtel.svg into the PNG sizes of data/icons (moxtel-<size>.png) with ImageMagick.
# Run after changing the drawing; the PNGs are kept in the repository so that building needs no
# SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256; do
    convert -background none data/moxtel.svg -resize "${size}x${size}" -depth 8 \
        -define png:exclude-chunks=date,time "PNG32:data/icons/moxtel-$size.png"
done
