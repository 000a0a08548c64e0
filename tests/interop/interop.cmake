# The interoperability test: the engine against the platform's own profile
# functions, called by a Windows program (built with mingw-w64) under Wine.
# Needs the packages g++-mingw-w64-x86-64 and wine64, and the zh_CN.UTF-8
# locale so that Wine's ANSI code page is 936. Where they are missing the
# test is left out, except in CI (CI=true), where that fails the configuration.
# -DNUVCONF_INTEROP=OFF leaves it out on purpose (the sanitizer build does).

option(NUVCONF_INTEROP "Build and run the Wine interoperability test" ON)
if(NOT NUVCONF_INTEROP)
  return()
endif()

set(_interop_dir ${CMAKE_CURRENT_LIST_DIR})
set(_interop_required FALSE)
if("$ENV{CI}" STREQUAL "true" OR "$ENV{CI}" STREQUAL "1")
  set(_interop_required TRUE)
endif()

find_program(NUVCONF_MINGW_CXX x86_64-w64-mingw32-g++)
find_program(NUVCONF_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(NUVCONF_WINE NAMES wine64 wine)
find_program(NUVCONF_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(NUVCONF_WINESERVER NAMES wineserver64 wineserver)
find_program(_interop_locale_tool locale)

set(_interop_missing "")
if(NOT NUVCONF_MINGW_CXX)
  list(APPEND _interop_missing "x86_64-w64-mingw32-g++ (apt-get install g++-mingw-w64-x86-64)")
endif()
if(NOT NUVCONF_WINE OR NOT NUVCONF_WINESERVER)
  list(APPEND _interop_missing "wine64 and wineserver (apt-get install wine64)")
endif()
if(_interop_locale_tool)
  execute_process(COMMAND ${_interop_locale_tool} -a OUTPUT_VARIABLE _interop_locales ERROR_QUIET)
  string(TOLOWER "${_interop_locales}" _interop_locales)
  if(NOT _interop_locales MATCHES "zh_cn\\.utf-?8")
    list(APPEND _interop_missing "the zh_CN.UTF-8 locale (enable it in /etc/locale.gen and run locale-gen)")
  endif()
else()
  list(APPEND _interop_missing "the locale tool (apt-get install locales)")
endif()

if(_interop_missing)
  string(JOIN "; " _interop_missing_text ${_interop_missing})
  if(_interop_required)
    message(FATAL_ERROR "The Wine interoperability test cannot run in CI without: ${_interop_missing_text}")
  endif()
  message(WARNING "Wine interoperability test left out; missing: ${_interop_missing_text}")
  return()
endif()

# The probe is a static Windows executable, so Wine needs no MinGW run-time DLLs.
set(_interop_probe ${CMAKE_BINARY_DIR}/bin/profile_probe.exe)
add_custom_command(
  OUTPUT ${_interop_probe}
  COMMAND ${NUVCONF_MINGW_CXX} -std=c++17 -O2 -Wall -Wextra -static -o ${_interop_probe}
          ${_interop_dir}/profile_probe.cpp
  DEPENDS ${_interop_dir}/profile_probe.cpp
  COMMENT "Cross-building the Windows profile probe"
  VERBATIM)
add_custom_target(profile_probe ALL DEPENDS ${_interop_probe})

set(_interop_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
add_executable(nuvconf_interop_tests ${_interop_dir}/profile_interop_test.cpp)
target_include_directories(nuvconf_interop_tests PRIVATE ${_interop_dir}/..)
target_link_libraries(nuvconf_interop_tests PRIVATE nuvconf_core GTest::gtest GTest::gtest_main)
target_compile_definitions(nuvconf_interop_tests PRIVATE
  NUVCONF_WINE="${NUVCONF_WINE}"
  NUVCONF_PROFILE_PROBE="${_interop_probe}"
  NUVCONF_WINE_PREFIX="${_interop_prefix}"
  NUVCONF_INTEROP_WORK="${CMAKE_BINARY_DIR}/interop-work")
add_dependencies(nuvconf_interop_tests profile_probe)

# A fresh machine has no Wine prefix: make one once, before the test.
add_test(NAME interop.wine_prefix
  COMMAND ${CMAKE_COMMAND}
          -DWINE=${NUVCONF_WINE} -DWINESERVER=${NUVCONF_WINESERVER} -DPREFIX=${_interop_prefix}
          -P ${_interop_dir}/wine_prefix.cmake)
set_tests_properties(interop.wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

add_test(NAME interop.profile_functions COMMAND nuvconf_interop_tests)
set_tests_properties(interop.profile_functions PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 300)

# Wine leaves its server running for a while; stop it so the run ends clean.
add_test(NAME interop.wine_stop
  COMMAND ${CMAKE_COMMAND} -DACTION=stop -DWINESERVER=${NUVCONF_WINESERVER} -DPREFIX=${_interop_prefix}
          -P ${_interop_dir}/wine_prefix.cmake)
set_tests_properties(interop.wine_stop PROPERTIES FIXTURES_CLEANUP wine_prefix)
