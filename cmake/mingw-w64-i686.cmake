# Cross-building for 32-bit Windows, the suite's original platform. Running
# what it builds needs Debian's 32-bit Wine; scripts/test-windows only
# compiles it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(NUVCONF_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
