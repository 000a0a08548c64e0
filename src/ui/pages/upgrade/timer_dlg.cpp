/*
 * Builds the upgrade timer dialog, which edits a TimerSettings model apart from the sheet and
 * writes it to the target on OK. The constructor creates the kind radio group, the weekday list
 * and the three number edits with their spin controls, lays them out and fixes the tab order. In
 * interactive runs it loads the model and applies that kind's enabling before ShowFields copies
 * the model into the controls. A click on a kind button redoes the enabling. Ok hands the raw
 * texts and choices to AcceptInputs, puts any error on its control as a prompt, and only then
 * checks savability, saves and commits.
 */
#include "ui/pages/upgrade/timer_dlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/widgets/controls.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/up_down_control.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

namespace r = res::timer_dlg;

// Number edits are right-aligned.
QLineEdit* NumberEdit(const res::Control& control) {
  auto* edit = MakeEdit(control);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

// OK and Cancel keep a dialog's own button behaviour: OK is the default
// button, and a focused button takes Enter.
QPushButton* DialogButton(const res::Control& control) {
  return Numbered(new QPushButton(ControlText(control)), control);
}

// The edit, its spin right beside it.
QHBoxLayout* WithSpin(QLineEdit* edit, UpDownControl* spin) {
  auto* row = new QHBoxLayout;
  // With no spacing the spin control sits directly against its edit.
  row->setSpacing(0);
  row->addWidget(edit);
  row->addWidget(spin);
  return row;
}

// The edit's text for the whole-number check: digits, signs and blanks are
// the same bytes in GBK and UTF-8, and anything else is no number in either.
std::string NumberText(const QLineEdit* edit) {
  // The size is passed explicitly, so the copy takes the whole array and does not stop at a null
  // byte.
  const QByteArray utf8 = edit->text().toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace

CTimerDlg::CTimerDlg(const CommandLine& args, QWidget* parent)
    : QDialog(parent), args_(args), kinds_(new QButtonGroup(this)) {
  setWindowTitle(Text(r::kTemplate.caption));
  setFont(DialogFont());
  setMinimumSize(DialogUnitsToPixels(font(), QSize(r::kTemplate.width_dlu, r::kTemplate.height_dlu)));

  // Each button's group id is its index in kKindButtons, so checkedId gives the kind number 0 to 3
  // directly.
  QRadioButton* kind_buttons[kKindButtons.size()];
  for (std::size_t i = 0; i < kKindButtons.size(); ++i) {
    kind_buttons[i] = MakeRadio(kKindButtons[i]);
    kinds_->addButton(kind_buttons[i], static_cast<int>(i));
  }
  OneTabStop(kinds_);
  weekday_ = Numbered(new QComboBox, r::kWeekdayList);
  // The weekday list follows kWeekdaysGbk, so its current index is a position in that table.
  for (std::string_view day : TimerSettings::kWeekdaysGbk) weekday_->addItem(FromGbk(day));
  day_ = NumberEdit(r::kDay);
  hour_ = NumberEdit(r::kHour);
  minute_ = NumberEdit(r::kMinute);
  for (QLineEdit* edit : {day_, hour_, minute_}) edit->setMaximumWidth(DialogUnitsX(font(), 40));
  // The spin ranges are 1 to 31, 0 to 23 and 0 to 59; typed text can go outside them, and
  // AcceptInputs still checks it.
  day_spin_ = Numbered(new UpDownControl(day_, 1, 31), r::kDaySpin);
  hour_spin_ = Numbered(new UpDownControl(hour_, 0, 23), r::kHourSpin);
  minute_spin_ = Numbered(new UpDownControl(minute_, 0, 59), r::kMinuteSpin);

  auto* method = MakeGroupBox(r::kMethodFrame);
  auto* method_grid = new QGridLayout(method);
  // The kind buttons take rows 0 to 3; the weekday list sits beside the weekly button (row 2) and
  // the day edit beside the monthly button (row 3).
  for (int i = 0; i < 4; ++i) method_grid->addWidget(kind_buttons[i], i, 0);
  method_grid->addWidget(weekday_, 2, 1);
  method_grid->addLayout(WithSpin(day_, day_spin_), 3, 1);
  method_grid->setColumnStretch(2, 1);

  auto* time = MakeGroupBox(r::kTimeFrame);
  auto* time_row = new QHBoxLayout(time);
  time_row->addWidget(MakeLabel(r::kHourLabel));
  time_row->addLayout(WithSpin(hour_, hour_spin_));
  time_row->addSpacing(DialogUnitsX(font(), 16));
  time_row->addWidget(MakeLabel(r::kMinuteLabel));
  time_row->addLayout(WithSpin(minute_, minute_spin_));
  time_row->addStretch();

  auto* ok = DialogButton(r::kOk);
  auto* cancel = DialogButton(r::kCancel);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(method);
  layout->addWidget(time);
  layout->addStretch();
  layout->addLayout(buttons);

  QWidget* order[] = {kind_buttons[0], kind_buttons[1], kind_buttons[2], kind_buttons[3], weekday_, day_,
                      hour_,           minute_,         ok,              cancel};
  // Chains each control to the next: kinds, weekday, day, hour, minute, OK, Cancel.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // idClicked passes the button id, which is the kind number that EnableInputs expects.
  connect(kinds_, &QButtonGroup::idClicked, this, &CTimerDlg::EnableInputs);
  connect(ok, &QPushButton::clicked, this, &CTimerDlg::Ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Only interactive runs load and apply the enabling; other runs show the model's starting values
  // with every input left enabled as built.
  if (args_.IsInteractive()) {
    ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
    settings_.Load(files);
    EnableInputs(settings_.fields.kind);
  }
  ShowFields();
}

void CTimerDlg::ShowFields() {
  const TimerFields& f = settings_.fields;
  // No button for a kind outside 0 to 3: the group must allow none ticked.
  kinds_->setExclusive(false);
  for (QAbstractButton* button : kinds_->buttons()) button->setChecked(kinds_->id(button) == f.kind);
  // Exclusivity is turned back on so that user clicks still behave as a radio group.
  kinds_->setExclusive(true);
  weekday_->setCurrentIndex(f.weekday);
  day_->setText(QString::number(f.day));
  hour_->setText(QString::number(f.hour));
  minute_->setText(QString::number(f.minute));
}

void CTimerDlg::EnableInputs(int kind) {
  // An unset optional leaves its controls as they are; each edit and its spin, and the hour and
  // minute pairs, always change together.
  const TimerInputStates states = TimerSettings::InputsForKind(kind);
  if (states.weekday) weekday_->setEnabled(*states.weekday);
  if (states.day) {
    day_->setEnabled(*states.day);
    day_spin_->setEnabled(*states.day);
  }
  if (states.time) {
    for (QWidget* input : {static_cast<QWidget*>(hour_), static_cast<QWidget*>(hour_spin_),
                           static_cast<QWidget*>(minute_), static_cast<QWidget*>(minute_spin_)}) {
      input->setEnabled(*states.time);
    }
  }
}

// QButtonGroup gives -1 when no button is checked, which is how a loaded kind outside 0 to 3
// reaches AcceptInputs.
int CTimerDlg::ChosenKind() const { return kinds_->checkedId(); }

void CTimerDlg::Ok() {
  // The texts go in the order hour, minute, day, followed by the kind and the weekday position.
  const std::optional<TimerInputError> error = settings_.AcceptInputs(
      NumberText(hour_), NumberText(minute_), NumberText(day_), ChosenKind(), weekday_->currentIndex());
  // The weekday list is not a line edit, so a missing weekday gets its own prompt; every other
  // error names a numbered edit through error->control.
  if (error && error->reason == TimerInputError::Reason::kNoWeekday) {
    Messages().Warn(this, Text(kNoticeTitle), Text(r::kAskWeekday));
    weekday_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (error) {
    Messages().Warn(this, Text(kNoticeTitle), FromGbk(error->Message()));
    auto* edit = FindNumbered<QLineEdit>(this, error->control);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return;
  }
  // Savability is checked only after the inputs pass; an unsavable run closes the dialog as a
  // cancel.
  if (!SavableOrWarn(this, args_)) {
    reject();
    return;
  }
  ProfileSession files(args_.SourcePath(), args_.GetTargetPath());
  settings_.Save(files);
  // The dialog closes only if the commit succeeds; after a failed commit's warning it stays open.
  if (CommitOrWarn(this, files)) accept();
}

}  // namespace nuv::ui
