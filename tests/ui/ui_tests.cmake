# The window tests: in-process GoogleTest cases on Qt's offscreen platform,
# process tests of the real executable, and the screenshot renderer.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

file(GLOB ui_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(nuvconf_ui_tests ${ui_test_sources} ${CMAKE_CURRENT_LIST_DIR}/ui_test_main.cpp)
target_include_directories(nuvconf_ui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(nuvconf_ui_tests PRIVATE nuvconf_ui_objects Qt6::Test GTest::gtest)
gtest_discover_tests(nuvconf_ui_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# Renders every page and dialog into PNG files (scripts/screenshots).
add_executable(nuvconf_screenshots ${CMAKE_CURRENT_LIST_DIR}/ui_screenshots.cpp)
target_link_libraries(nuvconf_screenshots PRIVATE nuvconf_ui_objects)
add_test(NAME ui_screenshots_render
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:nuvconf_screenshots> ${PROJECT_SOURCE_DIR}/examples/strategy.ini
          ${CMAKE_CURRENT_BINARY_DIR}/screenshots)

# The real program as a process.
set(ui_process_test ${CMAKE_CURRENT_LIST_DIR}/ui_process_test.sh)
add_test(NAME ui_process_silent_mode_maps_no_qt
  COMMAND bash ${ui_process_test} no-qt $<TARGET_FILE:nuvconf>)
find_program(NUVCONF_XVFB_RUN xvfb-run)
find_program(NUVCONF_XDOTOOL xdotool)
if(DEFINED ENV{CI} AND NOT (NUVCONF_XVFB_RUN AND NUVCONF_XDOTOOL))
  message(FATAL_ERROR "CI runs the real window under xvfb-run: install xvfb, xauth and xdotool (scripts/setup)")
endif()
if(NUVCONF_XVFB_RUN AND NUVCONF_XDOTOOL)
  add_test(NAME ui_process_keyboard_ok_writes_target
    COMMAND bash ${ui_process_test} keyboard-ok $<TARGET_FILE:nuvconf>)
  set_tests_properties(ui_process_keyboard_ok_writes_target PROPERTIES TIMEOUT 120)
endif()
