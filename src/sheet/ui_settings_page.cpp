#include "sheet/ui_settings_page.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "app/ui_prompts.h"
#include "settings/ui_text.h"
#include "settings/ui_write_prompts.h"
#include "settings/whole_number.h"
#include "sheet/ui_dialog_units.h"

namespace nuv::ui {
namespace {

// Title of the whole-number refusal prompt in takeNumber, passed through Text.
const char* const kPromptTitle = "提示";

// Points the user at a refused edit.
void FocusRefused(QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

// Runs `set` on the buttons of one radio group with their mutual exclusion
// lifted, so that no button, or several, may end up ticked.
void WithoutExclusion(const std::vector<QAbstractButton*>& buttons, const std::function<void()>& set) {
  // Only the groups and buttons this call made non-exclusive are recorded, so only they get
  // exclusion back afterwards.
  std::vector<QButtonGroup*> groups;
  std::vector<QAbstractButton*> auto_exclusive;
  for (auto* button : buttons) {
    // An exclusive group ignores setChecked(false) on its one ticked button, so without this a
    // stored -1 could not clear the group.
    if (QButtonGroup* group = button->group(); group && group->exclusive()) {
      group->setExclusive(false);
      groups.push_back(group);
    }
    if (button->autoExclusive()) {
      button->setAutoExclusive(false);
      auto_exclusive.push_back(button);
    }
  }
  set();
  // Restored after `set`, so later user clicks exclude again.
  for (auto* group : groups) group->setExclusive(true);
  for (auto* button : auto_exclusive) button->setAutoExclusive(true);
}

}  // namespace

SettingsPage::SettingsPage(int template_id, const QString& caption, QSize size_dlu, QWidget* parent)
    : QWidget(parent), template_id_(template_id), caption_(caption) {
  // The font is set first because the size conversion below measures with font().
  setFont(DialogFont());
  setMinimumSize(DialogUnitsToPixels(font(), size_dlu));
}

void SettingsPage::watchControls() {
  // Check boxes and radio buttons are QAbstractButtons too, so every click of theirs marks the
  // page.
  for (auto* button : findChildren<QAbstractButton*>()) {
    connect(button, &QAbstractButton::clicked, this, &SettingsPage::markChanged);
  }
  for (auto* box : findChildren<QCheckBox*>()) {
    // A stored 2 shows the grey third state; the user's first click leaves it.
    connect(box, &QCheckBox::clicked, box, [box] {
      // A tristate box cycles from the grey state to Checked on a click. Tristate is then dropped,
      // so later clicks only toggle between Checked and Unchecked.
      if (box->checkState() != Qt::PartiallyChecked) box->setTristate(false);
    });
  }
  for (auto* edit : findChildren<QLineEdit*>()) {
    connect(edit, &QLineEdit::textChanged, this, &SettingsPage::markChanged);
  }
  for (auto* combo : findChildren<QComboBox*>()) {
    // activated fires only on a user's choice, not on a programmatic index change; editTextChanged
    // covers typing in an editable combo.
    connect(combo, &QComboBox::activated, this, &SettingsPage::markChanged);
    connect(combo, &QComboBox::editTextChanged, this, &SettingsPage::markChanged);
  }
}

void SettingsPage::markChanged() {
  // Set before the signal, so slots reading isChanged already see true.
  changed_ = true;
  emit changed();
}

int SettingsPage::dluX(int units) const { return DialogUnitsX(font(), units); }
int SettingsPage::dluY(int units) const { return DialogUnitsY(font(), units); }

void SettingsPage::showQuietly(const std::function<void()>& show) {
  std::vector<QObject*> blocked;
  // Children already blocked are skipped, so the loop below leaves them blocked.
  for (auto* child : findChildren<QWidget*>()) {
    if (!child->signalsBlocked()) {
      child->blockSignals(true);
      blocked.push_back(child);
    }
  }
  show();
  for (auto* child : blocked) child->blockSignals(false);
}

void SettingsPage::showCheck(int number, int& field) {
  auto* box = control<QCheckBox>(number);
  // `field` is a reference, so an out-of-range value such as 5 is corrected to 0 in the model too.
  if (field < 0 || field > 2) field = 0;
  // Tristate only for 2, so a box shown as 0 or 1 toggles two ways.
  box->setTristate(field == 2);
  box->setCheckState(field == 2 ? Qt::PartiallyChecked : field == 1 ? Qt::Checked : Qt::Unchecked);
}

int SettingsPage::takeCheck(int number) const {
  switch (control<QCheckBox>(number)->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    // Qt::Unchecked lands here.
    default:
      return 0;
  }
}

void SettingsPage::showRadio(std::initializer_list<int> group, int index) {
  std::vector<QAbstractButton*> buttons;
  for (int number : group) buttons.push_back(control<QAbstractButton>(number));
  WithoutExclusion(buttons, [&] {
    // Each button is ticked only when its position equals `index`. For example, index 3 in a group
    // of three, or -1, ticks none.
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(static_cast<int>(i) == index);
  });
}

int SettingsPage::takeRadio(std::initializer_list<int> group) const {
  int index = -1;
  int i = 0;
  for (int number : group) {
    // A later ticked button overwrites an earlier one: with buttons 0 and 2 ticked, the result is
    // 2.
    if (control<QAbstractButton>(number)->isChecked()) index = i;
    ++i;
  }
  return index;
}

void SettingsPage::showSoloRadio(int number, int field) {
  auto* button = control<QAbstractButton>(number);
  // Any field other than 0, including -1, leaves the button clear.
  WithoutExclusion({button}, [&] { button->setChecked(field == 0); });
}

int SettingsPage::takeSoloRadio(int number) const { return control<QAbstractButton>(number)->isChecked() ? 0 : -1; }

void SettingsPage::showText(int number, const std::string& gbk) { control<QLineEdit>(number)->setText(FromGbk(gbk)); }

bool SettingsPage::takeText(int number, std::string& gbk) {
  auto* edit = control<QLineEdit>(number);
  auto converted = ToGbk(edit->text());
  // On refusal `gbk` keeps its previous value.
  if (!converted) {
    WarnNotGbk(this, edit->text());
    FocusRefused(edit);
    return false;
  }
  gbk = std::move(*converted);
  return true;
}

void SettingsPage::showNumber(int number, int value) { control<QLineEdit>(number)->setText(QString::number(value)); }

bool SettingsPage::takeNumber(int number, int& value) {
  auto* edit = control<QLineEdit>(number);
  const QByteArray text = edit->text().toUtf8();
  // The edit's text is parsed as UTF-8 bytes; on refusal `value` is left unchanged.
  const std::optional<int> parsed = ParseWholeNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  if (!parsed) {
    Messages().Warn(this, Text(kPromptTitle), Text("请输入一个整数。"));
    FocusRefused(edit);
    return false;
  }
  value = *parsed;
  return true;
}

QCheckBox* CheckBox(const char* text, int number) { return Numbered(new QCheckBox(Text(text)), number); }

QRadioButton* SoloRadio(const QString& text, int number) {
  auto* button = Numbered(new QRadioButton(text), number);
  // The button then never unticks siblings that share its parent.
  button->setAutoExclusive(false);
  return button;
}

QButtonGroup* RadioGroup(QWidget* owner, std::initializer_list<QAbstractButton*> buttons) {
  // The group is a child of `owner` and is destroyed with it. A new QButtonGroup is exclusive, so
  // ticking one of `buttons` unticks the others.
  auto* group = new QButtonGroup(owner);
  for (auto* button : buttons) group->addButton(button);
  return group;
}

}  // namespace nuv::ui
