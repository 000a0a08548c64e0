#include "ui/pages/general/management_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ui/widgets/gbk_text.h"

namespace nuv::ui {
namespace {

enum Control {
  kWarning = 1004,
  kForbidModify = 1120,
  kForbidExit = 1006,
  kAccount = 1126,
  kReport = 1127,
  kScanHide = 1143,
};

}  // namespace

CPage7::CPage7(QWidget* parent) : SettingsPage(kTemplate, Text("管理配置"), QSize(250, 166), parent) {
  auto* reporting = new QGroupBox(Text("信息上报"));
  auto* reporting_column = new QVBoxLayout(reporting);
  reporting_column->addWidget(CheckBox("上报所有的病毒信息", kReport));
  reporting_column->addWidget(CheckBox("上报病毒信息统计", kAccount));
  reporting_column->addWidget(CheckBox("退出病毒防火墙报警", kWarning));

  auto* rights = new QGroupBox(Text("用户权限"));
  auto* rights_column = new QVBoxLayout(rights);
  rights_column->addWidget(CheckBox("用户不可更改软件配置", kForbidModify));
  rights_column->addWidget(CheckBox("用户不可退出病毒防火墙", kForbidExit));
  rights_column->addWidget(CheckBox("远程扫描时隐藏扫描界面", kScanHide));

  auto* page = new QVBoxLayout(this);
  page->addWidget(reporting);
  page->addWidget(rights);
  page->addStretch();

  watchControls();
}

void CPage7::LoadSettings(ProfileSession& files) {
  // Without a source file nothing was read and the controls keep showing the fields.
  if (settings_.LoadSettings(files)) ShowFields();
}

bool CPage7::TakeFields() {
  for (const auto& row : ManagementSettings::kRows) settings_.fields.*row.number = takeCheck(row.controls.front());
  return true;
}

void CPage7::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage7::ShowFields() {
  showQuietly([this] {
    for (const auto& row : ManagementSettings::kRows) showCheck(row.controls.front(), settings_.fields.*row.number);
  });
}

}  // namespace nuv::ui
