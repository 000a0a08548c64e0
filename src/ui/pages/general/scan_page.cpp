#include "ui/pages/general/scan_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/sheet/file_scope_buttons.h"
#include "ui/widgets/gbk_text.h"

namespace nuv::ui {
namespace {

enum Control {
  kAllFiles = 1029,
  kExecutables = 1001,
  kSpecified = 1002,
  kHeuristic = 1030,
  kExtList = 1083,
  kMemory = 1031,
  kBoot = 1032,
  kZip = 1011,
  kNetwork = 1014,
  kMailbox = 1033,
  kBackup = 1012,
  kMacro = 1105,
};

constexpr FileScopeControls kFileScope = {{kAllFiles, kExecutables, kSpecified}, kExtList};

}  // namespace

CPage1::CPage1(QWidget* parent) : SettingsPage(kTemplate, Text("扫描配置"), QSize(250, 166), parent) {
  auto* frame = new QGroupBox(Text("配制选项"));
  auto* inside = new QVBoxLayout(frame);

  auto* ext_list = Numbered(new QPushButton(Text("<<")), kExtList);
  ext_list->setAutoDefault(false);
  auto* specified_row = new QHBoxLayout;
  specified_row->addWidget(SoloRadio(Text("指定文件类型"), kSpecified));
  specified_row->addWidget(ext_list);
  specified_row->addStretch();
  inside->addWidget(SoloRadio(Text("所有文件"), kAllFiles));
  inside->addWidget(SoloRadio(Text("可执行文件"), kExecutables));
  inside->addLayout(specified_row);

  auto* heuristic = CheckBox("启动启发式扫描配制", kHeuristic);
  heuristic->hide();
  inside->addWidget(heuristic);

  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  inside->addWidget(line);

  auto* places = new QGridLayout;
  places->addWidget(CheckBox("内存", kMemory), 0, 0);
  places->addWidget(CheckBox("引导区", kBoot), 0, 1);
  places->addWidget(CheckBox("压缩文件", kZip), 1, 0);
  places->addWidget(CheckBox("邮箱", kMailbox), 1, 1);
  places->addWidget(CheckBox("检测网络路径病毒", kNetwork), 2, 0);
  places->addWidget(CheckBox("杀毒前备份", kBackup), 2, 1);
  places->addWidget(CheckBox("检测可疑宏", kMacro), 3, 0);
  inside->addLayout(places);
  inside->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addWidget(frame);

  watchControls();
  WatchFileScope(this, kFileScope, settings_);
  connect(ext_list, &QPushButton::clicked, this, [this] {
    if (open_ext_list_) open_ext_list_(this, 0);
  });
}

void CPage1::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  EnableExtListButton(this, kFileScope, settings_);
  ShowFields();
}

bool CPage1::TakeFields() {
  return takeRows<ScanFields>(ScanSettings::kRows, settings_.fields);
}

void CPage1::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage1::ShowFields() {
  showQuietly([this] {
    showRows<ScanFields>(ScanSettings::kRows, settings_.fields);
  });
}

}  // namespace nuv::ui
