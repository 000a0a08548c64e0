/*
 * Declares the real-time page's controls and template 129, 250 by 166 dialog units. It holds
 * start-up check boxes, three file-scope radio buttons with an "<<" list button, scan option check
 * boxes, and the shared-folder rules below a separator. A combo chooses the action on a find. Its
 * items come from kActionItems, indexed by the stored value.
 */
#pragma once
// CPage2's template: the real-time protection page (page digit 2).

#include <array>
#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::realtime_page {

inline constexpr Control kBootStart{1034, ControlKind::kCheckBox, "启动时自动加载防火墙"};
inline constexpr Control kDelayStart{1035, ControlKind::kCheckBox, "延时1分钟启动"};
inline constexpr Control kOptions{kNoNumber, ControlKind::kGroupBox, "实时查毒选项"};
// ChooseFileScope keeps these three buttons as separate fields, each 0 or -1, so a click leaves
// exactly one of them chosen.
inline constexpr Control kAllFiles{1029, ControlKind::kRadioButton, "所有文件"};
inline constexpr Control kExecutables{1036, ControlKind::kRadioButton, "可执行文件"};
// Its number, 1037, differs from the scan page's 1002 for the same choice, so code for either page
// must use its own constant.
inline constexpr Control kSpecified{1037, ControlKind::kRadioButton, "指定文件类型"};
inline constexpr Control kNetwork{1014, ControlKind::kCheckBox, "检测网络路径病毒"};
// ExtListButtonEnabled enables this button while kSpecified is chosen, disables it while it is
// not, and leaves it unchanged for any other stored value. 1018 is also OK's number in the timer
// and scan-list dialogs.
inline constexpr Control kExtList{1018, ControlKind::kPushButton, "<<"};
inline constexpr Control kBackup{1012, ControlKind::kCheckBox, "杀毒备份文件"};
inline constexpr Control kZip{1017, ControlKind::kCheckBox, "压缩文件"};
inline constexpr Control kMacro{1106, ControlKind::kCheckBox, "检测可疑宏"};
inline constexpr Control kFloppy{1109, ControlKind::kCheckBox, "退出时检测软区"};
// 1004 is reused here, on the management page and on the system page.
inline constexpr Control kProtectShares{1004, ControlKind::kCheckBox, "启用共享目录保护"};
inline constexpr Control kOnlyListed{1108, ControlKind::kRadioButton, "只允许写后缀文件写共享目录"};
inline constexpr Control kForbidListed{1107, ControlKind::kRadioButton, "不允许写后缀文件写共享目录"};
inline constexpr Control kFound{kNoNumber, ControlKind::kGroupBox, "发现病毒时"};
// Its items are kActionItems, 0 to 3, in the order of the stored "m_findvirus" value.
inline constexpr Control kAction{1072, ControlKind::kComboBox};

// Sets the shared-folder rules apart from the scan options.
inline constexpr Control kSeparator{kNoNumber, ControlKind::kLine};

inline constexpr Control kControls[] = {
    kBootStart, kDelayStart, kOptions, kAllFiles, kExecutables,   kSpecified,     kNetwork, kExtList, kBackup,
    kZip,       kMacro,      kFloppy,  kSeparator, kProtectShares, kOnlyListed, kForbidListed, kFound,   kAction,
};

inline constexpr DialogTemplate kTemplate{129, "实时配置", 250, 166, kControls};

// Items of the action combo, by the stored "m_findvirus".
inline constexpr std::array<std::string_view, 4> kActionItems = {
    "仅仅通知，不处理", "询问后处理", "自动清除病毒不提示", "自动清除病毒，弹出防火墙"};

}  // namespace nuv::res::realtime_page
