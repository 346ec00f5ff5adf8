#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from
# its seeds and its stored regression inputs. An input that breaks a target is
# copied to tests/data/fuzz/<target>/, where the regression test replays it:
# commit it with the fix.
#
#   bash scripts/fuzz.sh [target...]      default: every target
#   TALMO_FUZZ_SECONDS=600 bash scripts/fuzz.sh sql
#
# TALMO_FUZZ_SECONDS: seconds per target (default 15). The inputs a run finds
# interesting stay in build-fuzz/corpus/<target>/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/build-options.sh
seconds="${TALMO_FUZZ_SECONDS:-15}"
build=build-fuzz

cmake -S . -B "$build" $(generator "$build") $(cache_option) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTALMO_FUZZ=ON -DTALMO_BUILD_TESTS=OFF -DTALMO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=(sql mask_format text_utils escp)
fi

# A small quarantine: the default 256 MB makes every allocation fault in a
# fresh page, which halves the executions a run gets through.
export ASAN_OPTIONS="detect_leaks=1:detect_odr_violation=0:quarantine_size_mb=32"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
if command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-14)"
fi

passed=0
failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  regressions="tests/data/fuzz/$target"
  mkdir -p "$corpus" "$artifacts"
  inputs=("$corpus" "fuzz/corpus/$target")
  [ -d "$regressions" ] && inputs+=("$regressions")
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096
           -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  echo "== fuzz_$target for ${seconds}s"
  if "$build/bin/fuzz_$target" "${options[@]}" "${inputs[@]}" 2>"$build/fuzz_$target.log"; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$build/fuzz_$target.log" || true
    passed=$((passed + 1))
  else
    tail -n 60 "$build/fuzz_$target.log"
    mkdir -p "$regressions"
    for crash in "$artifacts"/*; do
      [ -f "$crash" ] || continue
      cp "$crash" "$regressions/"
      echo "kept $regressions/$(basename "$crash")"
    done
    failed=$((failed + 1))
  fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
