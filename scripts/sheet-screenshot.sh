#!/usr/bin/env bash
# Makes the patch sheet of a corpus file and saves a picture of its top in headless Chromium.
#   bash scripts/sheet-screenshot.sh [PATCH_FILE [PNG]]
# Defaults: ../shared/corpus/0196.pch2 (66 modules, 181 cables) and docs/images/sheet.png.
set -euo pipefail
cd "$(dirname "$0")/.."
patch="${1:-../shared/corpus/0196.pch2}"
picture="${2:-docs/images/sheet.png}"

bash scripts/build.sh
mkdir -p "$(dirname "$picture")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

build/bin/patchscope sheet -o "$work/sheet.html" "$patch"
browser=(chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --user-data-dir="$work/profile" --hide-scrollbars)
[ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)  # the sandbox refuses to run as root
"${browser[@]}" --window-size=1400,1500 --screenshot="$picture" "file://$work/sheet.html" 2>/dev/null
echo "Saved $picture"
