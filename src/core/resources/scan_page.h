/*
 * Declares the scan page's controls and template 103, 250 by 166 dialog units. Three file-scope
 * radio buttons with an "<<" list button sit above a separator. Below it are check boxes for
 * memory, boot area, archives, mailbox, network paths, backup and macros.
 */
#pragma once
// CPage1's template: the scan settings page (page digit 1).

#include "core/resources/dialog_template.h"

namespace nuv::res::scan_page {

inline constexpr Control kOptions{kNoNumber, ControlKind::kGroupBox, "配制选项"};
inline constexpr Control kAllFiles{1029, ControlKind::kRadioButton, "所有文件"};
// 1001 and 1002 here are 1036 and 1037 on the real-time page, while "all files" is 1029 on both.
inline constexpr Control kExecutables{1001, ControlKind::kRadioButton, "可执行文件"};
inline constexpr Control kSpecified{1002, ControlKind::kRadioButton, "指定文件类型"};
inline constexpr Control kExtList{1083, ControlKind::kPushButton, "<<"};
// Marked hidden, so it exists in the template for code that addresses 1030 but is never shown.
inline constexpr Control kHeuristic{1030, ControlKind::kCheckBox, "启动启发式扫描配制", true};
inline constexpr Control kSeparator{kNoNumber, ControlKind::kLine};
inline constexpr Control kMemory{1031, ControlKind::kCheckBox, "内存"};
inline constexpr Control kBoot{1032, ControlKind::kCheckBox, "引导区"};
// The archive box is 1011 here but 1017 on the real-time page, while the network and backup boxes
// share 1014 and 1012 across both.
inline constexpr Control kZip{1011, ControlKind::kCheckBox, "压缩文件"};
inline constexpr Control kMailbox{1033, ControlKind::kCheckBox, "邮箱"};
inline constexpr Control kNetwork{1014, ControlKind::kCheckBox, "检测网络路径病毒"};
inline constexpr Control kBackup{1012, ControlKind::kCheckBox, "杀毒前备份"};
inline constexpr Control kMacro{1105, ControlKind::kCheckBox, "检测可疑宏"};

inline constexpr Control kControls[] = {
    kOptions, kAllFiles, kExecutables, kSpecified, kExtList, kHeuristic, kSeparator,
    kMemory,  kBoot,     kZip,         kMailbox,   kNetwork, kBackup,    kMacro,
};

inline constexpr DialogTemplate kTemplate{103, "扫描配置", 250, 166, kControls};

}  // namespace nuv::res::scan_page
