#include "ui/pages/upgrade/task_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <span>

#include "ui/widgets/editable_combo.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

enum Control {
  kTaskOn = 1003,
  kCheck = 1000,
  kClean = 1088,
  kUpgradeAtStart = 1056,
  kScheduleGroup = 1089,
  kKindLabel = 1045,
  kDateLabel = 1090,
  kTimeLabel = 1091,
  kKindBox = 1019,
  kDateBox = 1024,
  kTimeBox = 1025,
  kAdd = 1057,
  kDelete = 1038,
  kClear = 1027,
  kScanNow = 1030,
  kPathList = 1052,
};

// The controls that follow the task switch.
constexpr std::initializer_list<int> kScheduleControls = {kCheck,     kClean,    kScheduleGroup, kKindLabel, kKindBox,
                                                          kDateLabel, kDateBox, kTimeLabel,     kTimeBox};

const char* const kFolderTitle = "目录文件";

QStringList ViewTexts(std::span<const std::string_view> gbk_items) {
  QStringList texts;
  for (std::string_view item : gbk_items) texts << FromGbk(item);
  return texts;
}

QPushButton* Button(const char* text, int number) {
  auto* button = Numbered(new QPushButton(Text(text)), number);
  button->setAutoDefault(false);
  return button;
}

QLabel* Label(const char* text, int number) { return Numbered(new QLabel(Text(text)), number); }

}  // namespace

CPage8::CPage8(QWidget* parent) : SettingsPage(kTemplate, Text("杀毒任务配置"), QSize(250, 166), parent) {
  auto* switches = new QHBoxLayout;
  switches->addWidget(Numbered(new QCheckBox(Text("启动定时任务")), kTaskOn));
  switches->addWidget(Numbered(new QCheckBox(Text("启动时升级")), kUpgradeAtStart));
  switches->addStretch();

  auto* schedule = Numbered(new QGroupBox(Text("定时查毒")), kScheduleGroup);
  auto* check = Numbered(new QRadioButton(Text("定时查毒")), kCheck);
  auto* clean = Numbered(new QRadioButton(Text("定时杀毒")), kClean);
  RadioGroup(this, {check, clean});
  auto* scan_kind = new QVBoxLayout;
  scan_kind->addWidget(check);
  scan_kind->addWidget(clean);
  scan_kind->addStretch();
  auto* kind_box = EditableCombo(kKindBox, ViewTexts(TaskSettings::kKinds));
  auto* date_box = EditableCombo(kDateBox);
  auto* time_box = EditableCombo(kTimeBox, ViewTexts(TaskSettings::kTimes));
  auto* when = new QGridLayout;
  when->addWidget(Label("定时方式", kKindLabel), 0, 0);
  when->addWidget(kind_box, 0, 1);
  when->addWidget(Label("选择日期", kDateLabel), 1, 0);
  when->addWidget(date_box, 1, 1);
  when->addWidget(Label("选择时间", kTimeLabel), 2, 0);
  when->addWidget(time_box, 2, 1);
  when->setColumnStretch(1, 1);
  auto* schedule_row = new QHBoxLayout(schedule);
  schedule_row->addLayout(scan_kind);
  schedule_row->addSpacing(dluX(8));
  schedule_row->addLayout(when, 1);

  auto* folders = new QGroupBox(Text("定时查毒文件路径"));
  auto* path_list = Numbered(new QListWidget, kPathList);
  path_list->setSortingEnabled(false);
  path_list->setSelectionMode(QAbstractItemView::SingleSelection);
  path_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  path_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The list takes the height left over, down to a few lines.
  path_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  path_list->setMinimumHeight(dluY(36));
  auto* line = new QFrame;
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* add = Button("添加", kAdd);
  auto* remove = Button("删除", kDelete);
  auto* clear = Button("清空", kClear);
  // Never shown; kept so the control exists as in the template.
  auto* scan_now = Button("立即扫描", kScanNow);
  scan_now->hide();
  auto* folder_buttons = new QVBoxLayout;
  folder_buttons->addWidget(add);
  folder_buttons->addWidget(remove);
  folder_buttons->addWidget(clear);
  folder_buttons->addWidget(scan_now);
  folder_buttons->addStretch();
  auto* folder_row = new QHBoxLayout(folders);
  folder_row->addWidget(path_list, 1);
  folder_row->addWidget(line);
  folder_row->addLayout(folder_buttons);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(dluX(4), dluY(4), dluX(4), dluY(4));
  page->addLayout(switches);
  page->addWidget(schedule);
  page->addWidget(folders, 1);

  watchControls();
  connect(path_list, &QListWidget::itemSelectionChanged, this, &CPage8::markChanged);
  connect(control<QCheckBox>(kTaskOn), &QCheckBox::clicked, this, [this] {
    TakeFields();
    EnableSchedule();
  });
  connect(kind_box, &QComboBox::activated, this, &CPage8::ChooseKind);
  connect(date_box, &QComboBox::activated, this, [this](int position) { settings_.ChooseDate(position); });
  connect(add, &QPushButton::clicked, this, &CPage8::AddFolder);
  connect(remove, &QPushButton::clicked, this, &CPage8::DeleteFolder);
  connect(clear, &QPushButton::clicked, this, &CPage8::ClearFolders);
}

