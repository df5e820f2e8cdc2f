#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and
# runs each one for SECONDS (default 60). Exits non-zero on any crash, leak, timeout, memory blow-up
# or undefined behaviour; the input that shows it is kept in the build's findings/ folder.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# FUZZ_BUILD_DIR names a clang build that already has the fuzz targets configured (the test script
# shares its sanitizer build this way); by default the targets get a build of their own.
build="${FUZZ_BUILD_DIR:-build-fuzz}"
if [ -z "${FUZZ_BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPATCHSCOPE_BUILD_FUZZ=ON -DPATCHSCOPE_BUILD_TESTS=OFF -DPATCHSCOPE_BUILD_BENCH=OFF -DPATCHSCOPE_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$build"

bin="$build/bin"
seeds="$build/seeds"
rm -rf "$seeds"
"$bin/patchscope-fuzz-seeds" "$seeds"
shared=../shared
mkdir -p "$build/findings" "$build/logs"

# Extra seed folders per target: real files where we have them.
extra_seeds() {
  case "$1" in
    patch_fuzz)
      if [ -d "$shared/corpus" ]; then
        if [ "$seconds" -lt 60 ]; then
          # A short run would spend most of its time on the first pass over thousands of seeds:
          # take every 20th real file (and all damaged ones) instead.
          sample="$seeds/patch_fuzz_sample"
          mkdir -p "$sample"
          find "$shared/corpus" -maxdepth 1 -type f \( -name '*.pch2' -o -name '*.prf2' \) | sort | awk 'NR % 20 == 1' |
            while read -r file; do cp "$file" "$sample/"; done
          echo "$sample"
        else
          echo "$shared/corpus"
        fi
        [ -d "$shared/corpus/bad" ] && echo "$shared/corpus/bad"
      fi
      echo examples
      # The crafted inputs and those kept from earlier findings, without their expectations.
      regressions="$seeds/patch_fuzz_regressions"
      mkdir -p "$regressions"
      find tests/regressions -maxdepth 1 -type f \( -name '*.pch2' -o -name '*.prf2' \) -exec cp {} "$regressions/" \;
      echo "$regressions" ;;
    module_knowledge_fuzz) mkdir -p "$seeds/$1" && cp info/module_table.txt "$seeds/$1/" ;;
    param_knowledge_fuzz) mkdir -p "$seeds/$1" && cp info/param_table.txt "$seeds/$1/" ;;
    panel_table_fuzz) mkdir -p "$seeds/$1" && cp info/panel_table.txt "$seeds/$1/" ;;
    display_rules_fuzz)
      # The first byte chooses the file: even the rows, odd the tables.
      mkdir -p "$seeds/$1"
      { printf '\000'; cat info/display_table.txt; } >"$seeds/$1/rows.seed"
      { printf '\001'; cat info/display_tables.txt; } >"$seeds/$1/tables.seed" ;;
    template_fuzz)
      # The first byte of an input chooses which template it replaces.
      mkdir -p "$seeds/$1"
      i=0
      for t in t_modules t_index t_index_item t_page t_module t_input t_output t_param t_mode t_paramknowledge t_pkn_header; do
        { printf "\\$(printf '%03o' "$i")"; cat "templates/$t.html"; } >"$seeds/$1/$t.seed"
        i=$((i + 1))
      done ;;
  esac
  return 0
}

status=0
for target in "$bin"/*_fuzz; do
  name="$(basename "$target")"
  work="$build/corpus/$name"
  mkdir -p "$work" "$seeds/$name"
  mapfile -t more < <(extra_seeds "$name")
  log="$build/logs/$name.log"
  if "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=110000 \
      -artifact_prefix="$build/findings/$name-" -print_final_stats=1 \
      "$work" "$seeds/$name" "${more[@]}" >"$log" 2>&1; then
    runs="$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')"
    echo "$name: ok, ${runs:-?} runs in ${seconds}s"
  else
    echo "$name: FINDING (see $log)"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -5 || true
    status=1
  fi
done
exit "$status"
