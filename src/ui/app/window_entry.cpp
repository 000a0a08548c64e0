// The window library's one exported symbol, called by the executable after it
// loaded the library for a window mode.
#include <QApplication>

#include "core/app/command_line.h"
#include "core/app/window_entry.h"
#include "ui/app/config_app.h"
#include "ui/widgets/dialog_units.h"

extern "C" __attribute__((visibility("default"))) int nuvconf_run_windows(int argc, char** argv) {
  const nuv::CommandLine args(argc, argv);
  // Qt sees only the program name: the positional arguments are ours, and a
  // path such as "-style" must not be taken for a Qt option.
  int qt_argc = 1;
  char* qt_argv[] = {argc > 0 ? argv[0] : const_cast<char*>("nuvconf"), nullptr};
  QApplication application(qt_argc, qt_argv);
  QApplication::setFont(nuv::ui::DialogFont());
  return nuv::ui::CConfigApp(args).InitInstance();
}
