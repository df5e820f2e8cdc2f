#!/usr/bin/env bash
# Starts the window on a virtual X display with a corpus file dumped and saves its picture.
#   bash scripts/screenshot.sh [PATCH_FILE [PNG [FOLDER]]]
# Defaults: ../shared/corpus/0032.pch2 and docs/images/window.png. With FOLDER the window lists it in
# the library view, beside the file's drawing, at 1200 by 760. The window runs on a settings file of
# its own in a temporary folder, so the picture shows the first-start layout and the settings
# beside the program stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
patch="${1:-../shared/corpus/0032.pch2}"
picture="${2:-docs/images/window.png}"
folder="${3:-}"

bash scripts/build.sh
mkdir -p "$(dirname "$picture")"
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT

extra=()
screen=1024x768
if [ -n "$folder" ]; then
  printf '[defaults]\nLeft=0\nTop=0\nWidth=1200\nHeight=760\n' >"$settings/patchscope-gui.INI"
  extra=(--library "$folder" --view library)
  screen=1280x800
fi
xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24" \
  build/bin/patchscope-gui --settings "$settings/patchscope-gui.INI" --dump "$patch" "${extra[@]}" --screenshot "$picture"
echo "Saved $picture"
