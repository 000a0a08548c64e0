# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix-threads
# variant: std::thread and std::mutex need it), testing under Wine:
#
#   cmake -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Packages: g++-mingw-w64-x86-64-posix, wine64, googletest (scripts/test-windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NUVCONF_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
