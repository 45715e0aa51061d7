# Cross-building the core and its tests for 32-bit x86 (i386) with Debian's
# g++-i686-linux-gnu; the tests run natively. long double is the x87 format
# there too, and 32-bit compilers have no __int128.
#
# GoogleTest, GMP and MPFR for this target come from
# packaging/linux/build-test-libs.sh i686-linux-gnu, which installs them into
# ${DAZUDOZUV_CACHE}/testlibs-i686-linux-gnu (default /var/cache/dazudozuv).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(triple i686-linux-gnu)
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

# The machine runs 32-bit x86 programs itself: no emulator.
