#pragma once
// Upgrade settings, section "NuvNet" (page digit 4): download method, way of
// reaching the Internet, proxy and the shared folder of local network upgrades.
// The timer keys of the same section belong to TimerSettings.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/resources/upgrade_page.h"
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
  std::optional<bool> lan_group_visible;           // the shared path with its frame, label and "<<"
  std::optional<bool> proxy_group_visible;         // the proxy frame, its labels and the proxy inputs
  std::optional<bool> connection_buttons_enabled;  // the three ways of reaching the Internet
  std::optional<bool> proxy_server_enabled;        // address, port, authentication
  std::optional<bool> proxy_login_enabled;         // user, password
};

class UpgradeSettings : public RowSettings<UpgradeSettings, UpgradeFields> {
 public:
  static constexpr std::string_view kSection = "NuvNet";
  enum Method { kHttp = 0, kFtp = 1, kLanShare = 2 };
  enum Connection { kDialUp = 0, kBrowser = 1, kProxy = 2 };

  // In the order SaveSettings writes them. The two radio groups store the
  // button's index itself and read an empty key differently with no window.
  static constexpr std::array<SettingRow<UpgradeFields>, 8> kRows = {{
      TextRow("Address", &UpgradeFields::proxy_address, res::upgrade_page::kAddress),
      CheckRow("Rz", &UpgradeFields::authentication, res::upgrade_page::kAuthentication),
      IndexRow("DownLoad", &UpgradeFields::download_method,
               {res::upgrade_page::kHttp, res::upgrade_page::kFtp, res::upgrade_page::kLanShare}, -1, kHttp),
      TextRow("PassWord", &UpgradeFields::password, res::upgrade_page::kPassword),
      TextRow("Port", &UpgradeFields::proxy_port, res::upgrade_page::kPort),
      TextRow("PathName", &UpgradeFields::shared_path, res::upgrade_page::kSharedPath),
      TextRow("User", &UpgradeFields::proxy_user, res::upgrade_page::kUser),
      IndexRow("Internet", &UpgradeFields::connection,
               {res::upgrade_page::kDialUp, res::upgrade_page::kBrowser, res::upgrade_page::kProxy}, -1, kBrowser),
  }};
  // The page takes the choices first, so that a refused text keeps no stale
  // choice behind it: DownLoad, Internet, Rz, then PassWord, PathName,
  // Address, Port, User.
  static constexpr std::array<std::size_t, kRows.size()> kTakeOrder = {2, 7, 1, 3, 5, 0, 4, 6};

  int GetDownloadMethod() const { return fields.download_method; }

  // The page as it opens after LoadSettings, starting from the template
  // (LAN group hidden, everything else shown and enabled).
  UpgradeControlStates OpeningStates() const;

  // Click handlers: each sets its field and answers what changes on the page.
  UpgradeControlStates ChooseDownloadMethod(int method);
  UpgradeControlStates ChooseConnection(int connection);
  UpgradeControlStates SetAuthentication(int authentication);

  // Whether a shared path comes back whole from the settings file; the page
  // refuses a longer one, chosen or typed, rather than upgrade from a cut path.
  static bool SharedPathReadsBackWhole(std::string_view path) { return ReadsBackWhole(path); }
};

}  // namespace nuv
