#!/usr/bin/env bash
# Renders the program's hicolor PNG icons from its scalable drawing, at every
# size a desktop asks for. Run after changing the drawing and commit the
# PNGs with it; the build uses them as they are.
set -euo pipefail
cd "$(dirname "$0")/../app/icons/hicolor"
command -v rsvg-convert >/dev/null || apt-get install -y -qq --no-install-recommends librsvg2-bin
svg=scalable/apps/fr.dazudozuv.Dazudozuv.svg
for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "${size}x${size}/apps/fr.dazudozuv.Dazudozuv.png" "$svg"
  echo "${size}x${size}/apps/fr.dazudozuv.Dazudozuv.png"
done
