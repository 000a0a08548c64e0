# What both Windows toolchain files share; NUVCONF_MINGW_TRIPLE names the target.
find_program(CMAKE_C_COMPILER ${NUVCONF_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${NUVCONF_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${NUVCONF_MINGW_TRIPLE}-windres windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NUVCONF_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs the Windows test programs through Wine. Debian keeps the 64-bit
# loader out of PATH; the wrapper `wine` picks the loader a program needs.
if(NUVCONF_MINGW_TRIPLE MATCHES "^x86_64")
  find_program(NUVCONF_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
endif()
find_program(NUVCONF_WINE NAMES wine)
if(NUVCONF_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NUVCONF_WINE})
endif()