void CPage8::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  ShowFields();
  EnableSchedule();
}

bool CPage8::TakeFields() {
  // The kind follows the user's picks only and its typed text is not stored.
  TaskFields& f = settings_.fields;
  f.m_checktimeon = takeCheck(kTaskOn);
  f.m_radioscanontime = takeRadio({kCheck, kClean});
  f.m_checkstartusprite = takeCheck(kUpgradeAtStart);
  settings_.ChooseDate(control<QComboBox>(kDateBox)->currentIndex());
  auto* time_box = control<QComboBox>(kTimeBox);
  const std::optional<std::string> time = ToGbk(time_box->currentText());
  if (!time) {
    WarnNotGbk(this, time_box->currentText());
    time_box->setFocus(Qt::OtherFocusReason);
    time_box->lineEdit()->selectAll();
    return false;
  }
  f.m_combotime = *time;
  return true;
}

void CPage8::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage8::ShowFields() {
  showQuietly([this] {
    TaskFields& f = settings_.fields;
    showCheck(kTaskOn, f.m_checktimeon);
    showCheck(kUpgradeAtStart, f.m_checkstartusprite);
    showRadio({kCheck, kClean}, f.m_radioscanontime);
    ShowComboChoice(control<QComboBox>(kKindBox), f.m_combotimestyle, FromGbk(f.kind_text));
    ShowComboChoice(control<QComboBox>(kTimeBox), TaskSettings::MatchTimeItem(f.m_combotime), FromGbk(f.m_combotime));
    ShowDateBox();
    auto* path_list = control<QListWidget>(kPathList);
    path_list->clear();
    for (const std::string& path : settings_.paths()) path_list->addItem(FromGbk(path));
  });
}

void CPage8::ShowDateBox() {
  auto* date_box = control<QComboBox>(kDateBox);
  date_box->clear();
  date_box->addItems(ViewTexts(settings_.date_items()));
  ShowComboChoice(date_box, settings_.ChosenDate());
}

void CPage8::EnableSchedule() {
  const TaskControlStates states = settings_.ControlStates();
  for (int number : kScheduleControls) control<QWidget>(number)->setEnabled(states.schedule_enabled);
  control<QComboBox>(kDateBox)->setEnabled(states.date_enabled);
  control<QComboBox>(kTimeBox)->setEnabled(states.time_enabled);
}

void CPage8::ChooseKind(int kind) {
  if (kind < 0) return;
  settings_.ChooseKind(kind);
  if (!TaskSettings::DateItemsForKind(kind).empty()) {
    // A weekly or monthly task starts over with no date chosen.
    showQuietly([this] { ShowDateBox(); });
    TakeFields();
  }
  EnableSchedule();
}

void CPage8::AddFolder() {
  const std::optional<std::string> gbk = ChooseGbkFolder(this, Text(kFolderTitle));
  if (!gbk) return;
  // A full list drops the pick.
  if (settings_.AddPath(*gbk)) control<QListWidget>(kPathList)->addItem(FromGbk(*gbk));
}

void CPage8::DeleteFolder() {
  auto* path_list = control<QListWidget>(kPathList);
  const QList<QListWidgetItem*> chosen = path_list->selectedItems();
  if (chosen.isEmpty()) return;
  const int row = path_list->row(chosen.front());
  if (settings_.DeletePath(row)) delete path_list->takeItem(row);
}

void CPage8::ClearFolders() {
  settings_.ClearPaths();
  control<QListWidget>(kPathList)->clear();
}

}  // namespace nuv::ui
