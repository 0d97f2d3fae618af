#!/usr/bin/env bash
# Throughput benchmark of vandel against ffmpeg, sox and a plain block copy.
# Installs what is missing, builds build/ (Release), generates a 10- and a
# 60-minute 44.1 kHz stereo 16-bit input, runs every command 5 times with the
# commands alternated, and prints the medians of wall time, CPU time, input
# MB/s and peak memory, then the ratios the targets are stated in.
# Usage: bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=5

scripts/deps.sh ffmpeg
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target vandel bench_measure block_copy > /dev/null
bin="$root/build/bin"
work="$root/build/bench-data"
mkdir -p "$work"

# name|command, with @IN@, @OUT@ and @OUTBYTES@ replaced per input.
commands=(
  "vandel level 1|$bin/vandel @IN@ @OUT@ 1.5 -lopt 1"
  "vandel level 2|$bin/vandel @IN@ @OUT@ 1.5 -lopt 2"
  "vandel level 4|$bin/vandel @IN@ @OUT@ 1.5 -lopt 4"
  "ffmpeg aresample|ffmpeg -nostdin -v error -y -i @IN@ -af asetrate=29400,aresample=44100 @OUT@"
  "ffmpeg filter_size=0|ffmpeg -nostdin -v error -y -i @IN@ -af asetrate=29400,aresample=44100:filter_size=0:phase_shift=0 @OUT@"
  "sox speed|sox @IN@ @OUT@ speed 0.6667"
  "sox speed rate -q|sox @IN@ @OUT@ speed 0.6667 rate -q"
  "block copy|$bin/block_copy @IN@ @OUT@ @OUTBYTES@"
)

calc() { awk "BEGIN { print $* }"; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# bench MINUTES: prints the table for one input and leaves the medians in
# $work/medians-MINUTES (name|wall|cpu|kb).
bench() {
  local minutes=$1
  local input="$work/input-${minutes}min.wav"
  local output="$work/output.wav"
  if [ ! -f "$input" ]; then
    sox -n -r 44100 -c 2 -b 16 "$input" synth "$((minutes * 60))" pinknoise vol 0.5
  fi
  local inbytes outbytes
  inbytes=$(stat -c %s "$input")
  "$bin/vandel" "$input" "$output" 1.5 > /dev/null
  outbytes=$(stat -c %s "$output")
  local raw="$work/raw-${minutes}min"
  : > "$raw"
  for ((r = 1; r <= runs; r++)); do
    for entry in "${commands[@]}"; do
      local name=${entry%%|*} command=${entry#*|}
      command=${command//@IN@/$input}
      command=${command//@OUTBYTES@/$outbytes}
      command=${command//@OUT@/$output}
      # shellcheck disable=SC2086
      echo "$name|$("$bin/bench_measure" $command)" >> "$raw"
    done
  done
  rm -f "$output"

  printf '\n%d-minute input: %s, %.1f MB (median of %d runs)\n' "$minutes" "$input" \
    "$(calc "$inbytes / 1000000")" "$runs"
  printf '%-22s %9s %9s %10s %10s\n' command "wall s" "CPU s" "input MB/s" "peak MB"
  : > "$work/medians-$minutes"
  for entry in "${commands[@]}"; do
    local name=${entry%%|*}
    local wall cpu kb
    wall=$(grep -F "$name|" "$raw" | cut -d'|' -f2 | cut -d' ' -f1 | median)
    cpu=$(grep -F "$name|" "$raw" | cut -d'|' -f2 | cut -d' ' -f2 | median)
    kb=$(grep -F "$name|" "$raw" | cut -d'|' -f2 | cut -d' ' -f3 | median)
    echo "$name|$wall|$cpu|$kb" >> "$work/medians-$minutes"
    printf '%-22s %9.3f %9.3f %10.1f %10.2f\n' "$name" "$wall" "$cpu" \
      "$(calc "$inbytes / 1000000 / $wall")" "$(calc "$kb / 1024")"
  done
}

field() { grep -F "$2|" "$work/medians-$1" | cut -d'|' -f"$3"; }
ratio() { calc "$1 / $2"; }

bench 10
bench 60

echo
echo "Ratios (wall time, 10-minute input; above 1 means vandel is faster)"
l2=$(field 10 "vandel level 2" 2)
l4=$(field 10 "vandel level 4" 2)
for peer in "ffmpeg aresample" "ffmpeg filter_size=0" "sox speed" "sox speed rate -q"; do
  printf '  %-36s %6.2f\n' "$peer / vandel level 2" "$(ratio "$(field 10 "$peer" 2)" "$l2")"
done
printf '  %-36s %6.2f   (target at least 2)\n' "sox speed rate -q / vandel level 4" \
  "$(ratio "$(field 10 "sox speed rate -q" 2)" "$l4")"
printf '  %-36s %6.2f   (target at most 3)\n' "vandel level 2 / block copy" \
  "$(ratio "$l2" "$(field 10 "block copy" 2)")"
echo "Growth with length (60-minute / 10-minute; linear is 6)"
for level in 1 2 4; do
  printf '  %-36s %6.2f\n' "vandel level $level wall" \
    "$(ratio "$(field 60 "vandel level $level" 2)" "$(field 10 "vandel level $level" 2)")"
done
echo "Peak memory of vandel, 10-minute and 60-minute input (MB)"
for level in 1 2 4; do
  printf '  %-36s %6.2f %6.2f\n' "vandel level $level" \
    "$(calc "$(field 10 "vandel level $level" 4) / 1024")" \
    "$(calc "$(field 60 "vandel level $level" 4) / 1024")"
done
