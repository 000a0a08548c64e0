#pragma once
// The page views of the configuration sheet, by page digit.

#include <memory>

#include "app/command_line.h"
#include "pages/protection/ui_ext_list_opener.h"
#include "pages/upgrade/ui_upgrade_dialog_openers.h"
#include "sheet/ui_settings_page.h"

namespace nuv::ui {

// A new view of page digit `digit` ("1" to "8") owning its model, or nullptr
// for a digit that has no view; such a digit gets no tab and is not saved.
std::unique_ptr<SettingsPage> CreatePage(int digit, const CommandLine& args);

// Opens the extension-list dialog of a variant modally over the page.
ExtListOpener MakeExtListOpener(const CommandLine& args);

// Opens the download task and upgrade timer dialogs modally for the upgrade page.
UpgradeDialogOpeners MakeUpgradeDialogOpeners(const CommandLine& args);

}  // namespace nuv::ui
