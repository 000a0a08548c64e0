/*
 * Builds the scheduled scan task page and keeps its controls and a TaskSettings model in step. The
 * constructor lays out the task switches, the schedule group and the folder list, then wires the
 * handlers. The task switch and the kind box take the fields and then redo the enabling. The date
 * box writes its position straight into the model. Each folder button changes the model's path
 * list first and changes the list widget only when the model accepts. LoadSettings fills the
 * model, shows it quietly and then enables the controls; TakeFields is FetchFields plus a date
 * check made when leaving the page.
 */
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
#include <span>

#include "core/resources/task_page.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/editable_combo.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

namespace r = res::task_page;

// The controls that follow the task switch.
constexpr res::Control kScheduleControls[] = {r::kCheck,     r::kClean,   r::kScheduleFrame, r::kKindLabel, r::kKindBox,
                                              r::kDateLabel, r::kDateBox, r::kTimeLabel,     r::kTimeBox};

// Converts each GBK item to a QString, keeping the order, so the combo boxes can be filled from
// the model's GBK tables; an empty span gives an empty list.
QStringList ViewTexts(std::span<const std::string_view> gbk_items) {
  QStringList texts;
  for (std::string_view item : gbk_items) texts << FromGbk(item);
  return texts;
}

}  // namespace

CPage8::CPage8(QWidget* parent) : SettingsPage(r::kTemplate, parent) {
  auto* task_on = MakeCheckBox(r::kTaskOn);
  auto* switches = new QHBoxLayout;
  switches->addWidget(task_on);
  switches->addWidget(MakeCheckBox(r::kUpgradeAtStart));
  switches->addStretch();

  auto* schedule = MakeGroupBox(r::kScheduleFrame);
  auto* check = MakeRadio(r::kCheck);
  auto* clean = MakeRadio(r::kClean);
  RadioGroup(this, {check, clean});
  auto* scan_kind = new QVBoxLayout;
  scan_kind->addWidget(check);
  scan_kind->addWidget(clean);
  scan_kind->addStretch();
  // The kind box lists the model's kinds in order, so its index is the kind number that ChooseKind
  // receives; the date box starts empty until ShowDateBox fills it from the model.
  auto* kind_box = EditableCombo(r::kKindBox, ViewTexts(TaskSettings::kKindsGbk));
  auto* date_box = EditableCombo(r::kDateBox);
  auto* time_box = EditableCombo(r::kTimeBox, ViewTexts(TaskSettings::kTimes));
  auto* when = new QGridLayout;
  when->addWidget(MakeLabel(r::kKindLabel), 0, 0);
  when->addWidget(kind_box, 0, 1);
  when->addWidget(MakeLabel(r::kDateLabel), 1, 0);
  when->addWidget(date_box, 1, 1);
  when->addWidget(MakeLabel(r::kTimeLabel), 2, 0);
  when->addWidget(time_box, 2, 1);
  when->setColumnStretch(1, 1);
  auto* schedule_row = new QHBoxLayout(schedule);
  schedule_row->addLayout(scan_kind);
  schedule_row->addSpacing(dluX(8));
  schedule_row->addLayout(when, 1);

  auto* folders = MakeGroupBox(r::kFoldersFrame);
  auto* path_list = Numbered(new QListWidget, r::kPathList);
  // With sorting off, a widget row number stays equal to the model's path index, which
  // DeleteFolder relies on when it passes a row to DeletePath.
  path_list->setSortingEnabled(false);
  path_list->setSelectionMode(QAbstractItemView::SingleSelection);
  path_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  path_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The list takes the height left over, down to a few lines.
  path_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  path_list->setMinimumHeight(dluY(36));
  auto* line = MakeLine(r::kSeparator);
  line->setFrameShape(QFrame::VLine);
  auto* add = MakeButton(r::kAdd);
  auto* remove = MakeButton(r::kDelete);
  auto* clear = MakeButton(r::kClear);
  auto* folder_buttons = new QVBoxLayout;
  folder_buttons->addWidget(add);
  folder_buttons->addWidget(remove);
  folder_buttons->addWidget(clear);
  folder_buttons->addWidget(MakeButton(r::kScanNow));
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
  // A change of selection marks the page changed, because the list itself is the field on this
  // page.
  connect(path_list, &QListWidget::itemSelectionChanged, this, &CPage8::markChanged);
  // The fields are fetched before the enabling, so ControlStates sees the switch as just clicked;
  // FetchFields rather than TakeFields avoids the missing-date prompt here.
  connect(task_on, &QCheckBox::clicked, this, [this] {
    FetchFields();
    EnableSchedule();
  });
  connect(kind_box, &QComboBox::activated, this, &CPage8::ChooseKind);
  // Only the date position goes to the model; the other controls are not taken on this path.
  connect(date_box, &QComboBox::activated, this, [this](int position) { settings_.ChooseDate(position); });
  connect(add, &QPushButton::clicked, this, &CPage8::AddFolder);
  connect(remove, &QPushButton::clicked, this, &CPage8::DeleteFolder);
  connect(clear, &QPushButton::clicked, this, &CPage8::ClearFolders);
}

// The model is loaded first, ShowFields copies it into the controls without marking changes, and
// EnableSchedule then reads the loaded states.
void CPage8::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  ShowFields();
  EnableSchedule();
}

