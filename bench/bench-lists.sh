#!/usr/bin/env bash
# Opening the external-command dialog and the phrase editor over lists of 100,000, 200,000 and 400,000
# lines (offscreen), against Qt's QListWidget filled with the same lines.
#   bench/bench-lists.sh <build-dir>
set -euo pipefail
build=${1:-build/bench}
bin=$build/bin/qx_lists_bench
[ -x "$bin" ] || { echo "bench-lists: $bin is missing (make bench builds it)" >&2; exit 1; }
for lines in ${LINES_LIST:-100000 200000 400000}; do
    QT_QPA_PLATFORM=offscreen "$bin" "$lines" "${RUNS:-5}"
done
