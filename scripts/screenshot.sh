#!/usr/bin/env bash
# Starts the window on a virtual X display with a corpus file dumped and saves its picture.
#   bash scripts/screenshot.sh [PATCH_FILE [PNG [FOLDER [VIEW]]]]
# Defaults: ../shared/corpus/0032.pch2 and docs/images/window.png, the report at the design size.
# With FOLDER the window lists it in the library view, beside the file's drawing; VIEW (report,
# drawing or library) shows that view instead (an empty FOLDER lists none). Either takes the picture
# at 1200 by 760. The window runs on a settings file of its own in a temporary folder, so the
# picture shows the first-start layout and the settings beside the program stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
patch="${1:-../shared/corpus/0032.pch2}"
picture="${2:-docs/images/window.png}"
folder="${3:-}"
view="${4:-}"

bash scripts/build.sh
mkdir -p "$(dirname "$picture")"
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT

extra=()
screen=1024x768
[ -n "$folder" ] && extra=(--library "$folder") && view="${view:-library}"
if [ -n "$view" ]; then
  printf '[defaults]\nLeft=0\nTop=0\nWidth=1200\nHeight=760\n' >"$settings/patchscope-gui.INI"
  extra+=(--view "$view")
  screen=1280x800
fi
xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24" \
  build/bin/patchscope-gui --settings "$settings/patchscope-gui.INI" --dump "$patch" "${extra[@]}" --screenshot "$picture"
echo "Saved $picture"
