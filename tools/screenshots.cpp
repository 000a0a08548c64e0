// Renders the sheet on each of its pages, the sheet of a command line that
// cannot save, and every dialog, loaded from a strategy file, into PNG files:
//
//   nuvconf_screenshots STRATEGY.ini OUTPUT_FOLDER
//
// A page appears as soon as the page factory knows its digit; a dialog is
// one line in kDialogs.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/app/command_line.h"
#include "core/resources/config_sheet.h"
#include "ui/app/about_dlg.h"
#include "ui/app/main_dlg.h"
#include "ui/app/page_factory.h"
#include "ui/downloads/download_task_dlg.h"
#include "ui/pages/protection/ext_list_dlg.h"
#include "ui/pages/upgrade/timer_dlg.h"
#include "ui/sheet/config_sheet.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/focus_frame_style.h"

namespace {

using nuv::CommandLine;
using MakeDialog = std::function<std::unique_ptr<QWidget>(const CommandLine&)>;

struct Shot {
  const char* file;  // without ".png"
  MakeDialog make;
};

// The dialogs, each built on the mode "1" command line of the strategy file.
const Shot kDialogs[] = {
    {"main_dlg", [](const CommandLine&) { return std::make_unique<nuv::ui::CMainDlg>(); }},
    {"about_dlg", [](const CommandLine&) { return std::make_unique<nuv::ui::CAboutDlg>(); }},
    {"ext_list_dlg", [](const CommandLine& a) { return std::make_unique<nuv::ui::CExtListDlg>(a, 1); }},
    {"timer_dlg", [](const CommandLine& a) { return std::make_unique<nuv::ui::CTimerDlg>(a); }},
    {"download_task_dlg", [](const CommandLine& a) { nuv::ProfileSession f(a.SourcePath(), ""); return std::make_unique<nuv::ui::CDownloadTaskDlg>(a, nuv::kShareMethod, f.Read("NuvNet", "PathName")); }},
};

bool Save(QWidget& widget, const QDir& folder, const QString& name) {
  // Each window takes the size it opens with for the user.
  widget.show();
  QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  if (!widget.grab().toImage().save(path)) {
    std::fprintf(stderr, "nuvconf_screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: nuvconf_screenshots STRATEGY.ini OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  QApplication application(argc, argv);
  QApplication::setFont(nuv::ui::DialogFont());
  nuv::ui::InstallFocusFrames();
  const QDir folder(QString::fromLocal8Bit(argv[2]));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "nuvconf_screenshots: cannot create %s\n", argv[2]);
    return 1;
  }
  // The target is never written: nothing here presses OK.
  QTemporaryDir scratch;
  const CommandLine args({"nuvconf", "1", argv[1], "12345678", "e", scratch.filePath("target.ini").toStdString()});

  bool ok = true;
  nuv::ui::CConfigSheet sheet(args, nuv::ui::CreatePage);
  const QString sheet_banner =
      QString::fromUtf8(nuv::res::config_sheet::kBannerText.data(), nuv::res::config_sheet::kBannerText.size());
  sheet.SetBannerText(sheet_banner);
  sheet.show();
  for (int tab = 0; tab < sheet.tabs()->count(); ++tab) {
    sheet.tabs()->setCurrentIndex(tab);
    ok &= Save(sheet, folder, QStringLiteral("page%1").arg(sheet.pageDigits()[static_cast<std::size_t>(tab)]));
  }
  sheet.hide();

  // A command line that cannot save says so beside the buttons; the focus on
  // Cancel shows its frame beside OK, the default button.
  nuv::ui::CConfigSheet unsavable(CommandLine({"nuvconf", "1", argv[1], "5", "e"}), nuv::ui::CreatePage);
  unsavable.SetBannerText(sheet_banner);
  unsavable.show();
  unsavable.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!unsavable.isActiveWindow() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  if (auto* cancel = unsavable.findChild<QWidget*>(QString::number(nuv::res::config_sheet::kCancel.id))) {
    cancel->setFocus(Qt::TabFocusReason);
  }
  ok &= Save(unsavable, folder, QStringLiteral("sheet_not_savable"));
  unsavable.hide();

  for (const Shot& shot : kDialogs) {
    std::unique_ptr<QWidget> dialog = shot.make(args);
    ok &= Save(*dialog, folder, QString::fromUtf8(shot.file));
  }
  return ok ? 0 : 1;
}
