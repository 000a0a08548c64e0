/*
 * Declares the communication page's ten controls and the template, numbered 133, that lists them
 * at 250 by 166 dialog units. Three check boxes switch reporting, remote management and message
 * receiving. Three edit boxes hold the server's name, IP and port, each beside an unnumbered
 * caption label.
 */
#pragma once
// CPage6's template: the communication settings page (page digit 6).

#include "core/resources/dialog_template.h"

namespace nuv::res::communication_page {

inline constexpr Control kReportToServer{1053, ControlKind::kCheckBox, "发现病毒上报"};
inline constexpr Control kRemote{1054, ControlKind::kCheckBox, "启动远程管理"};
inline constexpr Control kMessage{1005, ControlKind::kCheckBox, "启动远程消息接收"};
inline constexpr Control kReporting{kNoNumber, ControlKind::kGroupBox, "病毒上报"};
inline constexpr Control kServerNameCaption{kNoNumber, ControlKind::kLabel, "监控机名"};
inline constexpr Control kIpCaption{kNoNumber, ControlKind::kLabel, "监控机IP"};
// 1075 is also the upgrade page's port box, so a number is unique only within one template.
inline constexpr Control kPort{1075, ControlKind::kEdit};
inline constexpr Control kPortCaption{kNoNumber, ControlKind::kLabel, "通讯端口"};
inline constexpr Control kServerName{1122, ControlKind::kEdit};
inline constexpr Control kIp{1123, ControlKind::kEdit};

// FindControl searches this array in order and returns the first control with a matching number.
inline constexpr Control kControls[] = {
    kReportToServer, kRemote, kMessage,     kReporting,  kServerNameCaption,
    kIpCaption,      kPort,   kPortCaption, kServerName, kIp,
};

inline constexpr DialogTemplate kTemplate{133, "通讯管理配置", 250, 166, kControls};

}  // namespace nuv::res::communication_page
