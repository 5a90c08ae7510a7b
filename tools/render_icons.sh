#!/usr/bin/env bash
# Renders the program's icon packaging/icons/tavimo.svg to the PNG sizes of the hicolor theme
# (packaging/icons/NxN/tavimo.png) and to the window icon built into the program
# (packaging/tavimo.png, 32 x 32), and that icon's pixels as the program holds them
# (packaging/tavimo.rgba, straight RGBA). Run it after a change of the SVG, and commit what it
# writes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup librsvg2-bin imagemagick
svg=packaging/icons/tavimo.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "packaging/icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --output "packaging/icons/${size}x${size}/tavimo.png" "$svg"
done
cp packaging/icons/32x32/tavimo.png packaging/tavimo.png
convert packaging/tavimo.png -depth 8 rgba:packaging/tavimo.rgba
