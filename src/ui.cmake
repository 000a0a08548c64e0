# The window library: Qt Widgets views over the core models, loaded by the
# executable at run time for the window modes only.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

file(GLOB_RECURSE ui_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
list(FILTER ui_sources INCLUDE REGEX "${NUVCONF_UI_FILE_REGEX}")

# Compiled once, linked into the library and into the window tests: the
# library exports only its entry symbol, the tests need every class.
add_library(nuvconf_ui_objects OBJECT ${ui_sources})
set_target_properties(nuvconf_ui_objects PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(nuvconf_ui_objects PUBLIC nuvconf_core Qt6::Widgets)

add_library(nuvconf_ui SHARED)
target_link_libraries(nuvconf_ui PRIVATE nuvconf_ui_objects)
# The core linked into it stays private too.
target_link_options(nuvconf_ui PRIVATE LINKER:--exclude-libs,ALL)
# The window library is loaded with dlopen, never linked by the executable.
add_dependencies(nuvconf nuvconf_ui)
