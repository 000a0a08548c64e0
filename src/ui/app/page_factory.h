#pragma once
// The page views of the configuration sheet, by page digit.

#include <memory>

#include "core/app/command_line.h"
#include "ui/sheet/ext_list_opener.h"
#include "ui/sheet/settings_page.h"
#include "ui/sheet/upgrade_dialog_openers.h"

namespace nuv::ui {

// A new view of page digit `digit` ("1" to "8") owning its model, or nullptr
// for a digit that has no view: the sheet's page factory.
std::unique_ptr<SettingsPage> CreatePage(int digit, const CommandLine& args);

// Opens the extension-list dialog of a variant modally over the page.
ExtListOpener MakeExtListOpener(const CommandLine& args);

// Opens the download task and upgrade timer dialogs modally for the upgrade page.
UpgradeDialogOpeners MakeUpgradeDialogOpeners(const CommandLine& args);

}  // namespace nuv::ui
