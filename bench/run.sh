#!/usr/bin/env bash
# Throughput benchmark of vandel against ffmpeg's fastest resampler, sox
# `rate -q` and a plain block copy. Installs what is missing, builds build/
# (Release), generates 44.1 kHz inputs in build/bench-data, and for every row
# (a 10-minute input in one format, at one factor) runs each command 5 times
# with the commands alternated, each after a sync. Prints the medians of wall
# time, CPU time, input MB/s and peak memory, the ratios against their
# targets, vandel's peak memory on a 1- and a 60-minute input, its wall
# times on one core, and, where the Windows build and Wine are present,
# vandel.exe under Wine against vandel.
# Usage: bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=5

scripts/deps.sh ffmpeg
scripts/build.sh vandel bench_measure block_copy > /dev/null
bin="$root/build/bin"
work="$root/build/bench-data"
mkdir -p "$work"

calc() { awk "BEGIN { print $* }"; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# input CHANNELS BITS MINUTES: the path of a pink-noise input, made once.
input() {
  local path="$work/input-$1ch-$2bit-$3min.wav"
  [ -f "$path" ] || sox -n -r 44100 -c "$1" -b "$2" "$path" synth "$(($3 * 60))" pinknoise vol 0.5
  echo "$path"
}

# name|command, with @IN@, @OUT@, @FACTOR@, @RATE@ (44100 / factor), @SPEED@
# (1 / factor), @CODEC@ and @OUTBYTES@ replaced per row.
commands=(
  "vandel level 2|$bin/vandel @IN@ @OUT@ @FACTOR@ -lopt 2"
  "vandel level 4|$bin/vandel @IN@ @OUT@ @FACTOR@ -lopt 4"
  "ffmpeg filter_size=0|ffmpeg -nostdin -v error -y -i @IN@ -af asetrate=@RATE@,aresample=44100:filter_size=0:phase_shift=0 -c:a @CODEC@ @OUT@"
  "sox rate -q|sox @IN@ @OUT@ speed @SPEED@ rate -q"
  "block copy|$bin/block_copy @IN@ @OUT@ @OUTBYTES@"
)

# row CHANNELS BITS FACTOR: times every command on the 10-minute input and
# prints its line of the table and its ratios.
summary=()
row() {
  local channels=$1 bits=$2 factor=$3
  local in out="$work/output.wav" label="$1 ch $2-bit, factor $3"
  in=$(input "$channels" "$bits" 10)
  "$bin/vandel" "$in" "$out" "$factor" > /dev/null
  local inbytes outbytes
  inbytes=$(stat -c %s "$in")
  outbytes=$(stat -c %s "$out")
  local raw="$work/raw"
  : > "$raw"
  for ((r = 1; r <= runs; r++)); do
    for entry in "${commands[@]}"; do
      local name=${entry%%|*} command=${entry#*|}
      command=${command//@IN@/$in}
      command=${command//@OUT@/$out}
      command=${command//@FACTOR@/$factor}
      command=${command//@RATE@/$(calc "44100 / $factor")}
      command=${command//@SPEED@/$(awk "BEGIN { printf \"%.6f\", 1 / $factor }")}
      command=${command//@CODEC@/pcm_s${bits}le}
      command=${command//@OUTBYTES@/$outbytes}
      # Each command starts with no output file and no dirty pages left by
      # the one before, whose write-back would otherwise fall on it.
      rm -f "$out"
      sync
      # shellcheck disable=SC2086
      echo "$name|$("$bin/bench_measure" $command)" >> "$raw"
    done
  done
  rm -f "$out"

  printf '\n%s: %.1f MB in, %.1f MB out (median of %d runs)\n' "$label" \
    "$(calc "$inbytes / 1000000")" "$(calc "$outbytes / 1000000")" "$runs"
  printf '  %-22s %8s %8s %11s %8s\n' command "wall s" "CPU s" "input MB/s" "peak MB"
  declare -A wall
  for entry in "${commands[@]}"; do
    local name=${entry%%|*} cpu kb
    wall[$name]=$(grep -F "$name|" "$raw" | cut -d'|' -f2 | cut -d' ' -f1 | median)
    cpu=$(grep -F "$name|" "$raw" | cut -d'|' -f2 | cut -d' ' -f2 | median)
    kb=$(grep -F "$name|" "$raw" | cut -d'|' -f2 | cut -d' ' -f3 | median)
    printf '  %-22s %8.3f %8.3f %11.1f %8.2f\n' "$name" "${wall[$name]}" "$cpu" \
      "$(calc "$inbytes / 1000000 / ${wall[$name]}")" "$(calc "$kb / 1024")"
  done
  # The copy writes as many bytes as vandel; above factor 1.5 its ratios
  # may grow with the output.
  local growth
  growth=$(awk "BEGIN { g = ($factor > 1.5) ? $factor / 1.5 : 1; print g }")
  local l2=${wall[vandel level 2]} l4=${wall[vandel level 4]} copy=${wall[block copy]}
  ratio "$label" "level 2 / ffmpeg filter_size=0" "$l2" "${wall[ffmpeg filter_size=0]}" 0.5
  ratio "$label" "level 4 / sox rate -q" "$l4" "${wall[sox rate -q]}" 0.25
  ratio "$label" "level 2 / block copy" "$l2" "$copy" "$(calc "1.6 * $growth")"
  ratio "$label" "level 4 / block copy" "$l4" "$copy" "$(calc "2 * $growth")"
}

# ratio LABEL NAME A B TARGET: A / B against "at most TARGET".
ratio() {
  local value verdict
  value=$(calc "$3 / $4")
  verdict=$(awk "BEGIN { v = ($value <= $5) ? \"met\" : \"MISSED\"; print v }")
  printf '  %-32s %6.3f   at most %5.3f  %s\n' "$2" "$value" "$5" "$verdict"
  summary+=("$(printf '%-28s %-32s %6.3f  at most %5.3f  %s' "$1" "$2" "$value" "$5" "$verdict")")
}

# The rows: channels, bits and length factor of each 10-minute input.
rows=("2 16 1.5" "2 24 1.5" "1 16 1.5" "2 16 0.5" "2 16 4.0")

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for shape in "${rows[@]}"; do
  # shellcheck disable=SC2086
  row $shape
done

echo
echo "Peak memory of vandel at factor 1.5, stereo 16-bit (MB)"
printf '  %-16s %8s %8s\n' "" "1 min" "60 min"
for level in 2 4; do
  kb=()
  for minutes in 1 60; do
    kb+=("$("$bin/bench_measure" "$bin/vandel" "$(input 2 16 "$minutes")" "$work/output.wav" 1.5 -lopt "$level" | cut -d' ' -f3)")
  done
  printf '  %-16s %8.2f %8.2f   under 8\n' "level $level" "$(calc "${kb[0]} / 1024")" "$(calc "${kb[1]} / 1024")"
done

# One core, as on a machine that has no more: taskset limits vandel to the
# first core it may use, and its threads follow.
echo
echo "vandel on one core (taskset), wall s, median of $runs"
core=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')
printf '  %-28s %8s %8s\n' "" "level 2" "level 4"
for shape in "${rows[@]}"; do
  read -r channels bits factor <<< "$shape"
  in=$(input "$channels" "$bits" 10)
  line=$(printf '  %-28s' "$channels ch $bits-bit, factor $factor")
  for level in 2 4; do
    seconds=$(for ((r = 1; r <= runs; r++)); do
      rm -f "$work/output.wav"
      sync
      taskset -c "$core" "$bin/bench_measure" "$bin/vandel" "$in" "$work/output.wav" "$factor" -lopt "$level" | cut -d' ' -f1
    done | median)
    line+=$(printf ' %8.3f' "$seconds")
  done
  echo "$line"
done
rm -f "$work/output.wav"

# vandel.exe under Wine against vandel, when both are there: the Windows
# build (scripts/windows.sh) in build-win32/ and wine. Wine's own start, timed
# as vandel.exe printing its usage, is taken off; its server is kept running
# (for 30 s after the last run) so that no run starts it.
exe="$root/build-win32/bin/vandel.exe"
if command -v wine > /dev/null && [ -f "$exe" ]; then
  export WINEPREFIX="$root/build-win32/wine-prefix" WINEDEBUG=-all LC_ALL=C.UTF-8
  cmake/wine-run.sh "$WINEPREFIX" "$exe" 2> /dev/null || true  # makes the prefix on first use
  wineserver -p30 2> /dev/null || true                           # unless one is running already
  echo
  echo "vandel.exe under Wine against vandel, wall s, median of $runs (Wine's start taken off)"
  printf '  %-36s %8s %8s %12s %6s\n' "" "vandel" "Wine" "vandel.exe" "ratio"
  for shape in "2 16 1.5 2" "2 16 1.5 4" "2 24 1.5 2" "1 16 0.5 2"; do
    read -r channels bits factor level <<< "$shape"
    in=$(input "$channels" "$bits" 10)
    raw="$work/raw"
    : > "$raw"
    for ((r = 1; r <= runs; r++)); do
      rm -f "$work/output.wav"
      sync
      echo "start $("$bin/bench_measure" wine "$exe" | cut -d' ' -f1)" >> "$raw"
      for program in "$bin/vandel" "$exe"; do
        rm -f "$work/output.wav"
        sync
        launcher=()
        [ "$program" = "$exe" ] && launcher=(wine)
        echo "$program $("$bin/bench_measure" "${launcher[@]}" "$program" "$in" "$work/output.wav" "$factor" -lopt "$level" |
          cut -d' ' -f1)" >> "$raw"
      done
    done
    linux=$(grep -F "$bin/vandel " "$raw" | cut -d' ' -f2 | median)
    start=$(grep '^start ' "$raw" | cut -d' ' -f2 | median)
    windows=$(calc "$(grep -F "$exe " "$raw" | cut -d' ' -f2 | median) - $start")
    label="$channels ch $bits-bit, factor $factor, level $level"
    printf '  %-36s %8.3f %8.3f %12.3f %6.2f\n' "$label" "$linux" "$start" "$windows" "$(calc "$windows / $linux")"
    ratio "$label" "vandel.exe (Wine) / vandel" "$windows" "$linux" 1.5 > /dev/null
  done
  rm -f "$work/output.wav"
fi

echo
echo "Ratios (wall time) against their targets"
printf '%s\n' "${summary[@]}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
