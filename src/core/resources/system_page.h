/*
 * Declares the system page's controls and template 132, 250 by 166 dialog units. Check boxes cover
 * the right-click menu, sound alarm, logging and system monitor, and two radio buttons choose the
 * Chinese or English edition. A log frame groups the size box with its KB unit, the file name
 * label and the path box. The user-rights box is kept hidden.
 */
#pragma once
// CPage5's template: the system settings page (page digit 5).

#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::system_page {

inline constexpr Control kAddRight{1047, ControlKind::kCheckBox, "将NUV杀毒加入右键菜单"};
inline constexpr Control kVoice{1048, ControlKind::kCheckBox, "启动声音报警"};
inline constexpr Control kChinese{1050, ControlKind::kRadioButton, "中文版"};
inline constexpr Control kEnglish{1051, ControlKind::kRadioButton, "英文版"};
inline constexpr Control kReport{1049, ControlKind::kCheckBox, "启动日志记录"};
// 1004 is reused by the management and real-time pages, so lookups must go through this template.
inline constexpr Control kMonitor{1004, ControlKind::kCheckBox, "启动系统监视"};
inline constexpr Control kLogFrame{kNoNumber, ControlKind::kGroupBox, "日志文件设置"};
inline constexpr Control kSizeCaption{kNoNumber, ControlKind::kLabel, "最大字节数"};
// The size is entered in kilobytes, as the unit label beside it reads.
inline constexpr Control kSize{1021, ControlKind::kEdit};
inline constexpr Control kSizeUnit{kNoNumber, ControlKind::kLabel, "KB"};
inline constexpr Control kFilenameCaption{kNoNumber, ControlKind::kLabel, "文件名"};
// Holds the template's name only until the page shows "m_filename".
inline constexpr Control kFilename{1114, ControlKind::kLabel, "NUV.LOG"};
inline constexpr Control kPathButton{1099, ControlKind::kPushButton, "路径"};
inline constexpr Control kPath{1052, ControlKind::kEdit};
// Hidden: in the template but never shown, so its number 1046 still resolves through FindControl.
inline constexpr Control kUserRights{1046, ControlKind::kCheckBox, "用户权限配制", true};

// The log frame's members follow it here, from the size caption through the path box.
inline constexpr Control kControls[] = {
    kAddRight, kVoice,    kChinese,         kEnglish,  kReport,     kMonitor, kLogFrame,   kSizeCaption,
    kSize,     kSizeUnit, kFilenameCaption, kFilename, kPathButton, kPath,    kUserRights,
};

inline constexpr DialogTemplate kTemplate{132, "系统配置", 250, 166, kControls};

// The title of the log folder chooser.
inline constexpr std::string_view kFolderChooserTitle = "选择配置文件路径";

}  // namespace nuv::res::system_page
