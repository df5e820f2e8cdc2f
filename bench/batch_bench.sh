#!/usr/bin/env bash
# Whole-process batch benchmark: the corpus repeated into a temporary library of at least 45,000
# files (hard links, or symbolic links where the corpus lies on another file system), then
#   stats, dump (text) and dump --format json over the whole library, each once, pinned to one core;
#   peak memory of stats over one copy and over all copies (it must not grow with the files);
#   a loop starting one process per file over a sample, for the ratio against the batch;
#   sheet -o FOLDER over one copy and over three (its pages take some 350 MB a copy), the folder
#   emptied before every run;
#   then the same runs on 1, 2, 4, 8 and all cores (-j), not pinned: files per second, the speed-up
#   over one job and the peak memory.
# Each batch run is repeated (BENCH_RUNS, default 3) and the fastest counts, since other work on the
# machine only ever slows a run down; BENCH_CPU chooses the core (default 0). The pages go below
# BENCH_SHEET_DIR (default TMPDIR or /tmp): the new pages are flushed to the disk with one sync at the
# end of the run, and creating thousands of files right after the last run's were deleted costs the
# file system dearly, so the figure follows the disk; /dev/shm shows the program's own speed. With
# BENCH_BASELINE=PROGRAM (an older build) the one-job sheet runs of both alternate, BENCH_RUNS times,
# so that the two are compared in the same minutes.
# Usage: bench/batch_bench.sh [build dir] [corpus dir] [minimum files]
set -euo pipefail

build=${1:-build}
corpus=${2:-../shared/corpus}
minimum=${3:-45000}
program="$build/bin/patchscope"
sample=500

[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
[ -d "$corpus" ] || { echo "no corpus at $corpus" >&2; exit 1; }
corpus=$(cd "$corpus" && pwd)

library=$(mktemp -d "${TMPDIR:-/tmp}/patchscope-batch-bench-XXXXXX")
trap 'rm -rf "$library"' EXIT

# shellcheck source=bench/repeat_corpus.sh
source "$(dirname "$0")/repeat_corpus.sh"
repeat_corpus "$corpus" "$library" "$minimum"
files=$((per_copy * copies))
echo "library: $files files ($copies copies of $per_copy) in $library"

runs=${BENCH_RUNS:-3}
pin=()
command -v taskset >/dev/null && pin=(taskset -c "${BENCH_CPU:-0}")

# Runs the program; prints "seconds peak-kilobytes", the fastest run and the largest peak. Failed
# files are expected (the corpus has damaged ones), so exit status 1 is accepted.
#   measure [--empty FOLDER] ARGUMENTS...
# With --empty, FOLDER is removed before every run, so that each starts as a user's first run does,
# and after the last.
measure() {
  local report best="" peak=0 seconds kilobytes empty=""
  if [ "${1:-}" = --empty ]; then
    empty=$2
    shift 2
  fi
  report=$(mktemp)
  for ((run = 0; run < runs; run++)); do
    [ -n "$empty" ] && rm -rf "$empty"
    /usr/bin/time -f '%e %M' -o "$report" "${pin[@]}" "$program" "$@" >/dev/null 2>&1 || true
    read -r seconds kilobytes < <(tail -n 1 "$report")
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    [ "$kilobytes" -gt "$peak" ] && peak=$kilobytes
  done
  rm -f "$report"
  [ -n "$empty" ] && rm -rf "$empty"
  echo "$best $peak"
}

rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }'; }

# The file system cache holds the library after one pass.
"$program" stats "$library" >/dev/null 2>&1 || true

read -r stats_s stats_kb < <(measure stats -j 1 "$library")
read -r text_s text_kb < <(measure dump -j 1 "$library")
read -r json_s json_kb < <(measure dump -j 1 --format json "$library")
read -r one_s one_kb < <(measure stats -j 1 "$library/copy00")
read -r find_s find_kb < <(measure find -j 1 --module OscB "$library")
read -r dup_s dup_kb < <(measure duplicates -j 1 "$library")
read -r content_s content_kb < <(measure duplicates -j 1 --content "$library")

sheets=$(mktemp -d "${BENCH_SHEET_DIR:-${TMPDIR:-/tmp}}/patchscope-sheet-bench-XXXXXX")
trap 'rm -rf "$library" "$sheets"' EXIT
pages="$sheets/out"
read -r sheet_s sheet_kb < <(measure --empty "$pages" sheet -o "$pages" -j 1 "$library/copy00")
three=("$library/copy00")
[ -d "$library/copy02" ] && three=("$library/copy00" "$library/copy01" "$library/copy02")
read -r sheet3_s sheet3_kb < <(measure --empty "$pages" sheet -o "$pages" -j 1 "${three[@]}")

if [ -n "${BENCH_BASELINE:-}" ]; then
  baseline_s="" current_s=""
  own=$program own_runs=$runs runs=1
  for ((round = 0; round < own_runs; round++)); do
    for program in "$BENCH_BASELINE" "$own"; do
      read -r seconds kilobytes < <(measure --empty "$pages" sheet -o "$pages" -j 1 "$library/copy00")
      if [ "$program" = "$own" ]; then best=$current_s; else best=$baseline_s; fi
      if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
      if [ "$program" = "$own" ]; then current_s=$best; else baseline_s=$best; fi
    done
  done
  program=$own runs=$own_runs
fi

