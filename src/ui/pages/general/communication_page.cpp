#include "ui/pages/general/communication_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/gbk_text.h"

namespace nuv::ui {
namespace {

enum Control {
  kReportToServer = 1053,
  kRemote = 1054,
  kMessage = 1005,
  kPort = 1075,
  kServerName = 1122,
  kIp = 1123,
};

}  // namespace

CPage6::CPage6(const LocalHost& host, QWidget* parent)
    : SettingsPage(kTemplate, Text("通讯管理配置"), QSize(250, 166), parent), settings_(host) {
  auto* reporting = new QGroupBox(Text("病毒上报"));
  auto* grid = new QGridLayout(reporting);
  grid->addWidget(new QLabel(Text("监控机名")), 0, 0);
  grid->addWidget(new QLabel(Text("监控机IP")), 1, 0);
  auto* port = Numbered(new QLineEdit, kPort);
  // The port is shown, never changed here.
  port->setEnabled(false);
  grid->addWidget(new QLabel(Text("通讯端口")), 2, 0);
  grid->addWidget(Numbered(new QLineEdit, kServerName), 0, 1);
  grid->addWidget(Numbered(new QLineEdit, kIp), 1, 1);
  grid->addWidget(port, 2, 1);
  grid->setColumnStretch(1, 1);

  auto* page = new QVBoxLayout(this);
  page->addWidget(CheckBox("发现病毒上报", kReportToServer));
  page->addWidget(CheckBox("启动远程管理", kRemote));
  page->addWidget(CheckBox("启动远程消息接收", kMessage));
  page->addWidget(reporting);
  page->addStretch();

  watchControls();
}

void CPage6::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  ShowFields();
}

bool CPage6::TakeFields() {
  // The port edit is disabled, so its field is kept byte for byte.
  CommunicationFields& f = settings_.fields;
  for (const auto& row : CommunicationSettings::kRows) {
    if (row.encoding == Encoding::kCheck) f.*row.number = takeCheck(row.controls.front());
  }
  return takeText(kServerName, f.m_servername) && takeText(kIp, f.m_ip);
}

void CPage6::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage6::ShowFields() {
  showQuietly([this] {
    CommunicationFields& f = settings_.fields;
    for (const auto& row : CommunicationSettings::kRows) {
      if (row.encoding == Encoding::kCheck) showCheck(row.controls.front(), f.*row.number);
      if (row.encoding == Encoding::kText) showText(row.controls.front(), f.*row.text);
    }
  });
}

}  // namespace nuv::ui
