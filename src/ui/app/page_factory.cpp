/*
 * Maps page digits to page views and wires in the dialogs some pages open. Pages 1 and 2 get an
 * extension-list opener, page 4 gets the upgrade dialog openers, and the others are built bare.
 * Each opener captures a copy of the command line and runs its dialog modally on the stack.
 */
#include "ui/app/page_factory.h"

#include "ui/downloads/download_task_dlg.h"
#include "ui/pages/general/communication_page.h"
#include "ui/pages/general/management_page.h"
#include "ui/pages/general/scan_page.h"
#include "ui/pages/general/system_page.h"
#include "ui/pages/protection/ext_list_dlg.h"
#include "ui/pages/protection/mail_page.h"
#include "ui/pages/protection/realtime_page.h"
#include "ui/pages/upgrade/task_page.h"
#include "ui/pages/upgrade/timer_dlg.h"
#include "ui/pages/upgrade/upgrade_page.h"

namespace nuv::ui {

std::unique_ptr<SettingsPage> CreatePage(int digit, const CommandLine& args) {
  switch (digit) {
    case 1: {
      auto page = std::make_unique<CPage1>();
      page->SetExtListOpener(MakeExtListOpener(args));
      return page;
    }
    case 2: {
      auto page = std::make_unique<CPage2>();
      page->SetExtListOpener(MakeExtListOpener(args));
      return page;
    }
    case 3:
      return std::make_unique<CPage3>();
    case 4: {
      auto page = std::make_unique<CPage4>();
      page->SetDialogOpeners(MakeUpgradeDialogOpeners(args));
      return page;
    }
    case 5:
      return std::make_unique<CPage5>();
    case 6:
      return std::make_unique<CPage6>();
    case 7:
      return std::make_unique<CPage7>();
    case 8:
      return std::make_unique<CPage8>();
    default:
      // Any digit outside 1 to 8 gets no view.
      return nullptr;
  }
}

ExtListOpener MakeExtListOpener(const CommandLine& args) {
  // `args` is captured by copy, so the opener stays usable after the caller's CommandLine is gone.
  return [args](QWidget* parent, int variant) {
    CExtListDlg dialog(args, variant, parent);
    dialog.exec();
  };
}

UpgradeDialogOpeners MakeUpgradeDialogOpeners(const CommandLine& args) {
  UpgradeDialogOpeners openers;
  openers.download_tasks = [args](QWidget* parent, int download_method, const std::string& share_path_gbk) {
    CDownloadTaskDlg dialog(args, download_method, share_path_gbk, parent);
    dialog.exec();
  };
  // The timer dialog needs only the command line, unlike the download dialog, which also takes the
  // page's method and share path.
  openers.timer = [args](QWidget* parent) {
    CTimerDlg dialog(args, parent);
    dialog.exec();
  };
  return openers;
}

}  // namespace nuv::ui
