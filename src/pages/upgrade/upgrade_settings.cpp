#include "pages/upgrade/upgrade_settings.h"

namespace nuv {

UpgradeControlStates UpgradeSettings::OpeningStates() const {
  UpgradeControlStates s{false, true, true, true, true};
  switch (fields.download_method) {
    case kHttp:
      s.lan_group_visible = false;
      break;
    case kFtp:
      s.lan_group_visible = false;
      s.connection_buttons_enabled = false;
      s.proxy_group_visible = true;
      break;
    case kLanShare:
      s.connection_buttons_enabled = false;
      s.proxy_group_visible = false;
      s.lan_group_visible = true;
      break;
    default:
      break;
  }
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
  UpgradeControlStates s;
  switch (method) {
    case kHttp:
      s.connection_buttons_enabled = true;
      s.proxy_group_visible = true;
      s.lan_group_visible = false;
      if (fields.connection == kProxy) {
        s.proxy_server_enabled = true;
        s.proxy_login_enabled = fields.authentication != 0;
      }
      break;
    case kFtp:
      s.lan_group_visible = false;
      s.connection_buttons_enabled = false;
      s.proxy_group_visible = true;
      s.proxy_server_enabled = false;
      s.proxy_login_enabled = false;
      break;
    case kLanShare:
      s.connection_buttons_enabled = false;
      s.proxy_group_visible = false;
      s.lan_group_visible = true;
      break;
    default:
      break;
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
