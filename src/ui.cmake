# The window library: Qt Widgets views over the core models, loaded by the
# executable at run time for the window modes only.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

file(GLOB_RECURSE ui_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
list(FILTER ui_sources INCLUDE REGEX "${NUVCONF_UI_FILE_REGEX}")

add_library(nuvconf_ui SHARED ${ui_sources})
set_target_properties(nuvconf_ui PROPERTIES AUTOMOC ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(nuvconf_ui PUBLIC nuvconf_core Qt6::Widgets)
# The window library is loaded with dlopen, never linked by the executable.
add_dependencies(nuvconf nuvconf_ui)
