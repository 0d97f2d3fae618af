# Cross build for 32-bit Windows with Debian's MinGW-w64 compilers (posix
# threads): cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C runtime's malloc, under operator new, aligns to 8 bytes on 32-bit
# Windows, while the compiler takes 16 for granted: storage for 16-byte
# vector types (the engine's stereo frames) then lands 8 bytes off and the
# first aligned SSE access to it faults. Told the truth, the compiler gives
# every type aligned to more than 8 bytes its storage from aligned new.
set(CMAKE_CXX_FLAGS_INIT "-faligned-new=8")

# The compiler's runtime (libgcc, libstdc++, winpthread) is linked in, so the
# programs need only the DLLs that come with Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest and test discovery run the programs under Wine, in a prefix inside
# the build directory.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