loop_files=$(find "$library/copy00" -type f -iname '*.pch2' | sort | awk -v n="$sample" 'NR <= n')
loop_count=$(printf '%s\n' "$loop_files" | wc -l)
start=$(date +%s.%N)
while IFS= read -r file; do
  "${pin[@]}" "$program" dump "$file" >/dev/null 2>&1 || true
done <<<"$loop_files"
end=$(date +%s.%N)
loop_s=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')

stats_rate=$(rate "$files" "$stats_s")
text_rate=$(rate "$files" "$text_s")
json_rate=$(rate "$files" "$json_s")
loop_rate=$(rate "$loop_count" "$loop_s")

printf '\n%-34s %10s %12s %12s\n' "run" "seconds" "files/s" "peak RSS MB"
printf '%-34s %10s %12s %12.1f\n' "stats ($files files)" "$stats_s" "$stats_rate" "$(awk -v k="$stats_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "dump text ($files files)" "$text_s" "$text_rate" "$(awk -v k="$text_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "dump json ($files files)" "$json_s" "$json_rate" "$(awk -v k="$json_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "stats ($per_copy files, one copy)" "$one_s" "$(rate "$per_copy" "$one_s")" "$(awk -v k="$one_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "find --module OscB ($files files)" "$find_s" "$(rate "$files" "$find_s")" "$(awk -v k="$find_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "duplicates ($files files)" "$dup_s" "$(rate "$files" "$dup_s")" "$(awk -v k="$dup_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "duplicates --content ($files)" "$content_s" "$(rate "$files" "$content_s")" "$(awk -v k="$content_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "sheet ($per_copy files, one copy)" "$sheet_s" "$(rate "$per_copy" "$sheet_s")" "$(awk -v k="$sheet_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s %12.1f\n' "sheet ($((per_copy * ${#three[@]})) files)" "$sheet3_s" "$(rate $((per_copy * ${#three[@]})) "$sheet3_s")" "$(awk -v k="$sheet3_kb" 'BEGIN{print k/1024}')"
printf '%-34s %10s %12s\n' "one process per file ($loop_count)" "$loop_s" "$loop_rate"
if [ -n "${BENCH_BASELINE:-}" ]; then
  printf '%-34s %10s %12s\n' "sheet, baseline ($per_copy files)" "$baseline_s" "$(rate "$per_copy" "$baseline_s")"
  printf '%-34s %10s %12s\n' "sheet, this build ($per_copy files)" "$current_s" "$(rate "$per_copy" "$current_s")"
fi
echo
awk -v j="$json_s" -v t="$text_s" -v tr="$text_rate" -v sr="$stats_rate" -v lr="$loop_rate" 'BEGIN {
  printf "json time / text time:              %.2f (target at most 2)\n", (t > 0 ? j / t : 0)
  printf "batch text / one process per file:  %.1f times the files per second\n", (lr > 0 ? tr / lr : 0)
  printf "batch stats / one process per file: %.1f times the files per second\n", (lr > 0 ? sr / lr : 0)
}'
echo "targets: stats >= 30000 files/s, dump text >= 10000 files/s, sheet >= 1000 files/s, find and duplicates >= 20000 files/s, peak RSS < 50 MB and flat in the files"

# On several jobs, not pinned: each count against one job in the same conditions.
pin=()
cores=$(nproc)
counts=(1 2 4 8)
[[ " ${counts[*]} " == *" $cores "* ]] || counts+=("$cores")
sheet_files=$((per_copy * ${#three[@]}))
mb() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
echo
echo "on several jobs ($cores cores): files per second, the speed-up over one job, peak RSS MB"
printf '%-5s %-24s %-24s %-24s %-24s\n' jobs "stats" "dump text" "dump json" "sheet ($sheet_files files)"
declare -A speedup memory
for jobs in "${counts[@]}"; do
  row=$(printf '%-5s' "$jobs")
  for run in stats text json sheet; do
    case $run in
      stats) read -r seconds kilobytes < <(measure stats -j "$jobs" "$library"); n=$files ;;
      text) read -r seconds kilobytes < <(measure dump -j "$jobs" "$library"); n=$files ;;
      json) read -r seconds kilobytes < <(measure dump -j "$jobs" --format json "$library"); n=$files ;;
      sheet) read -r seconds kilobytes < <(measure --empty "$pages" sheet -o "$pages" -j "$jobs" "${three[@]}"); n=$sheet_files ;;
    esac
    [ "$jobs" = 1 ] && declare "one_$run=$seconds"
    one="one_$run"
    times=$(awk -v a="${!one}" -v b="$seconds" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
    speedup[$run,$jobs]=$times
    memory[$run,$jobs]=$(mb "$kilobytes")
    row+=$(printf ' %-24s' "$(rate "$n" "$seconds") (${times}x) $(mb "$kilobytes") MB")
  done
  echo "$row"
done
if [[ " ${counts[*]} " == *" 8 "* ]]; then
  check() { awk -v v="$2" -v t="$3" -v what="$1" -v op="$4" 'BEGIN {
    ok = op == "min" ? v >= t : v < t
    printf "%-38s %6s (target %s %s) %s\n", what, v, (op == "min" ? "at least" : "under"), t, (ok ? "met" : "NOT MET") }'; }
  echo
  check "dump json on 8 jobs, speed-up:" "${speedup[json,8]}" 5 min
  check "sheet on 8 jobs, speed-up:" "${speedup[sheet,8]}" 5 min
  check "dump text on 8 jobs, speed-up:" "${speedup[text,8]}" 3 min
  for run in stats text json sheet; do check "$run on 8 jobs, peak RSS MB:" "${memory[$run,8]}" 100 max; done
fi
