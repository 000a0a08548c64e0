/*
 * Declares the management page's two unnumbered frames and six numbered check boxes, and template
 * 134, which lists them at 250 by 166 dialog units. The frames group the reporting and user-rights
 * options; only the check boxes have numbers of their own for FindControl to look up.
 */
#pragma once
// CPage7's template: the management settings page (page digit 7).

#include "core/resources/dialog_template.h"

namespace nuv::res::management_page {

inline constexpr Control kReporting{kNoNumber, ControlKind::kGroupBox, "信息上报"};
inline constexpr Control kRights{kNoNumber, ControlKind::kGroupBox, "用户权限"};
inline constexpr Control kWarning{1004, ControlKind::kCheckBox, "退出病毒防火墙报警"};
inline constexpr Control kForbidModify{1120, ControlKind::kCheckBox, "用户不可更改软件配置"};
inline constexpr Control kForbidExit{1006, ControlKind::kCheckBox, "用户不可退出病毒防火墙"};
inline constexpr Control kAccount{1126, ControlKind::kCheckBox, "上报病毒信息统计"};
inline constexpr Control kReport{1127, ControlKind::kCheckBox, "上报所有的病毒信息"};
inline constexpr Control kScanHide{1143, ControlKind::kCheckBox, "远程扫描时隐藏扫描界面"};

inline constexpr Control kControls[] = {
    kReporting, kRights, kWarning, kForbidModify, kForbidExit, kAccount, kReport, kScanHide,
};

inline constexpr DialogTemplate kTemplate{134, "管理配置", 250, 166, kControls};

}  // namespace nuv::res::management_page
