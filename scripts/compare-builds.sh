#!/usr/bin/env bash
# Compares everything the program prints, built from another revision and from the work tree: the
# text dump in all four option combinations and by slots, JSON Lines, stats as text and JSON (each
# over a whole folder and file by file), the knowledge commands and a set of failing command lines;
# standard output, standard error and exit status alike. It runs over the corpus and over damaged
# copies of it whose CRC is right, so that the decoding of cut and garbled files is compared too.
#   scripts/compare-builds.sh [REVISION [FOLDER]]   (defaults: HEAD and ../shared/corpus)
# Exits 0 when every output is the same, 1 otherwise, naming each difference.
set -euo pipefail
cd "$(dirname "$0")/.."
revision=${1:-HEAD}
corpus=$(cd "${2:-../shared/corpus}" && pwd)
bash scripts/build.sh >/dev/null
work=$(mktemp -d)
trap 'git worktree remove --force "$work/old" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

echo "building $revision"
git worktree add --detach "$work/old" "$revision" >/dev/null 2>&1
cmake -S "$work/old" -B "$work/old/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPATCHSCOPE_BUILD_TESTS=OFF \
  -DPATCHSCOPE_BUILD_BENCH=OFF -DPATCHSCOPE_BUILD_GUI=OFF >/dev/null
cmake --build "$work/old/build" --target patchscope >/dev/null
old=$work/old/build/bin/patchscope
new=$PWD/build/bin/patchscope

build/bin/patchscope-make-damaged "$corpus" "$work/damaged"
mkdir -p "$work/empty" "$work/half" "$work/info" "$work/o" "$work/n"
cp info/module_table.txt "$work/half/"
cp info/*.txt "$work/info/"

status=0
# name, then the program's arguments; both programs run in folders of their own
run() {
  local name=$1
  shift
  (cd "$work/o" && "$old" "$@" >"$work/old.out" 2>"$work/old.err"; echo $? >"$work/old.rc") || true
  (cd "$work/n" && "$new" "$@" >"$work/new.out" 2>"$work/new.err"; echo $? >"$work/new.rc") || true
  local what=""
  cmp -s "$work/old.out" "$work/new.out" || what="standard output"
  cmp -s "$work/old.err" "$work/new.err" || what="${what:+$what, }standard error"
  cmp -s "$work/old.rc" "$work/new.rc" || what="${what:+$what, }exit status"
  if [ -z "$what" ]; then
    echo "same: $name"
  else
    status=1
    echo "DIFFERENT: $name ($what)"
    diff "$work/old.out" "$work/new.out" | head -n 6 | cut -c 1-200 | sed 's/^/    /' || true
    diff "$work/old.err" "$work/new.err" | head -n 6 | cut -c 1-200 | sed 's/^/    /' || true
  fi
}
# the same command for every file of a folder, one process each, as one output
each() {
  local name=$1 folder=$2
  shift 2
  for program in old new; do
    local binary=${!program}
    : >"$work/$program.each"
    for file in "$folder"/*.pch2 "$folder"/*.prf2; do
      "$binary" "$@" "$file" >>"$work/$program.each" 2>&1 && echo "rc 0" >>"$work/$program.each" ||
        echo "rc $?" >>"$work/$program.each"
    done
  done
  if cmp -s "$work/old.each" "$work/new.each"; then
    echo "same: $name"
  else
    status=1
    echo "DIFFERENT: $name"
    diff "$work/old.each" "$work/new.each" | head -n 6 | cut -c 1-200 | sed 's/^/    /' || true
  fi
}

for folder in "$corpus" "$work/damaged"; do
  label=$([ "$folder" = "$corpus" ] && echo corpus || echo damaged)
  for options in "" "--binary" "--knowledge" "--binary --knowledge"; do
    # shellcheck disable=SC2086
    run "$label: dump $options FOLDER" dump $options "$folder"
    # shellcheck disable=SC2086
    each "$label: dump $options FILE, file by file" "$folder" dump $options
  done
  run "$label: dump --slots --binary --knowledge FOLDER" dump --slots --binary --knowledge "$folder"
  run "$label: dump --slots FOLDER" dump --slots "$folder"
  run "$label: dump --format json FOLDER" dump --format json "$folder"
  run "$label: stats FOLDER" stats "$folder"
  run "$label: stats --format json FOLDER" stats --format json "$folder"
done

patches=("$corpus"/*.pch2)
first=${patches[0]}
# the library commands over the corpus: the sheet's files by their digest, find, duplicates, diff
# of neighbouring files
for program in old new; do
  binary=${!program}
  (cd "$work/${program:0:1}" && "$binary" sheet -o "$work/$program.sheet" "$corpus" >/dev/null 2>&1) || true
  (cd "$work/$program.sheet" && find . -type f | sort | xargs sha256sum) >"$work/$program.sheet.sums"
done
if cmp -s "$work/old.sheet.sums" "$work/new.sheet.sums"; then echo "same: sheet -o FOLDER"
else status=1; echo "DIFFERENT: sheet -o FOLDER"; diff "$work/old.sheet.sums" "$work/new.sheet.sums" | head -n 6 | sed 's/^/    /' || true; fi
run "sheet FILE" sheet "$first"
run "sheet --format svg" sheet --format svg -o "$work/svg" "$first"
run "find --module OscB" find --module OscB "$corpus"
run "find --format json" find --format json --voices 2..4 --cable-color red "$corpus"
run "find --stopped --damaged" find --stopped --damaged "$corpus" "$work/damaged"
run "duplicates" duplicates "$corpus"
run "duplicates --content" duplicates --content "$corpus" "$work/damaged"
all=("$corpus"/*.pch2 "$corpus"/*.prf2)
for ((i = 0; i + 1 < ${#all[@]}; i += 61)); do
  run "diff ${all[i]##*/} ${all[i + 1]##*/}" diff "${all[i]}" "${all[i + 1]}"
  run "diff --format json ${all[i]##*/} ${all[i + 1]##*/}" diff --format json "${all[i]}" "${all[i + 1]}"
done
run "a missing file" dump /nonexistent.pch2
run "a missing file among others" dump /nonexistent.pch2 "$first"
run "a folder without patches" dump "$work/empty"
run "/dev/null" dump /dev/null
run "no knowledge" --info-dir "$work/empty" dump "$first"
run "no knowledge, library" --info-dir "$work/empty" dump "$first" "$first"
run "no knowledge, stats" --info-dir "$work/empty" stats "$first"
run "half the knowledge" --info-dir "$work/half" dump "$first"
run "half the knowledge, JSON" --info-dir "$work/half" dump --format json "$first"
run "html without knowledge" --info-dir "$work/empty" html -o "$work/no.html"
run "html without templates" html --templates-dir "$work/empty" -o "$work/no.html"
run "html" --info-dir "$work/info" html -o "$work/yes.html"
run "export-knowledge" --info-dir "$work/info" export-knowledge
run "export-knowledge without knowledge" --info-dir "$work/empty" export-knowledge
run "--help" --help
run "--version" --version
run "an unknown command" bogus
run "no command"
exit $status
