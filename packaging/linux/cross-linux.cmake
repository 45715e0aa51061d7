# What the Linux cross-building toolchain files share: the Debian
# cross-compilers of ${triple}, and the libraries of that target only, from
# its multiarch folder and from the test libraries that
# packaging/linux/build-test-libs.sh ${triple} installs into
# ${DAZUDOZUV_CACHE}/testlibs-${triple}-current (default /var/cache/dazudozuv).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

if(DEFINED ENV{DAZUDOZUV_CACHE})
  set(testlibs $ENV{DAZUDOZUV_CACHE}/testlibs-${triple}-current)
else()
  set(testlibs /var/cache/dazudozuv/testlibs-${triple}-current)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${testlibs})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
