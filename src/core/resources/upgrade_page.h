#pragma once
// CPage4's template: the upgrade settings page (page digit 4).

#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::upgrade_page {

inline constexpr Control kMethodFrame{kNoNumber, ControlKind::kGroupBox, "下载方式"};
inline constexpr Control kHttp{1060, ControlKind::kRadioButton, "HTTP"};
inline constexpr Control kFtp{1117, ControlKind::kRadioButton, "FTP"};
inline constexpr Control kLanShare{1118, ControlKind::kRadioButton, "局域网"};
inline constexpr Control kConnectionFrame{1045, ControlKind::kGroupBox, "上网方式"};
inline constexpr Control kDialUp{1067, ControlKind::kRadioButton, "通过拨号上网"};
inline constexpr Control kBrowser{1068, ControlKind::kRadioButton, "通过IE设置上网"};
inline constexpr Control kProxy{1069, ControlKind::kRadioButton, "通过代理服务器（proxy）上网"};
// Stored by nothing; kept so the control exists as in the template.
inline constexpr Control kUpgradeAtStart{1070, ControlKind::kCheckBox, "启动升级控制项", true};
// The LAN group, shown only for a local network download.
inline constexpr Control kLanFrame{1079, ControlKind::kGroupBox, "局域网升级设置", true};
inline constexpr Control kSharedPathLabel{1084, ControlKind::kLabel, "共享文件升级路径", true};
inline constexpr Control kSharedPath{1073, ControlKind::kEdit, {}, true};
inline constexpr Control kBrowse{1074, ControlKind::kPushButton, "<<", true};
// The proxy group, in the LAN group's place.
inline constexpr Control kProxyFrame{1078, ControlKind::kGroupBox, "代理设置"};
inline constexpr Control kAddressLabel{1085, ControlKind::kLabel, "地址"};
inline constexpr Control kPortLabel{1086, ControlKind::kLabel, "端口"};
inline constexpr Control kAddress{1065, ControlKind::kEdit};
inline constexpr Control kPort{1075, ControlKind::kEdit};
inline constexpr Control kUserLabel{1133, ControlKind::kLabel, "用户"};
inline constexpr Control kPasswordLabel{1087, ControlKind::kLabel, "口令"};
inline constexpr Control kUser{1076, ControlKind::kEdit};
inline constexpr Control kPassword{1077, ControlKind::kEdit};  // masked
inline constexpr Control kAuthentication{1104, ControlKind::kCheckBox, "认证"};
inline constexpr Control kDownloadTasks{1018, ControlKind::kPushButton, "下载文件设置"};
inline constexpr Control kTimer{1092, ControlKind::kPushButton, "启动定时设置"};

inline constexpr Control kControls[] = {
    kMethodFrame,
    kHttp,
    kFtp,
    kLanShare,
    kConnectionFrame,
    kDialUp,
    kBrowser,
    kProxy,
    kUpgradeAtStart,
    kLanFrame,
    kSharedPathLabel,
    kSharedPath,
    kBrowse,
    kProxyFrame,
    kAddressLabel,
    kPortLabel,
    kAddress,
    kPort,
    kUserLabel,
    kPasswordLabel,
    kUser,
    kPassword,
    kAuthentication,
    kDownloadTasks,
    kTimer,
};

inline constexpr DialogTemplate kTemplate{131, "升级配置", 251, 166, kControls};

// The title of the shared folder chooser.
inline constexpr std::string_view kFolderChooserTitle = "目录文件";
// A password GBK cannot hold is refused without quoting it back.
inline constexpr std::string_view kPasswordNotGbk =
    "口令中有 GBK 编码无法表示的字符，设置文件不能保存它。请改用其他字符。";

}  // namespace nuv::res::upgrade_page
