# Sourced by the benchmark scripts.
# repeat_corpus CORPUS LIBRARY MINIMUM fills LIBRARY with copies of CORPUS (hard links, or symbolic
# links where the corpus lies on another file system), copy00, copy01 ..., until it holds at least
# MINIMUM files; it sets per_copy and copies.
repeat_corpus() {
  local corpus=$1 library=$2 minimum=$3 i copy
  per_copy=$(find "$corpus" -type f \( -iname '*.pch2' -o -iname '*.prf2' \) | wc -l)
  copies=$(((minimum + per_copy - 1) / per_copy))
  for ((i = 0; i < copies; i++)); do
    copy=$(printf '%s/copy%02d' "$library" "$i")
    cp -al "$corpus" "$copy" 2>/dev/null || { rm -rf "$copy"; cp -as "$corpus" "$copy"; }
  done
}
