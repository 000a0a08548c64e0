#pragma once
// Upgrade settings, section "NuvNet" (page digit 4): download method, way of
// reaching the Internet, proxy and the shared folder of local network upgrades.
// The timer keys of the same section belong to TimerSettings.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings_table.h"

namespace nuv {

struct UpgradeFields {
  // Stored in the clear because the suite's upgrader reads it so; it must
  // never be printed, logged or shown unmasked, so nothing here formats it.
  std::string password;
  std::string shared_path;
  std::string proxy_address;
  std::string proxy_port;  // as typed; nothing checks it is a number
  std::string proxy_user;
  int authentication = 0;
  int download_method = -1;  // 0 HTTP, 1 FTP, 2 local network share, -1 none
  int connection = -1;       // 0 dial-up, 1 browser settings, 2 proxy, -1 none
};

// What the page shows and enables. On a handler's answer nullopt means "leave
// as it is"; OpeningStates answers every member.
struct UpgradeControlStates {
  std::optional<bool> lan_group_visible;           // 1079, 1084, 1073, 1074
  std::optional<bool> proxy_group_visible;         // 1078, 1085, 1086, 1133, 1087 and the proxy inputs
  std::optional<bool> connection_buttons_enabled;  // 1067, 1068, 1069
  std::optional<bool> proxy_server_enabled;        // 1065 address, 1075 port, 1104 authentication
  std::optional<bool> proxy_login_enabled;         // 1076 user, 1077 password
};

class UpgradeSettings {
 public:
  static constexpr std::string_view kSection = "NuvNet";
  enum Method { kHttp = 0, kFtp = 1, kLanShare = 2 };
  enum Connection { kDialUp = 0, kBrowser = 1, kProxy = 2 };

  // In the order SaveSettings writes them. The two radio groups store the
  // button's index itself and read an empty key differently with no window.
  static constexpr std::array<SettingRow<UpgradeFields>, 8> kRows = {{
      TextRow("Address", &UpgradeFields::proxy_address, 1065),
      CheckRow("Rz", &UpgradeFields::authentication, 1104),
      IndexRow("DownLoad", &UpgradeFields::download_method, 1060, -1, kHttp),
      TextRow("PassWord", &UpgradeFields::password, 1077),
      TextRow("Port", &UpgradeFields::proxy_port, 1075),
      TextRow("PathName", &UpgradeFields::shared_path, 1073),
      TextRow("User", &UpgradeFields::proxy_user, 1076),
      IndexRow("Internet", &UpgradeFields::connection, 1067, -1, kBrowser),
  }};

  void LoadSettings(ProfileSession& files) {
    ReadRows<UpgradeFields>(files, kSection, kRows, fields, ReadKind::kLoad);
  }
  void ReadSettings(ProfileSession& files) {
    ReadRows<UpgradeFields>(files, kSection, kRows, fields, ReadKind::kRead);
  }
  void SaveSettings(ProfileSession& files) const { WriteRows<UpgradeFields>(files, kSection, kRows, fields); }

  int GetDownloadMethod() const { return fields.download_method; }

  // The page as it opens after LoadSettings, starting from the template
  // (LAN group hidden, everything else shown and enabled).
  UpgradeControlStates OpeningStates() const;

  // Click handlers: each sets its field and answers what changes on the page.
  UpgradeControlStates ChooseDownloadMethod(int method);
  UpgradeControlStates ChooseConnection(int connection);
  UpgradeControlStates SetAuthentication(int authentication);

  UpgradeFields fields;
};

}  // namespace nuv
