# Cross-building the core and its tests for 64-bit ARM (arm64) with Debian's
# g++-aarch64-linux-gnu; the tests run under qemu-aarch64 (package qemu-user).
# long double is binary128 there, so the core computes with its own software
# extended type, bit for bit as the x87 does.

set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
