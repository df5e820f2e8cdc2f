#!/usr/bin/env bash
# Installs what is missing, builds, and prints the info dump of the bundled example patch.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
exec build/bin/patchscope dump examples/example.pch2
