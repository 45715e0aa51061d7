# Cross-building the core and its tests for 64-bit ARM (arm64) with Debian's
# g++-aarch64-linux-gnu; the tests run under qemu-aarch64 (package qemu-user).
# long double is binary128 there, so the core computes with its own software
# extended type, bit for bit as the x87 does.
#
# GoogleTest, GMP and MPFR for this target come from
# packaging/linux/build-test-libs.sh aarch64-linux-gnu, which installs them into
# ${DAZUDOZUV_CACHE}/testlibs-aarch64-linux-gnu (default /var/cache/dazudozuv).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

if(DEFINED ENV{DAZUDOZUV_CACHE})
  set(testlibs $ENV{DAZUDOZUV_CACHE}/testlibs-${triple})
else()
  set(testlibs /var/cache/dazudozuv/testlibs-${triple})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${testlibs})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
