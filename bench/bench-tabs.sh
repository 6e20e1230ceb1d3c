#!/usr/bin/env bash
# Many documents opened from the command line into the main window (offscreen), then Page Down keys
# posted while the event loop runs as the program's, each timed from posting to handled and repainted.
# The reference is vim opening the same files as buffers and paging the first one (its processor time).
#   bench/bench-tabs.sh <build-dir>       (TABS: the number of documents, 300; TAB_MB: their size, 1)
set -euo pipefail
build=${1:-build/bench}
bin=$build/bin/qx_window_tabs_bench
data=$build/bench-data/tabs-${TABS:-300}x${TAB_MB:-1}
[ -x "$bin" ] || { echo "bench-tabs: $bin is missing (make bench builds it)" >&2; exit 1; }
QT_QPA_PLATFORM=offscreen "$bin" "$data" "${TABS:-300}" "${TAB_MB:-1}" 5
if command -v vim >/dev/null; then
  python3 - "$data" <<'PY'
import glob, os, subprocess, sys
files = sorted(glob.glob(os.path.join(sys.argv[1], "*.txt")))
cmd = ["vim", "-u", "NONE", "-i", "NONE", "-N", "-n", "-es"] + files + ["-c", "exe \"normal! \\<C-f>\\<C-f>\"", "-c", "qa!"]
process = subprocess.Popen(cmd)
_, _, usage = os.wait4(process.pid, 0)
print("vim, the same files as buffers, two pages down in the first: %.0f ms of processor time"
      % ((usage.ru_utime + usage.ru_stime) * 1000))
PY
fi
