#pragma once
// The configuration sheet: the platform's property sheet, so no template of
// its own; its title and the buttons it adds under the tabs.

#include "core/resources/dialog_template.h"

namespace nuv::res::config_sheet {

inline constexpr std::string_view kTitle = "高级配制";
inline constexpr std::string_view kBannerText = "Orvane杀毒";
// Beside the buttons, from the opening on, when the command line names no
// target file; the short form of the message OK shows then.
inline constexpr std::string_view kNotSavableLine = "命令行没有指明目标文件，所做的修改不能保存。";

inline constexpr Control kOk{1, ControlKind::kPushButton, "确定"};
inline constexpr Control kCancel{2, ControlKind::kPushButton, "取消"};
inline constexpr Control kApply{0x3021, ControlKind::kPushButton, "应用"};

}  // namespace nuv::res::config_sheet
