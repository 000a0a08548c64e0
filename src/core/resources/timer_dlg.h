/*
 * Declares the upgrade timer dialog's controls and template 155, 241 by 163 dialog units. Four
 * radio buttons choose no fixed time, daily, weekly or monthly. A weekday combo and a day edit
 * with its spin box serve the weekly and monthly choices. Hour and minute edits, each paired with
 * a spin box, give the download time.
 */
#pragma once
// CTimerDlg's template: the upgrade timer dialog.

#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::timer_dlg {

inline constexpr Control kMethodFrame{kNoNumber, ControlKind::kGroupBox, "定时方式"};
inline constexpr Control kNoFixedTime{1135, ControlKind::kRadioButton, "使用不定时升级"};
inline constexpr Control kDaily{1134, ControlKind::kRadioButton, "每天"};
// 1001 and 1002 repeat the scan page's executable and specified buttons' numbers.
inline constexpr Control kWeekly{1001, ControlKind::kRadioButton, "每周"};
inline constexpr Control kMonthly{1002, ControlKind::kRadioButton, "每月"};
// With "每周" chosen and no weekday picked, OK shows kAskWeekday instead of closing.
inline constexpr Control kWeekdayList{1062, ControlKind::kComboBox};
inline constexpr Control kDay{1064, ControlKind::kEdit};
// Each up-down control here sits beside the edit it steps: day, hour and minute.
inline constexpr Control kDaySpin{1142, ControlKind::kUpDown};
inline constexpr Control kTimeFrame{kNoNumber, ControlKind::kGroupBox, "下载时间"};
inline constexpr Control kHourLabel{kNoNumber, ControlKind::kLabel, "小时"};
inline constexpr Control kHour{1136, ControlKind::kEdit};
inline constexpr Control kHourSpin{1141, ControlKind::kUpDown};
inline constexpr Control kMinuteLabel{kNoNumber, ControlKind::kLabel, "分钟"};
inline constexpr Control kMinute{1139, ControlKind::kEdit};
inline constexpr Control kMinuteSpin{1140, ControlKind::kUpDown};
// OK and Cancel are 1018 and 1092, as in the scan-file list dialogs, not the platform's 1 and 2.
inline constexpr Control kOk{1018, ControlKind::kPushButton, "确定"};
inline constexpr Control kCancel{1092, ControlKind::kPushButton, "取消"};

inline constexpr Control kControls[] = {
    kMethodFrame, kNoFixedTime, kDaily,    kWeekly,      kMonthly, kWeekdayList, kDay, kDaySpin, kTimeFrame,
    kHourLabel,   kHour,        kHourSpin, kMinuteLabel, kMinute,  kMinuteSpin,  kOk,  kCancel,
};

inline constexpr DialogTemplate kTemplate{155, "定时配置窗口", 241, 163, kControls};

// OK with "每周" and no weekday chosen.
inline constexpr std::string_view kAskWeekday = "请选择每周在星期几升级。";

}  // namespace nuv::res::timer_dlg
