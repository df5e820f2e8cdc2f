#!/usr/bin/env bash
# The window's benchmark on a library of at least 45,000 files (the corpus repeated by hard links),
# pinned to one core, so that the listing's thread and the window share it.
# Usage: bench/window_bench.sh [build dir] [corpus dir] [minimum files]
set -euo pipefail

build=${1:-build}
corpus=${2:-../shared/corpus}
minimum=${3:-45000}
program="$build/bin/patchscope-window-bench"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
[ -d "$corpus" ] || { echo "no corpus at $corpus" >&2; exit 1; }
corpus=$(cd "$corpus" && pwd)

library=$(mktemp -d "${TMPDIR:-/tmp}/patchscope-window-bench-XXXXXX")
trap 'rm -rf "$library"' EXIT
# shellcheck source=bench/repeat_corpus.sh
source "$(dirname "$0")/repeat_corpus.sh"
repeat_corpus "$corpus" "$library" "$minimum"
# The file system cache holds the library after one pass: the batch program's, where it is built,
# else cat's (one glob of the whole library would exceed the limit of a command line).
if [ -x "$build/bin/patchscope" ]; then
  "$build/bin/patchscope" stats "$library" >/dev/null 2>&1 || true
else
  find -L "$library" -type f \( -iname '*.pch2' -o -iname '*.prf2' \) -exec cat {} + >/dev/null 2>&1 || true
fi

pin=()
command -v taskset >/dev/null && pin=(taskset -c "${BENCH_CPU:-0}")
"${pin[@]}" "$program" "$library" "$corpus/0032.pch2"
