#include "core/pages/upgrade/upgrade_settings.h"

namespace nuv {

namespace {

// The groups a download method shows and enables; nothing for any other value.
UpgradeControlStates MethodGroupStates(int method) {
  UpgradeControlStates s;
  switch (method) {
    case UpgradeSettings::kHttp:
      s.lan_group_visible = false;
      s.proxy_group_visible = true;
      s.connection_buttons_enabled = true;
      break;
    case UpgradeSettings::kFtp:
      s.lan_group_visible = false;
      s.proxy_group_visible = true;
      s.connection_buttons_enabled = false;
      break;
    case UpgradeSettings::kLanShare:
      s.lan_group_visible = true;
      s.proxy_group_visible = false;
      s.connection_buttons_enabled = false;
      break;
    default:
      break;
  }
  return s;
}

}  // namespace

UpgradeControlStates UpgradeSettings::OpeningStates() const {
  UpgradeControlStates s = MethodGroupStates(fields.download_method);
  // The template's groups are HTTP's; any other method leaves them so.
  if (!s.lan_group_visible.has_value()) s = MethodGroupStates(kHttp);
  // The proxy inputs open as the stored setup leaves them: usable only for an
  // HTTP download through a proxy, the login only with authentication. (Always
  // opening them disabled would make a stored proxy setup look inert until the
  // proxy button is clicked again.)
  const bool proxy = fields.download_method == kHttp && fields.connection == kProxy;
  s.proxy_server_enabled = proxy;
  s.proxy_login_enabled = proxy && fields.authentication != 0;
  return s;
}

UpgradeControlStates UpgradeSettings::ChooseDownloadMethod(int method) {
  fields.download_method = method;
  UpgradeControlStates s = MethodGroupStates(method);
  if (method == kHttp && fields.connection == kProxy) {
    s.proxy_server_enabled = true;
    // A stored "Rz" other than 0 or 1 (the box's third state) leaves the login as it is.
    if (fields.authentication == 0 || fields.authentication == 1) s.proxy_login_enabled = fields.authentication == 1;
  } else if (method == kFtp) {
    s.proxy_server_enabled = false;
    s.proxy_login_enabled = false;
  }
  return s;
}

UpgradeControlStates UpgradeSettings::ChooseConnection(int connection) {
  fields.connection = connection;
  UpgradeControlStates s;
  if (connection == kProxy) {
    s.proxy_server_enabled = true;  // user and password keep their state
  } else if (connection == kDialUp || connection == kBrowser) {
    s.proxy_server_enabled = false;
    s.proxy_login_enabled = false;
  }
  return s;
}

UpgradeControlStates UpgradeSettings::SetAuthentication(int authentication) {
  fields.authentication = authentication;
  UpgradeControlStates s;
  s.proxy_login_enabled = authentication != 0;
  return s;
}

}  // namespace nuv
