#!/usr/bin/env bash
# Builds the plug-in and the reference host, then runs the host on the sample
# database. Without a display it runs offscreen and writes its results to out/.
#
#   bash scripts/run-host.sh [host options]                    SQLite, out/sample-db
#   bash scripts/run-host.sh --engine postgres [host options]  a throwaway PostgreSQL
#                                                              server (scripts/pg.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/build-options.sh
cmake -S . -B build $(generator build) $(cache_option) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMO_BUILD_TESTS=OFF -DTALMO_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target talmo-host talmo_reports
postgres=0
for arg in "$@"; do
  [ "$arg" = "postgres" ] && [ "${previous:-}" = "--engine" ] && postgres=1
  [ "$arg" = "--engine=postgres" ] && postgres=1
  previous="$arg"
done
if [ "$postgres" = 1 ]; then
  exec bash scripts/pg.sh ./build/bin/talmo-host --out out "$@"
fi
exec ./build/bin/talmo-host --db out/sample-db --out out "$@"
