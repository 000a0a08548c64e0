#pragma once
// CPage3's template: the mail filtering page (page digit 3).

#include <array>
#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::mail_page {

inline constexpr Control kFilter{1039, ControlKind::kCheckBox, "启动邮件过滤功能"};
inline constexpr Control kMonitor{1040, ControlKind::kCheckBox, "开机启动邮件监控程序"};
inline constexpr Control kAppendix{1041, ControlKind::kCheckBox, "生成txt邮件报警附件"};
inline constexpr Control kTimeGroup{1131, ControlKind::kGroupBox, "提示处理时间可调"};
inline constexpr Control kTime{1042, ControlKind::kEdit};
inline constexpr Control kTimeSpin{1130, ControlKind::kUpDown};
inline constexpr Control kAction{1045, ControlKind::kComboBox};
inline constexpr Control kActionGroup{1132, ControlKind::kGroupBox, "选择处理方式"};

inline constexpr Control kControls[] = {
    kFilter, kMonitor, kAppendix, kTimeGroup, kTime, kTimeSpin, kAction, kActionGroup,
};

inline constexpr DialogTemplate kTemplate{130, "邮件过滤配置", 250, 166, kControls};

// Items of the action combo, by the stored "method"; the fifth is empty and
// stores 4.
inline constexpr std::array<std::string_view, 5> kActionItems = {"自动清除邮件病毒", "对邮件病毒报警", "提示处理",
                                                                 "删除带毒邮件", ""};
// The refusal of a prompt time outside its range; %1 and %2 are its ends.
inline constexpr std::string_view kTimeRefusal = "提示处理时间必须是 %1 到 %2 之间的整数。";

}  // namespace nuv::res::mail_page
