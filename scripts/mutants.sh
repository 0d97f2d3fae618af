#!/usr/bin/env bash
# Plants a standing list of faults, one at a time, in a scratch copy of the
# tree, and runs the tests that should catch each: the quick suite (the
# include check, build/ and its ctest) for every fault, and the Windows suite
# (build-win32/ under Wine) as well for a fault in Windows code. Prints each
# fault as caught, with the tests that failed, or MISSED; exits with 1 when
# one is missed or does not build, with 2 when the unchanged copy fails.
# Slow (a build and a suite per fault): not part of scripts/test.sh; see
# DEVELOPERS.md for when to run it.
# Usage: scripts/mutants.sh [PATTERN]   only the faults whose file, suite
#                                       (quick, windows) or reason holds PATTERN
# The scratch copy lives in build-mutants/ (MUTANTS_DIR to move it) and is
# kept between runs, so that a second run builds only what a fault changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pattern=${1:-}
scratch=${MUTANTS_DIR:-$root/build-mutants}
src=$scratch/src
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# A fault that makes a test hang is caught by the timeout; shorter than the
# test command's, since the suites here pass in well under it. A test catches
# a fault by failing twice in a row: a failure by chance is not a catch (the
# test command's runs tell of those).
timeout=180

# The faults: "@ FILE | quick" or "@ FILE | windows", then one or more pairs of
# a line's text as it stands ("-", matched once in the file, leading blanks
# aside) and the text that replaces it ("+"), and why it is a fault ("?").
faults() {
  cat <<'EOF'
@ tool/format/companding.cpp | quick
- p = -p - 1;
+ p = -p;
? A-law: negative values one magnitude off (-9 gives 0x54, not 0x55)
@ tool/format/companding.cpp | quick
- p = std::min(p, std::int32_t{8159}) + 33;
+ p = std::min(p, std::int32_t{8159}) + 32;
? mu-law: the bias of 33 taken as 32
@ tool/format/companding.cpp | quick
- t += 8;
+ t += 4;
? A-law: the first segment decoded off its intervals' middle
@ tool/engine/lagrange.cpp | quick
- denominator = (nodes[i] - nodes[j]) * denominator;
+ denominator = (nodes[j] - nodes[i]) * denominator;
? engine: Lagrange weights of the wrong sign for odd degrees
@ tool/engine/resample_kernel_body.h | quick
- return v >= 0x8000 ? v - 0x10000 : v;
+ return v > 0x8000 ? v - 0x10000 : v;
? engine: the 16-bit sample -32768 read as +32768
@ tool/engine/x86/x86_kernel_ops.h | quick
- return static_cast<std::int32_t>(word & 0xFFFFFF) - static_cast<std::int32_t>((word & 0x800000) << 1);
+ return static_cast<std::int32_t>(word & 0xFFFFFF) - static_cast<std::int32_t>(word & 0x800000);
? engine: negative 24-bit samples read wrong by the x86 kernels
@ tool/engine/resample_kernel_body.h | quick
- return v >= 0x800000 ? v - 0x1000000 : v;
+ return v > 0x800000 ? v - 0x1000000 : v;
? engine: the 24-bit sample -8388608 read as +8388608 by the portable kernels
@ tool/engine/resample_kernel_body.h | quick
- return static_cast<std::int32_t>(bytes[0]) - 128;
+ return static_cast<std::int32_t>(bytes[0]) - 127;
? engine: the 8-bit zero level taken as 127
@ tool/format/sample_codec.cpp | quick
- constexpr double kClamp = 0.499999;
+ constexpr double kClamp = 0.49999;
? encoding: the clamp one digit short (24-bit codes end lower)
@ tool/format/wave_header.cpp | quick
- s.outputDataLength = s.outputRiffSize - 36;
+ s.outputDataLength = s.outputRiffSize - 44;
? length rules: the output's data length 8 bytes short
@ tool/format/wave_header.cpp | quick
- const std::uint32_t wholeFrames = scaledLength - scaledLength % s.frameBytes;
+ const std::uint32_t wholeFrames = scaledLength;
? length rules: an output length that is no whole number of frames
@ tool/format/wave_header.cpp | quick
- s.progressFrames = (s.inputDataLength + 36) / s.bytesPerSample / header.channels;
+ s.progressFrames = s.inputDataLength / s.bytesPerSample / header.channels;
? length rules: progress counted from the data length, not the RIFF size
@ tool/format/sample_span.cpp | quick
- if (size != 0 && size < kBoundingSize) {
+ if (size != 0 && size < 0x7FFFF000) {
? length rules: sizes from 0x7F000000 to 0x7FFFEFFF promised again, padding the output
@ tool/format/sample_span.cpp | quick
- span.length = std::min(bound, *bytesLeft + wave.readAhead.size());
+ span.length = *bytesLeft + wave.readAhead.size();
? length rules: a file's samples read past the bound its data size sets
@ tool/format/sample_span.cpp | quick
- const std::uint64_t size = wave.ds64DataSize && h.dataSize == 0xFFFFFFFF ? *wave.ds64DataSize : h.dataSize;
+ const std::uint64_t size = h.dataSize;
? RF64: the ds64 chunk's data size ignored
@ tool/resample.cpp | quick
- console::MoveOutputLinesToError();
+ (void)0;
? standard output as the output: the console lines written into the WAV stream
@ tool/engine/resample_kernel_portable.cpp | quick
- StoreSample<Bytes>(code[h][l], out + (h * Lanes + l) * Bytes);
+ StoreSample<Bytes>(code[h][Lanes - 1 - l], out + (h * Lanes + l) * Bytes);
? portable kernels: the two lanes of a vector stored in the wrong order
@ frontend/length_factor.cpp | quick
- const double exponent = sign * (semitones + cents / 100.0);
+ const double exponent = sign * semitones + cents / 100.0;
? length factor: the cents always raise, also when lowering
@ frontend/output_lines.cpp | quick
- if (c == '\r')
+ if (c == '\t')
? job runner: carriage returns kept in the pieces
@ frontend/output_lines.cpp | quick
- pieces.push_back({collected, false});
+ if (!collected.empty()) pieces.push_back({collected, false});
? job runner: no empty piece at a chunk's end
@ frontend/progress_value.cpp | quick
- if (!negative && magnitude > kLimit)
+ if (magnitude > kLimit)
? progress reading: -2147483648 refused
@ frontend/platform/dialog_manager.cpp | quick
- if ((controls[next].row->style & WS_TABSTOP) && CanTakeFocus(controls[next]))
+ if (CanTakeFocus(controls[next]))
? dialog manager: Tab stops on controls without WS_TABSTOP
@ frontend/platform/dialog_manager.cpp | quick
- const std::size_t offset = forward ? (at + step) % size : (at + size - step) % size;
+ const std::size_t offset = forward ? (at + step) % size : (at + step) % size;
? dialog manager: the arrow keys move forward both ways
@ frontend/res/dialog_templates.cpp | quick
- {IDC_CENTS_COMBO, "セント", -1, false},
+ {IDC_CENTS_COMBO, "音程", -1, false},
? accessibility data: two lists under one name
@ frontend/res/dialog_templates.cpp | quick
- {IDC_STATUS, nullptr, -1, true},
+ {IDC_STATUS, nullptr, -1, false},
? accessibility data: the status line not told as a status
@ frontend/platform/posix/pipe.cpp | quick
- if (pipe2(ends, O_CLOEXEC) != 0)
+ if (pipe2(ends, 0) != 0)
? POSIX child: the pipe stays open across exec, in every child
@ frontend/platform/posix/child_process.cpp | quick
- sigaddset(&defaults, SIGPIPE);
+ sigaddset(&defaults, SIGUSR2);
? POSIX child: SIGPIPE left ignored in the child
@ frontend/platform/qt/dialog.cpp | quick
- if (!dialogTemplate || m_window || !QApplication::instance())
+ if (true)
? harness: no dialog opens (the display does not answer)
@ scripts/check_includes.py | quick
- if name.startswith("Q") or re.fullmatch(r"q\w*\.h", name):
+ if name.startswith("Qt") or re.fullmatch(r"q\w*\.h", name):
? include check: Qt's class headers (<QString>) let into shared files
@ frontend/platform/win32/child_process.cpp | windows
- void Enter() { AcquireSRWLockExclusive(&m_lock); }
+ void Enter() {}
- void Leave() { ReleaseSRWLockExclusive(&m_lock); }
+ void Leave() {}
- ~CreationGate() { AcquireSRWLockExclusive(&m_lock); }
+ ~CreationGate() {}
? Win32 child: no creation gate
@ frontend/platform/win32/child_process.cpp | windows
- startup.wShowWindow = SW_HIDE;
+ startup.wShowWindow = SW_SHOWNORMAL;
? Win32 child: the console window shown
@ frontend/platform/win32/dialog.cpp | windows
- if (!m_hWnd) {
+ if (true) {
? harness: no Win32 dialog opens (the display does not answer)
EOF
}

# Copies the tree as it stands (tracked and new files, no build output) into
# the copy: only the files whose text differs, each with a new time, so that
# the copy's builds compile what changed and only that.
copy_tree() {
  mkdir -p "$src"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard) | python3 -c '
import os, shutil, sys
root, copy = sys.argv[1:]
for name in sys.stdin.buffer.read().decode().split("\0"):
    source, target = os.path.join(root, name), os.path.join(copy, name)
    if not name or not os.path.isfile(source):
        continue
    with open(source, "rb") as f:
        text = f.read()
    if os.path.isfile(target):
        with open(target, "rb") as f:
            if f.read() == text:
                continue
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)
    shutil.copymode(source, target)
' "$root" "$src"
}

# In FILE, replaces the one line that reads each line of FROMS by the line of
# TOS at the same place, keeping its indentation.
plant() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
path, olds, news = sys.argv[1:]
lines = open(path, encoding="utf-8").read().split("\n")
for old, new in zip(olds.split("\n"), news.split("\n")):
    hits = [i for i, l in enumerate(lines) if l.strip() == old]
    if len(hits) != 1:
        sys.exit(f"{path}: {len(hits)} lines read '{old}'")
    line = lines[hits[0]]
    lines[hits[0]] = line[: len(line) - len(line.lstrip())] + new
open(path, "w", encoding="utf-8").write("\n".join(lines))
PY
}

# The ctest run's failed tests, one a line.
failed_tests() {
  sed -n '/The following tests FAILED:/,$p' "$1" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p'
}

# Runs the quick suite in the copy: the include check, build/, its ctest.
# Prints what failed; nothing when all passed. Status 3: no build.
quick_suite() {
  local log=$scratch/quick.log
  if ! (cd "$src" && python3 scripts/check_includes.py) > "$log" 2>&1; then
    echo "scripts/check_includes.py"
  fi
  if ! (cd "$src" && cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWERROR=ON -DWINDOWS_BUILD_DIR= &&
        cmake --build build -j "$jobs") >> "$log" 2>&1; then
    return 3
  fi
  (cd "$src/build" && ctest -j "$jobs" --timeout "$timeout" --repeat until-pass:2) > "$scratch/ctest.log" 2>&1 || true
  failed_tests "$scratch/ctest.log"
}

windows_suite() {
  local log=$scratch/windows.log
  if ! (cd "$src" && cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake" \
          -DCMAKE_BUILD_TYPE=Release -DWERROR=ON && cmake --build build-win32 -j "$jobs") > "$log" 2>&1; then
    return 3
  fi
  local display=()
  [ -n "${DISPLAY:-}" ] || display=("$src/scripts/in_xvfb.sh")
  (cd "$src" && "${display[@]}" ctest --test-dir build-win32 -j "$jobs" --timeout "$timeout" --repeat until-pass:2) \
    > "$scratch/wctest.log" 2>&1 || true
  failed_tests "$scratch/wctest.log"
}

# Reads the list into arrays.
files=() suites=() froms=() tos=() whys=()
while IFS= read -r line; do
  case "$line" in
    "@ "*) rest=${line#@ }; files+=("${rest% | *}"); suites+=("${rest##* | }")
           froms+=(""); tos+=("") ;;
    "- "*) n=$((${#files[@]} - 1)); froms[n]+=${froms[n]:+$'\n'}${line#- } ;;
    "+ "*) n=$((${#files[@]} - 1)); tos[n]+=${tos[n]:+$'\n'}${line#+ } ;;
    "? "*) whys+=("${line#? }") ;;
  esac
done < <(faults)

selected=()
for i in "${!files[@]}"; do
  [[ -z "$pattern" || "${files[$i]} ${suites[$i]} ${whys[$i]}" == *"$pattern"* ]] && selected+=("$i")
done
[ ${#selected[@]} -gt 0 ] || { echo "mutants: no fault matches '$pattern'" >&2; exit 2; }
windows=false
for i in "${selected[@]}"; do [ "${suites[$i]}" = windows ] && windows=true; done

copy_tree
echo "mutants: ${#selected[@]} faults, in $src"
# The copy as it stands must pass, or no failure below says anything.
if ! baseline=$(quick_suite) || [ -n "$baseline" ]; then
  echo "mutants: the unchanged copy fails the quick suite: ${baseline:-no build}" >&2
  exit 2
fi
if $windows && { ! baseline=$(windows_suite) || [ -n "$baseline" ]; }; then
  echo "mutants: the unchanged copy fails the Windows suite: ${baseline:-no build}" >&2
  exit 2
fi

# The planted file gets its text back however the run ends, and a newer time,
# so that the next build compiles it again.
planted=""
restore() {
  [ -n "$planted" ] || return 0
  cp "$scratch/original" "$planted"
  touch "$planted"
  planted=""
}
trap restore EXIT

missed=0
for i in "${selected[@]}"; do
  file=$src/${files[$i]}
  cp -p "$file" "$scratch/original"
  planted=$file
  plant "$file" "${froms[$i]}" "${tos[$i]}"
  status=0
  caught=$(quick_suite) || status=$?
  if [ "$status" -eq 0 ] && [ "${suites[$i]}" = windows ]; then
    more=$(windows_suite) || status=$?
    caught=$({ printf '%s\n' "$caught"; printf '%s\n' "$more" | sed 's/^./(Wine) &/'; } | sed '/^$/d')
  fi
  restore
  if [ "$status" -eq 3 ]; then
    echo "BROKEN  ${files[$i]}: ${whys[$i]} (does not build)"
    missed=$((missed + 1))
  elif [ -n "$caught" ]; then
    echo "caught  ${files[$i]}: ${whys[$i]}"
    echo "        by $(printf '%s' "$caught" | paste -sd ',' | sed 's/,/, /g')"
  else
    echo "MISSED  ${files[$i]}: ${whys[$i]}"
    missed=$((missed + 1))
  fi
done
echo "mutants: $(( ${#selected[@]} - missed )) of ${#selected[@]} caught"
[ "$missed" -eq 0 ]
