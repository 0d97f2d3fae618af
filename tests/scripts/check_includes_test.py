#!/usr/bin/env python3
"""scripts/check_includes.py on small trees made for each case: one file with
one include line, and the headers that line may find. Each case says whether
the check refuses the line; a refusal must name the file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_includes.py")

# Headers of the project that quoted includes may find.
HEADERS = [
    "frontend/platform/dialog.h",
    "frontend/platform/qt/widgets.h",
    "frontend/platform/posix/pipe_fd.h",
    "frontend/platform/win32/native.h",
    "frontend/length_factor.h",
    "tool/format/companding.h",
    "tool/system/system.h",
]

SHARED = "frontend/tolmira_dlg.cpp"
LAYER = "frontend/platform/dialog.cpp"
STD = "frontend/platform/std/thread_std.cpp"
QT = "frontend/platform/qt/dialog_qt.cpp"
POSIX = "frontend/platform/posix/pipe_posix.cpp"
WIN32 = "frontend/platform/win32/dialog_win32.cpp"
RES = "frontend/res/win32/resources.rc.h"
TOOL = "tool/engine/resample_engine.cpp"
TOOL_POSIX = "tool/system/system_posix.cpp"
TOOL_WIN32 = "tool/system/system_win32.cpp"
TOOL_X86 = "tool/engine/x86/resample_kernel_sse2.cpp"

# (file, include line, refused)
CASES = [
    # The standard library, anywhere.
    (SHARED, "#include <vector>", False),
    (TOOL, "#include <cstdio>", False),
    (QT, "#include <cstdint>", False),
    (WIN32, "#include <stdio.h>", False),
    # The x86 intrinsics: in the x86 kernels only.
    (TOOL_X86, "#include <immintrin.h>", False),
    (TOOL_X86, "#include <emmintrin.h>", False),
    (TOOL, "#include <immintrin.h>", True),
    (SHARED, "#include <x86intrin.h>", True),
    (TOOL_X86, "#include <unistd.h>", True),
    # Qt: its classes, its folders, its lower-case headers; in qt/ only.
    (QT, "#include <QString>", False),
    (QT, "#include <QtCore/qnamespace.h>", False),
    (QT, "#include <qglobal.h>", False),
    (SHARED, "#include <QString>", True),
    (LAYER, "#include <QtCore/qnamespace.h>", True),
    (STD, "#include <qglobal.h>", True),
    (POSIX, "#include <qglobal.h>", True),
    (WIN32, "#include <QString>", True),
    (TOOL, "#include <QString>", True),
    # POSIX: in posix/ and system_posix.cpp only.
    (POSIX, "#include <unistd.h>", False),
    (POSIX, "#include <sys/wait.h>", False),
    (TOOL_POSIX, "#include <spawn.h>", False),
    (SHARED, "#include <unistd.h>", True),
    (STD, "#include <sys/stat.h>", True),
    (QT, "#include <unistd.h>", True),
    (TOOL, "#include <unistd.h>", True),
    (TOOL_WIN32, "#include <unistd.h>", True),
    # Windows: in win32/, res/win32/ and the tool's Win32 files, with the C
    # runtime's POSIX names; whatever the case of the name.
    (WIN32, "#include <windows.h>", False),
    (WIN32, "#include <Windows.h>", False),
    (WIN32, "#include <dwmapi.h>", False),
    (WIN32, "#include <io.h>", False),
    (WIN32, "#include <sys/stat.h>", False),
    (RES, "#include <windows.h>", False),
    (TOOL_WIN32, "#include <windows.h>", False),
    (SHARED, "#include <windows.h>", True),
    (LAYER, "#include <Windows.h>", True),
    (POSIX, "#include <dwmapi.h>", True),
    (POSIX, "#include <io.h>", True),
    (QT, "#include <windows.h>", True),
    (TOOL_POSIX, "#include <windows.h>", True),
    (WIN32, "#include <unistd.h>", True),
    # A header of no system the check knows, anywhere.
    (POSIX, "#include <gtk/gtk.h>", True),
    (SHARED, "#include <zlib.h>", True),
    # The forms of the line.
    (SHARED, "#  include <QString>", True),
    (SHARED, "  #include <QString>", True),
    (SHARED, "#include<QString>", True),
    (SHARED, "# include <QString> // a comment", True),
    (SHARED, "// #include <QString>", False),
    (SHARED, "#include SYSTEM_HEADER", True),
    (SHARED, "#include PLATFORM(dialog)", True),
    (SHARED, "#define SYSTEM_HEADER <QString>", False),
    # Quoted includes: the file's folder, the layer's shared headers and the
    # front end for frontend/, tool/ for the tool; never another backend's.
    (SHARED, '#include "dialog.h"', False),
    (SHARED, '#include "length_factor.h"', False),
    (LAYER, '#include "dialog.h"', False),
    (QT, '#include "widgets.h"', False),
    (QT, '#include "dialog.h"', False),
    (TOOL, '#include "format/companding.h"', False),
    (TOOL_POSIX, '#include "system/system.h"', False),
    (SHARED, '#include "qt/widgets.h"', True),
    (LAYER, '#include "posix/pipe_fd.h"', True),
    (QT, '#include "win32/native.h"', True),
    (WIN32, '#include "../posix/pipe_fd.h"', True),
    (SHARED, '#include "missing.h"', True),
    (TOOL, '#include "length_factor.h"', True),
]


def check(path, line):
    """The check's exit code and output on a tree of the headers and path."""
    with tempfile.TemporaryDirectory() as root:
        for name in HEADERS + [path]:
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "a", encoding="utf-8") as f:
                if name == path:
                    f.write(f"// a file\n{line}\n")
        run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return run.returncode, run.stdout


class CheckIncludes(unittest.TestCase):
    def test_each_rule_and_form(self):
        for path, line, refused in CASES:
            with self.subTest(path=path, line=line):
                code, out = check(path, line)
                self.assertEqual(code, 1 if refused else 0, out)
                if refused:
                    self.assertIn(f"{path}:2: {line.strip()}", out)

    def test_a_clean_tree_passes_and_every_offence_is_listed(self):
        code, out = check(SHARED, "#include <vector>")
        self.assertEqual((code, out), (0, ""))
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "frontend"))
            with open(os.path.join(root, SHARED), "w", encoding="utf-8") as f:
                f.write("#include <QString>\n#include <vector>\n#include <windows.h>\n")
            run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual([l.split(": ")[0] for l in run.stdout.splitlines()], [f"{SHARED}:1", f"{SHARED}:3"])


if __name__ == "__main__":
    unittest.main()
