#pragma once
// Communication with the monitoring computer, the page's own keys of section
// "proppage5" (page digit 6; the management page owns the others).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/pages/general/local_host.h"
#include "core/resources/communication_page.h"
#include "core/settings/settings_table.h"

namespace nuv {

struct CommunicationFields {
  std::string m_servername;  // monitoring computer's name, GBK
  int m_remote = 0;
  int m_message = 0;
  int m_reporttoserver = 0;
  std::string m_port;  // kept as text, never interpreted
  std::string m_ip;    // monitoring computer's address
};

class CommunicationSettings {
 public:
  static constexpr std::string_view kSection = "proppage5";
  // In the order SaveSettings writes them. The three boxes are ticked when
  // their key is missing: a fresh client reports and accepts management.
  static constexpr std::array<SettingRow<CommunicationFields>, 6> kRows = {{
      TextRow("m_servername", &CommunicationFields::m_servername, res::communication_page::kServerName),
      CheckRow("m_remote", &CommunicationFields::m_remote, res::communication_page::kRemote, 1),
      CheckRow("m_message", &CommunicationFields::m_message, res::communication_page::kMessage, 1),
      CheckRow("m_reporttoserver", &CommunicationFields::m_reporttoserver,
               res::communication_page::kReportToServer, 1),
      TextRow("m_port", &CommunicationFields::m_port, res::communication_page::kPort),
      TextRow("m_ip", &CommunicationFields::m_ip, res::communication_page::kIp),
  }};
  // The rows the page takes back: the boxes, then the two names. The port's
  // edit is disabled, so its field is kept byte for byte.
  static constexpr std::array<std::size_t, 5> kTakeOrder = {1, 2, 3, 0, 5};

  explicit CommunicationSettings(const LocalHost& host = SystemLocalHost()) : host_(&host) {}

  // Loading and reading differ only in the window steps, so both are the same here.
  void LoadSettings(ProfileSession& files) { Read(files); }
  void ReadSettings(ProfileSession& files) { Read(files); }
  void SaveSettings(ProfileSession& files) const {
    WriteRows<CommunicationFields>(files, kSection, kRows, fields);
  }

  CommunicationFields fields;

 private:
  void Read(ProfileSession& files);
  // A source naming no monitoring computer at all gets this computer.
  void ApplyLocalDefault();

  const LocalHost* host_;
};

}  // namespace nuv
