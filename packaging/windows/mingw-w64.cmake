# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which Qt needs). MinGW keeps the x87 80-bit long double, so the core computes
# exactly as on Linux.
#
# DAZUDOZUV_WINDOWS_PREFIXES (cache or environment, a CMake list) names the
# prefixes that hold libraries built for this target: the static Qt, the core
# tests' GoogleTest, GMP and MPFR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT DAZUDOZUV_WINDOWS_PREFIXES AND DEFINED ENV{DAZUDOZUV_WINDOWS_PREFIXES})
  set(DAZUDOZUV_WINDOWS_PREFIXES $ENV{DAZUDOZUV_WINDOWS_PREFIXES})
endif()
# try_compile projects see the same prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DAZUDOZUV_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${DAZUDOZUV_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests (gtest_discover_tests, ctest) run the Windows executables under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
