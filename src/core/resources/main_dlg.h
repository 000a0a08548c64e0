#pragma once
// CMainDlg's template: the empty fallback window of an unrecognised run mode.

#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::main_dlg {

// No controls at all.
inline constexpr DialogTemplate kTemplate{102, "Dialog", 244, 166, {}};

// The About item the window adds to its menu, and its command.
inline constexpr int kAboutCommand = 16;
inline constexpr std::string_view kAboutItem = "关于 nuvconf(&A)...";

}  // namespace nuv::res::main_dlg
