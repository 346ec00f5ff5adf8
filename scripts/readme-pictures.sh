#!/usr/bin/env bash
# Makes the README's pictures from an offscreen run of the reference host on
# a fresh sample database: the commission window, the analytic report in the
# preview with a text found, the first page of the analytic and of the
# synthetic report, and a mirror-invoice page. Run it
# after a change to any of them and commit docs/pictures/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/build-options.sh
cmake -S . -B build $(generator build) $(cache_option) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target talmo-host talmo_reports
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
QT_QPA_PLATFORM=offscreen ./build/bin/talmo-host --batch --db "$run/db" --out "$run/out" >/dev/null
mkdir -p docs/pictures
cp "$run/out/comissoes-janela.png" docs/pictures/comissoes-janela.png
cp "$run/out/comissoes-visualizacao.png" docs/pictures/comissoes-visualizacao.png
# First pages, at a resolution that keeps each picture small yet readable.
page() { pdftoppm -png -r "$3" -f 1 -l 1 -singlefile "$run/out/$1" "docs/pictures/$2"; }
page comissoes-analitico.pdf comissoes-analitico 50
page comissoes-sintetico.pdf comissoes-sintetico 50
page espelho-varinto.pdf espelho-varinto 50
ls -l docs/pictures
