# Cross-building the core and its tests for 32-bit x86 (i386) with Debian's
# g++-i686-linux-gnu; the tests run natively. long double is the x87 format
# there too, and 32-bit compilers have no __int128.

set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
