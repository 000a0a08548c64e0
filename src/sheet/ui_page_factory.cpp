/*
 * Builds the view of a settings page for a page digit and gives the scan page an opener that shows
 * the extension-list dialog.
 */
#include "sheet/ui_page_factory.h"

#include "pages/general/communication_page.h"
#include "pages/general/management_page.h"
#include "pages/general/scan_page.h"
#include "pages/general/system_page.h"
#include "pages/protection/ext_list_dlg.h"

namespace nuv::ui {

std::unique_ptr<SettingsPage> CreatePage(int digit, const CommandLine& args) {
  switch (digit) {
    case 1: {
      auto page = std::make_unique<CPage1>();
      page->SetExtListOpener(MakeExtListOpener(args));
      return page;
    }
    case 5:
      return std::make_unique<CPage5>();
    case 6:
      return std::make_unique<CPage6>();
    case 7:
      return std::make_unique<CPage7>();
    // Digits 2, 3, 4 and 8 get their views here.
    default:
      return nullptr;
  }
}

ExtListOpener MakeExtListOpener(const CommandLine& args) {
  // The lambda captures args by copy, so the opener stays usable after the caller's CommandLine is
  // gone; exec blocks until the dialog is closed.
  return [args](QWidget* parent, int variant) {
    CExtListDlg dialog(args, variant, parent);
    dialog.exec();
  };
}

}  // namespace nuv::ui