bool CPage8::TakeFields() {
  if (!FetchFields()) return false;
  // The date check runs only after every other field is taken; a refusal focuses the date box,
  // which keeps the sheet on this page.
  if (settings_.LacksDate()) {
    Messages().Warn(this, Text(kNoticeTitle), Text(r::kAskDate));
    control<QComboBox>(r::kDateBox.id)->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

bool CPage8::FetchFields() {
  // The kind follows the user's picks only and its typed text is not stored;
  // the two boxes are taken here, the other rows generically.
  if (!takeRows<TaskFields>(TaskSettings::kRows, settings_.fields)) return false;
  // The date is stored by its position in the box; QComboBox reports -1 when nothing is chosen,
  // and that value is passed on unchanged.
  settings_.ChooseDate(control<QComboBox>(r::kDateBox.id)->currentIndex());
  auto* time_box = control<QComboBox>(r::kTimeBox.id);
  // The time box is editable, so its text may not convert to GBK; a failed conversion warns,
  // selects the text and leaves m_combotime as it was.
  const std::optional<std::string> time = ToGbk(time_box->currentText());
  if (!time) {
    WarnNotGbk(this, time_box, time_box->currentText());
    time_box->setFocus(Qt::OtherFocusReason);
    time_box->lineEdit()->selectAll();
    return false;
  }
  settings_.fields.m_combotime = *time;
  return true;
}

void CPage8::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage8::ShowFields() {
  showQuietly([this] {
    TaskFields& f = settings_.fields;
    showRows<TaskFields>(TaskSettings::kRows, f);
    // The kind box is shown from the stored index together with the stored kind text. The time box
    // uses MatchTimeItem's match for the stored time text, together with that text.
    ShowComboChoice(control<QComboBox>(r::kKindBox.id), f.m_combotimestyle, FromGbk(f.kind_text));
    ShowComboChoice(control<QComboBox>(r::kTimeBox.id), TaskSettings::MatchTimeItem(f.m_combotime),
                    FromGbk(f.m_combotime));
    ShowDateBox();
    auto* path_list = control<QListWidget>(r::kPathList.id);
    // Clearing the list first keeps a reload from adding the rows twice; the rows follow the order
    // of paths().
    path_list->clear();
    for (const std::string& path : settings_.paths()) path_list->addItem(FromGbk(path));
  });
}

void CPage8::ShowDateBox() {
  auto* date_box = control<QComboBox>(r::kDateBox.id);
  // The date items depend on the chosen kind, so the previous kind's items are removed before the
  // current ones are added.
  date_box->clear();
  date_box->addItems(ViewTexts(settings_.date_items()));
  ShowComboChoice(date_box, settings_.ChosenDate());
}

void CPage8::EnableSchedule() {
  const TaskControlStates states = settings_.ControlStates();
  // The date and time boxes are among these nine controls, so the two lines that follow must come
  // after the loop to override the general switch with their own states.
  for (const res::Control& each : kScheduleControls) {
    control<QWidget>(each.id)->setEnabled(states.schedule_enabled);
  }
  control<QComboBox>(r::kDateBox.id)->setEnabled(states.date_enabled);
  control<QComboBox>(r::kTimeBox.id)->setEnabled(states.time_enabled);
}

void CPage8::ChooseKind(int kind) {
  // A negative position means no item and is ignored.
  if (kind < 0) return;
  settings_.ChooseKind(kind);
  // Only kinds that have date items refill the date box. FetchFields then stores the refilled
  // box's position in the model before the enabling is redone.
  if (!TaskSettings::DateItemsForKind(kind).empty()) {
    // A weekly or monthly task starts over with no date chosen.
    showQuietly([this] { ShowDateBox(); });
    FetchFields();
  }
  EnableSchedule();
}

void CPage8::AddFolder() {
  // The list is the field here: the selected path, if any, is where to start.
  const QListWidgetItem* picked = control<QListWidget>(r::kPathList.id)->selectedItems().value(0);
  const std::optional<std::string> gbk =
      ChooseGbkFolder(this, Text(r::kFolderChooserTitle), picked ? picked->text() : QString());
  if (!gbk) return;
  // The model never sees a refused path; the warning reports its byte size against the limit of
  // kValueBuffer - 1.
  if (!TaskSettings::PathReadsBackWhole(*gbk)) {
    WarnTooLong(this, FromGbk(*gbk), gbk->size(), kValueBuffer - 1);
    return;
  }
  // A full list drops the pick.
  if (settings_.AddPath(*gbk)) control<QListWidget>(r::kPathList.id)->addItem(FromGbk(*gbk));
}

void CPage8::DeleteFolder() {
  auto* path_list = control<QListWidget>(r::kPathList.id);
  const QList<QListWidgetItem*> chosen = path_list->selectedItems();
  if (chosen.isEmpty()) return;
  // Single selection makes the front item the only one selected. The widget row is removed, and
  // its item freed, only when the model deletes that index.
  const int row = path_list->row(chosen.front());
  if (settings_.DeletePath(row)) delete path_list->takeItem(row);
}

void CPage8::ClearFolders() {
  // The model and the widget are cleared together, so the row numbers stay aligned for the next
  // delete.
  settings_.ClearPaths();
  control<QListWidget>(r::kPathList.id)->clear();
}

}  // namespace nuv::ui
