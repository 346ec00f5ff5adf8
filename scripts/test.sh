#!/usr/bin/env bash
# Builds everything and runs every test, then runs them again under
# AddressSanitizer and UndefinedBehaviorSanitizer. Each run has a throwaway
# PostgreSQL server (scripts/pg.sh): the database suites run on SQLite and
# again on the server, with the tests of the server engine itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

source scripts/build-options.sh

cmake -S . -B build $(generator build) $(cache_option) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMO_BUILD_TESTS=ON -DTALMO_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
bash scripts/pg.sh ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs"

if [ "${TALMO_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake -S . -B build-asan $(generator build-asan) $(cache_option) -DCMAKE_BUILD_TYPE=Debug -DTALMO_SANITIZE=ON -DTALMO_BUILD_TESTS=ON -DTALMO_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  bash scripts/pg.sh ctest --test-dir build-asan --no-tests=error --output-on-failure -j"$jobs"
fi
