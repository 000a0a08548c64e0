#include "ui/pages/protection/realtime_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/sheet/file_scope_buttons.h"
#include "ui/widgets/editable_combo.h"
#include "ui/widgets/gbk_text.h"

namespace nuv::ui {
namespace {

enum Control {
  kBootStart = 1034,
  kDelayStart = 1035,
  kAllFiles = 1029,
  kExecutables = 1036,
  kSpecified = 1037,
  kNetwork = 1014,
  kExtList = RealtimeSettings::kExtListButton,
  kBackup = 1012,
  kZip = 1017,
  kMacro = 1106,
  kFloppy = 1109,
  kProtectShares = 1004,
  kOnlyListed = RealtimeSettings::kShareRuleButtons[0],
  kForbidListed = RealtimeSettings::kShareRuleButtons[1],
  kAction = 1072,
};

constexpr FileScopeControls kFileScope = {{kAllFiles, kExecutables, kSpecified}, kExtList};

}  // namespace

CPage2::CPage2(QWidget* parent) : SettingsPage(kTemplate, Text("实时配置"), QSize(250, 166), parent) {
  auto* start_row = new QHBoxLayout;
  start_row->addWidget(CheckBox("启动时自动加载防火墙", kBootStart));
  start_row->addWidget(CheckBox("延时1分钟启动", kDelayStart));
  start_row->addStretch();

  auto* options = new QGroupBox(Text("实时查毒选项"));
  auto* grid = new QGridLayout(options);
  grid->setVerticalSpacing(dluY(2));
  auto* ext_list = Numbered(new QPushButton(Text("<<")), kExtList);
  ext_list->setAutoDefault(false);
  auto* specified_row = new QHBoxLayout;
  specified_row->addWidget(SoloRadio(Text("指定文件类型"), kSpecified));
  specified_row->addWidget(ext_list);
  specified_row->addStretch();
  grid->addWidget(SoloRadio(Text("所有文件"), kAllFiles), 0, 0);
  grid->addWidget(SoloRadio(Text("可执行文件"), kExecutables), 1, 0);
  grid->addLayout(specified_row, 2, 0);
  grid->addWidget(CheckBox("杀毒备份文件", kBackup), 0, 1);
  grid->addWidget(CheckBox("压缩文件", kZip), 1, 1);
  grid->addWidget(CheckBox("检测网络路径病毒", kNetwork), 2, 1);
  grid->addWidget(CheckBox("检测可疑宏", kMacro), 0, 2);
  grid->addWidget(CheckBox("退出时检测软区", kFloppy), 1, 2);

  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 3, 0, 1, 3);

  auto* only_listed = Numbered(new QRadioButton(Text("只允许写后缀文件写共享目录")), kOnlyListed);
  auto* forbid_listed = Numbered(new QRadioButton(Text("不允许写后缀文件写共享目录")), kForbidListed);
  RadioGroup(this, {only_listed, forbid_listed});
  auto* rules = new QHBoxLayout;
  rules->addSpacing(dluX(10));
  rules->addWidget(only_listed);
  rules->addWidget(forbid_listed);
  rules->addStretch();
  grid->addWidget(CheckBox("启用共享目录保护", kProtectShares), 4, 0, 1, 3);
  grid->addLayout(rules, 5, 0, 1, 3);

  auto* found = new QGroupBox(Text("发现病毒时"));
  auto* found_row = new QHBoxLayout(found);
  QStringList actions;
  for (std::string_view item : RealtimeSettings::kActionItems) actions << Text(item);
  auto* action = EditableCombo(kAction, actions);
  action->setMinimumContentsLength(14);
  found_row->addWidget(action);
  found_row->addStretch();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(dluX(4), dluY(4), dluX(4), dluY(4));
  page->addLayout(start_row);
  page->addWidget(options);
  page->addWidget(found);
  page->addStretch();

  watchControls();
  WatchFileScope(this, kFileScope, settings_);
  connect(ext_list, &QPushButton::clicked, this, [this] { OpenExtList(RealtimeSettings::kExtListVariant); });
  connect(control<QCheckBox>(kBootStart), &QCheckBox::clicked, this, [this] {
    TakeFields();
    control<QCheckBox>(kDelayStart)->setEnabled(settings_.DelayStartEnabledOnClick());
  });
  connect(control<QCheckBox>(kProtectShares), &QCheckBox::clicked, this, [this] {
    TakeFields();
    const bool enabled = settings_.ShareRuleButtonsEnabledOnClick();
    for (int number : RealtimeSettings::kShareRuleButtons) control<QRadioButton>(number)->setEnabled(enabled);
  });
  // Every click opens the list, also on the rule already chosen.
  connect(only_listed, &QRadioButton::clicked, this,
          [this] { ChooseShareRule(RealtimeSettings::ShareRule::kOnlyListed); });
  connect(forbid_listed, &QRadioButton::clicked, this,
          [this] { ChooseShareRule(RealtimeSettings::ShareRule::kForbidListed); });
  connect(action, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) settings_.ChooseAction(index);
  });
}

void CPage2::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  EnableOnLoad();
  ShowFields();
}

bool CPage2::TakeFields() {
  // The action index follows the user's picks only, so a stored index the
  // combo cannot show is written back unchanged; the action text is not stored.
  return takeRows<RealtimeFields>(RealtimeSettings::kRows, settings_.fields);
}

void CPage2::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage2::ShowFields() {
  showQuietly([this] {
    RealtimeFields& f = settings_.fields;
    showRows<RealtimeFields>(RealtimeSettings::kRows, f);
    ShowComboChoice(control<QComboBox>(kAction), f.m_findvirus, Text(RealtimeSettings::ActionItemText(f.m_findvirus)));
  });
}

void CPage2::ChooseShareRule(RealtimeSettings::ShareRule rule) {
  const int variant = settings_.ChooseShareRule(rule);
  showQuietly([this] { showRadio({kOnlyListed, kForbidListed}, settings_.fields.m_stop_extrafile_write_sharepath); });
  OpenExtList(variant);
}

void CPage2::OpenExtList(int variant) {
  if (open_ext_list_) open_ext_list_(this, variant);
}

void CPage2::EnableOnLoad() {
  if (auto enabled = settings_.DelayStartEnabledOnLoad()) control<QCheckBox>(kDelayStart)->setEnabled(*enabled);
  EnableExtListButton(this, kFileScope, settings_);
  if (auto enabled = settings_.ShareRuleButtonsEnabledOnLoad()) {
    for (int number : RealtimeSettings::kShareRuleButtons) control<QRadioButton>(number)->setEnabled(*enabled);
  }
}

}  // namespace nuv::ui
