#!/usr/bin/env bash
# Fuzzes vandel's header reader and sample pass for a while (libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer), starting from seed inputs
# that the project generates. Fails when an input crashes, trips a sanitizer
# breaks the pass's length promise, or when the threaded engine, run on the
# same input in small blocks, gives another output; such inputs are kept in
# build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds]     (default: 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

# The release's default clang (Debian's "clang" names it) and the runtime of
# that version, which holds libFuzzer and the sanitizers.
"$root/scripts/deps.sh" clang
clang_major=$(clang -dumpversion | cut -d . -f 1)
"$root/scripts/install_missing.sh" "libclang-rt-$clang_major-dev"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
      -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build" -j "$(nproc)" --target wave_fuzz wave_fuzz_seeds > /dev/null

seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"        # grows from run to run
findings="$build/findings"
rm -rf "$seeds" "$findings"
mkdir -p "$seeds" "$corpus" "$findings"
"$build/bin/wave_fuzz_seeds" "$seeds"

log="$build/fuzz.log"
status=0
# -close_fd_mask=1 closes standard output, where the pass writes its progress lines.
# AddressSanitizer keeps freed memory out of use to catch late uses of it, by
# default 256 MB of it, which the buffers freed after every input soon fill:
# that quarantine, not the target, made most of the peak (about 460 MB with
# it, 78 MB without). 32 MB of it still catches a use soon after the free;
# a run whose memory then grows past 384 MB fails.
export ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
"$build/bin/wave_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=384 -close_fd_mask=1 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$seeds" > "$log" 2>&1 || status=$?

found=$(find "$findings" -type f | wc -l)
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
edges=$(sed -n 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\).*/\1/p' "$log")
echo "fuzz: ${runs:-?} executions in ${seconds} s (${speed:-?}/s), ${edges:-?} edges covered, peak ${peak:-?} MB," \
     "corpus $(find "$corpus" -type f | wc -l) inputs, findings: $found"
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  tail -n 40 "$log"
  echo "fuzz: FAILED (exit $status); see $log and $findings" >&2
  exit 1
fi
