# Run with cmake -P. ACTION=start (the default) makes the Wine prefix PREFIX
# once and waits until Wine has finished setting it up; ACTION=stop ends the
# prefix's Wine server.

set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all")
set(ENV{LC_ALL} "zh_CN.UTF-8")
# No Mono or Gecko installer: the probe needs neither, and there is no network.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

if(ACTION STREQUAL "stop")
  # Nothing to stop is fine too.
  execute_process(COMMAND "${WINESERVER}" -k RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  return()
endif()

if(EXISTS "${PREFIX}/system.reg")
  message(STATUS "Wine prefix ${PREFIX} is ready")
  return()
endif()
execute_process(COMMAND "${WINE}" wineboot -i RESULT_VARIABLE result)
execute_process(COMMAND "${WINESERVER}" -w)
if(NOT result EQUAL 0 OR NOT EXISTS "${PREFIX}/system.reg")
  message(FATAL_ERROR "wineboot could not make the Wine prefix ${PREFIX} (status ${result})")
endif()
message(STATUS "Made the Wine prefix ${PREFIX}")
