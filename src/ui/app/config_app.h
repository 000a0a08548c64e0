#pragma once
// CConfigApp: the window modes of the program. Mode "1" or "2" runs the
// configuration sheet modally; any other mode shows the fallback dialog.

#include "core/app/command_line.h"

class QCoreApplication;
class QTranslator;

namespace nuv::ui {

class CConfigSheet;

// Installs Qt's own Chinese texts (standard buttons, the folder chooser) into
// `application`, so that they match the windows' Chinese. The translator
// belongs to `application`; nullptr when the system has no such translation,
// and Qt's English stays.
QTranslator* InstallQtTranslations(QCoreApplication& application);

class CConfigApp {
 public:
  explicit CConfigApp(CommandLine args) : args_(std::move(args)) {}

  // Runs the mode and returns the process exit status. Needs a QApplication.
  int InitInstance();

  // The open sheet while a sheet exists, else nullptr.
  CConfigSheet* sheet() const { return sheet_; }

 private:
  int RunSheet();
  int RunFallback();

  CommandLine args_;
  CConfigSheet* sheet_ = nullptr;
};

}  // namespace nuv::ui
