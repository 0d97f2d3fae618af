#!/usr/bin/env python3
"""Checks the system seams of frontend/ and tool/ by their #include lines.

- Qt, POSIX and Windows headers are included only inside their backends:
  frontend/platform/qt/ (Qt), frontend/platform/posix/ (POSIX),
  frontend/platform/win32/ and frontend/res/win32/ (Windows), and in tool/system/:
  system_posix.cpp (POSIX), system_win32.cpp and thread_sync_win32.cpp
  (Windows). frontend/platform/std/ and every other file include the standard
  library's headers only.
- A file outside the backends includes only headers outside them (a shared
  file of the layer only the layer's shared headers), and a backend only its
  own headers and shared ones.

Prints each offending line and exits with 1; exits with 0 when there is none.
Usage: scripts/check_includes.py [ROOT]
"""
import os
import re
import sys

BACKEND_DIRS = {
    "frontend/platform/qt": "qt",
    "frontend/platform/posix": "posix",
    "frontend/platform/std": "std",
    "frontend/platform/win32": "win32",
    "frontend/res/win32": "win32",
}
BACKEND_FILES = {
    "tool/system/system_posix.cpp": "posix",
    "tool/system/system_win32.cpp": "win32",
    "tool/system/thread_sync_win32.cpp": "win32",
}
# The C library's own headers, allowed anywhere beside the C++ ones.
C_STANDARD = {
    "assert.h", "ctype.h", "errno.h", "float.h", "inttypes.h", "limits.h", "locale.h",
    "math.h", "setjmp.h", "signal.h", "stdarg.h", "stdbool.h", "stddef.h", "stdint.h",
    "stdio.h", "stdlib.h", "string.h", "time.h", "wchar.h",
}
WINDOWS = {"windows.h", "shellapi.h", "commctrl.h", "commdlg.h", "shlobj.h", "winbase.h",
           "winuser.h", "wingdi.h", "winnls.h", "winerror.h", "objbase.h", "oleacc.h",
           "initguid.h", "ole2.h", "oleauto.h", "unknwn.h"}
# The Windows C runtime's headers of POSIX names, which its backends use.
WINDOWS_RUNTIME = {"io.h", "fcntl.h", "sys/stat.h", "sys/types.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def kind_of_header(name):
    """The system a header of angle brackets belongs to, or "std"."""
    if name.startswith("Q"):
        return "qt"
    if name.lower() in WINDOWS:
        return "win32"
    if "/" not in name and not name.endswith(".h"):
        return "std"   # <vector>, <cstdio>, ...
    if name in C_STANDARD or name.endswith("intrin.h"):
        return "std"   # the C library, the compiler's intrinsics
    return "posix"


def allowed(backend, header):
    kind = kind_of_header(header)
    if kind == "std":
        return True
    if backend == "win32":
        return kind == "win32" or header in WINDOWS_RUNTIME
    return kind == backend


def backend_of(path):
    if path in BACKEND_FILES:
        return BACKEND_FILES[path]
    for folder, backend in BACKEND_DIRS.items():
        if path.startswith(folder + "/"):
            return backend
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    sources = []
    for top in ("frontend", "tool"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    sources.append(os.path.relpath(os.path.join(folder, name), root))
    failures = []
    for path in sorted(sources):
        backend = backend_of(path)
        folder = os.path.dirname(path)
        # Where a quoted include may be found: the file's own folder, then
        # the shared layer and the front end (for a file of frontend/), or
        # tool/ (whose files name each other's headers by their folder).
        search = [folder]
        if path.startswith("frontend/"):
            search += ["frontend/platform", "frontend"]
        else:
            search += ["tool"]
        with open(os.path.join(root, path), encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, header = match.groups()
                where = f"{path}:{number}: {line.strip()}"
                if bracket == "<":
                    if not allowed(backend, header):
                        place = f"the {backend} backend" if backend else "a shared file"
                        failures.append(f"{where}: a {kind_of_header(header)} header in {place}")
                    continue
                found = next((os.path.normpath(os.path.join(d, header)) for d in search
                              if os.path.isfile(os.path.join(root, d, header))), None)
                if found is None:
                    failures.append(f"{where}: not a header of its own folder or a shared one")
                elif backend_of(found) not in (None, backend):
                    failures.append(f"{where}: a header of the {backend_of(found)} backend")
    for failure in failures:
        print(failure)
    if failures:
        print(f"check_includes: {len(failures)} include(s) across the system seams", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
