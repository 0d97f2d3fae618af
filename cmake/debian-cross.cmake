# Cross build for another Linux architecture with Debian's cross compiler
# (package g++-TRIPLET); the target's programs run under qemu-user, whose -L
# finds the target's C and C++ libraries where the cross compiler's packages
# put them. scripts/cross_test.sh uses it:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/debian-cross.cmake \
#         -DCROSS_TRIPLET=aarch64-linux-gnu -DCROSS_QEMU=aarch64
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CROSS_TRIPLET CROSS_QEMU)
if(NOT CROSS_TRIPLET OR NOT CROSS_QEMU)
  message(FATAL_ERROR "CROSS_TRIPLET (as aarch64-linux-gnu) and CROSS_QEMU (as aarch64) are needed")
endif()
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${CROSS_TRIPLET}")

set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
# Multiarch libraries of the target (LIBRARY:ARCH) are found in /usr/lib/TRIPLET.
set(CMAKE_LIBRARY_ARCHITECTURE ${CROSS_TRIPLET})

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CROSS_QEMU} -L /usr/${CROSS_TRIPLET})
