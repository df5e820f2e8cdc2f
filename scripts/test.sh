#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the test suite in a normal build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, the tests of library runs on several
# jobs in a build with ThreadSanitizer, a short run of every fuzz target, and the Debian package
# built and checked with lintian.
#   scripts/test.sh            everything
#   FUZZ_SECONDS=60 scripts/test.sh   longer fuzz runs
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

echo "== build and test"
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer (clang; the fuzz targets share this build)"
# -O1 with line tables only: quick to build, quick enough to run, readable stack traces.
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DPATCHSCOPE_SANITIZE=ON -DPATCHSCOPE_BUILD_FUZZ=ON -DPATCHSCOPE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== the library runs on several jobs with ThreadSanitizer (clang; only what those tests need)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DPATCHSCOPE_SANITIZE_THREAD=ON -DPATCHSCOPE_BUILD_GUI=OFF -DPATCHSCOPE_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan --target test_app test_cli test_report patchscope
# The tests of the command line run the sanitized program too; a report fails them. The corpus
# itself is left to the builds above: under the sanitizer it takes minutes.
no_aslr=()
setarch "$(uname -m)" -R true 2>/dev/null && no_aslr=(setarch "$(uname -m)" -R)
# oneTBB's library is not built with the sanitizer: its own accesses are left out (see the file).
TSAN_OPTIONS=halt_on_error=1:exitcode=66:suppressions="$PWD/scripts/tsan-suppressions.txt" "${no_aslr[@]}" ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
  -R 'Jobs|^(Output|BatchLibrary|StatsLibrary|SheetCommand)\.' -E 'Corpus'

echo "== fuzz targets, ${FUZZ_SECONDS:-20} s each"
FUZZ_BUILD_DIR=build-asan bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

echo "== the Debian package"
bash scripts/package.sh
