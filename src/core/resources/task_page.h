#pragma once
// CPage8's template: the scheduled scan task page (page digit 8).

#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::task_page {

inline constexpr Control kTaskOn{1003, ControlKind::kCheckBox, "启动定时任务"};
inline constexpr Control kCheck{1000, ControlKind::kRadioButton, "定时查毒"};
inline constexpr Control kClean{1088, ControlKind::kRadioButton, "定时杀毒"};
inline constexpr Control kUpgradeAtStart{1056, ControlKind::kCheckBox, "启动时升级"};
inline constexpr Control kScheduleFrame{1089, ControlKind::kGroupBox, "定时查毒"};
inline constexpr Control kFoldersFrame{kNoNumber, ControlKind::kGroupBox, "定时查毒文件路径"};
inline constexpr Control kKindLabel{1045, ControlKind::kLabel, "定时方式"};
inline constexpr Control kDateLabel{1090, ControlKind::kLabel, "选择日期"};
inline constexpr Control kTimeLabel{1091, ControlKind::kLabel, "选择时间"};
inline constexpr Control kKindBox{1019, ControlKind::kComboBox};
inline constexpr Control kDateBox{1024, ControlKind::kComboBox};
inline constexpr Control kTimeBox{1025, ControlKind::kComboBox};
inline constexpr Control kAdd{1057, ControlKind::kPushButton, "添加"};
inline constexpr Control kDelete{1038, ControlKind::kPushButton, "删除"};
inline constexpr Control kClear{1027, ControlKind::kPushButton, "清空"};
// Never shown; kept so the control exists as in the template.
inline constexpr Control kScanNow{1030, ControlKind::kPushButton, "立即扫描", true};
inline constexpr Control kSeparator{kNoNumber, ControlKind::kLine};  // vertical
inline constexpr Control kPathList{1052, ControlKind::kListBox};

inline constexpr Control kControls[] = {
    kTaskOn,    kCheck,     kClean,     kUpgradeAtStart, kScheduleFrame, kFoldersFrame,
    kKindLabel, kDateLabel, kTimeLabel, kKindBox,        kDateBox,       kTimeBox,
    kAdd,       kDelete,    kClear,     kScanNow,        kSeparator,     kPathList,
};

inline constexpr DialogTemplate kTemplate{135, "杀毒任务配置", 250, 166, kControls};

// The title of the folder chooser of the path list.
inline constexpr std::string_view kFolderChooserTitle = "目录文件";
// Leaving the page or OK with the task on, weekly or monthly, and no date chosen.
inline constexpr std::string_view kAskDate = "请选择定时杀毒在哪一天进行。";

}  // namespace nuv::res::task_page
