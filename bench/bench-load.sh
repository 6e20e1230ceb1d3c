#!/usr/bin/env bash
# Opening a large Shift-JIS text against the least that any reading of it does, in paired runs:
#   bench/bench-load.sh <build-dir>
# The texts: the manual-page prose of qx_editor_bench, MBS megabytes each (default "1 105 1000"), CR LF.
# Ours: `qx_editor_bench open FILE` (the editor's open road, no wrap), as it is and with the rows'
# pages left to fault in one at a time (`faulted`, the way before they were made present a stretch at a
# time). The floors: `wc -l` (the file read in blocks and its line ends counted: no fresh memory) and
# `perl -0777` counting the line ends of the file read whole into memory (fresh memory of the file's
# size, as any editor needs for its text). PAIRS pairs each (default 5; 3 for 1 GB and more), then the
# peak memory of one open against the file's size.
set -euo pipefail
build=${1:-build/bench}
here=$(dirname "$0")
editor_bin=$build/bin/qx_editor_bench
[ -x "$editor_bin" ] || { echo "bench-load: $editor_bin is missing (make bench builds it)" >&2; exit 1; }
command -v perl >/dev/null || { echo "bench-load: perl is missing" >&2; exit 1; }
data=$build/bench-data/load
mkdir -p "$data"
for mb in ${MBS:-1 105 1000}; do
    text=$data/prose-$mb.txt
    [ -s "$text" ] || "$editor_bin" generate "$text" "$mb" prose
    pairs=${PAIRS:-$([ "$mb" -ge 1000 ] && echo 3 || echo 5)}
    for how in "" faulted; do
        python3 "$here/paired-runs.py" --pairs "$pairs" "$mb MB open $how / wc -l" "$editor_bin open $text 0 $how" "wc -l $text"
        python3 "$here/paired-runs.py" --pairs "$pairs" "$mb MB open $how / perl" "$editor_bin open $text 0 $how" \
            "perl -0777 -ne 'print tr/\n//' $text"
    done
    kb=$(/usr/bin/time -f '%M' "$editor_bin" open "$text" 2>&1 >/dev/null | tail -1)
    echo "$mb MB: peak memory $((kb / 1024)) MiB, $(awk -v k="$kb" -v b="$(stat -c %s "$text")" 'BEGIN { printf "%.2f", k * 1024 / b }') x the file"
done
