#!/usr/bin/env bash
# Starts the window on a virtual X display with a corpus file dumped and saves its picture.
#   bash scripts/screenshot.sh [PATCH_FILE [PNG]]
# Defaults: ../shared/corpus/0032.pch2 and docs/images/window.png. The window runs on a settings
# file of its own in a temporary folder, so the picture shows the first-start layout and the
# settings beside the program stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
patch="${1:-../shared/corpus/0032.pch2}"
picture="${2:-docs/images/window.png}"

bash scripts/build.sh
mkdir -p "$(dirname "$picture")"
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT

xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  build/bin/patchscope-gui --settings "$settings/patchscope-gui.INI" --dump "$patch" --screenshot "$picture"
echo "Saved $picture"
