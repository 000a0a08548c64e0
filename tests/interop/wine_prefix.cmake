# Run with cmake -P. ACTION=start (the default) makes the Wine prefix PREFIX
# once, then starts a Wine server of its own for the tests and boots its
# session; ACTION=stop ends that server.
#
# The server and the session's services are started here, detached, with
# their standard streams on /dev/null: started by a test program instead,
# they would inherit that test's output pipe and keep CTest waiting on it
# after the test has ended.

set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{LC_ALL} "zh_CN.UTF-8")
# No Mono or Gecko installer (there is no network) and no desktop menus.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=;winemenubuilder.exe=d")
# Wine's own errors stay visible here, where nothing compares the output.
set(ENV{WINEDEBUG} "fixme-all")
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

if(ACTION STREQUAL "stop")
  # Nothing to stop is fine too.
  execute_process(COMMAND "${WINESERVER}" -k RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  return()
endif()

# Runs one shell command detached from this script's output, within
# `seconds`; on failure prints what it wrote and stops.
function(run_detached what seconds command)
  string(MAKE_C_IDENTIFIER "${what}" name)
  set(log "${PREFIX}-${name}.log")
  execute_process(
    COMMAND sh -c "${command} </dev/null >'${log}' 2>&1"
    RESULT_VARIABLE result
    TIMEOUT ${seconds})
  if(NOT result EQUAL 0)
    file(READ "${log}" said)
    message(FATAL_ERROR "${what} failed (${result}):\n${said}")
  endif()
endfunction()

if(NOT EXISTS "${PREFIX}/system.reg")
  run_detached("wineboot making the Wine prefix ${PREFIX}" 600 "'${WINE}' wineboot -i && '${WINESERVER}' -w")
  if(NOT EXISTS "${PREFIX}/system.reg")
    message(FATAL_ERROR "wineboot did not make the Wine prefix ${PREFIX}")
  endif()
  message(STATUS "Made the Wine prefix ${PREFIX}")
endif()

# A server that stays until ACTION=stop, so the session booted next serves
# every test program.
execute_process(COMMAND "${WINESERVER}" -k RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
run_detached("starting the Wine server" 60 "'${WINESERVER}' -p")
run_detached("booting the Wine session" 300 "'${WINE}' cmd /c exit")
message(STATUS "Wine server for ${PREFIX} is up")
