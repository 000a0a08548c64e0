/*
 * Declares the About box's four controls and its template, 235 by 135 dialog units. Only OK
 * carries a number, 1, so FindControl can find it by number while the icon and both labels share
 * kNoNumber.
 */
#pragma once
// CAboutDlg's template: the About box of the fallback window.

#include "core/resources/dialog_template.h"

namespace nuv::res::about_dlg {

inline constexpr Control kIcon{kNoNumber, ControlKind::kLabel};
inline constexpr Control kVersion{kNoNumber, ControlKind::kLabel, "nuvconf 1.0 版"};
inline constexpr Control kCopyright{kNoNumber, ControlKind::kLabel, "版权所有 (C) 2026 Orvane"};
inline constexpr Control kOk{1, ControlKind::kPushButton, "确定"};

inline constexpr Control kControls[] = {kIcon, kVersion, kCopyright, kOk};

inline constexpr DialogTemplate kTemplate{100, "关于 nuvconf", 235, 135, kControls};

}  // namespace nuv::res::about_dlg
