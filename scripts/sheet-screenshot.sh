#!/usr/bin/env bash
# Makes the patch sheet of a corpus file and saves a picture of its top in headless Chromium: the
# header, the Controls section and the start of the drawing.
#   bash scripts/sheet-screenshot.sh [PATCH_FILE [PNG [HEIGHT]]]
# Defaults: ../shared/corpus/2713.pch2 (29 modules, knobs on four pages, six morph groups in use),
# docs/images/sheet.png and 2100 pixels, as far down as the drawing's first modules.
set -euo pipefail
cd "$(dirname "$0")/.."
patch="${1:-../shared/corpus/2713.pch2}"
picture="${2:-docs/images/sheet.png}"
height="${3:-2100}"

bash scripts/build.sh
mkdir -p "$(dirname "$picture")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

build/bin/patchscope sheet -o "$work/sheet.html" "$patch"
browser=(chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --user-data-dir="$work/profile" --hide-scrollbars)
[ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)  # the sandbox refuses to run as root
"${browser[@]}" --window-size="1400,$height" --screenshot="$picture" "file://$work/sheet.html" 2>/dev/null
echo "Saved $picture"
