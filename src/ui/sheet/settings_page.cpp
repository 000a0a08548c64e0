/*
 * Implements the page base. The constructor sizes the page in dialog units of the dialog font.
 * watchControls ties child commands to the changed flag. The show and take helpers move fields
 * between the model and controls found through their numbered object names. The row helpers check
 * the kind of a row's first control before acting, so a row of another kind is skipped when shown
 * and counts as taken. A refused take prompts, focuses the edit and leaves that field's old value
 * in the model.
 */
#include "ui/sheet/settings_page.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "core/settings/whole_number.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

// Points the user at a refused edit.
void FocusRefused(QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

// Runs `set` on the buttons of one radio group with their mutual exclusion
// lifted, so that no button, or several, may end up ticked.
void WithoutExclusion(const std::vector<QAbstractButton*>& buttons, const std::function<void()>& set) {
  // Only groups and buttons that were exclusive are recorded, so the restore below turns exclusion
  // back on just where it was on before. Qt will not untick the last ticked button of an exclusive
  // set, so without this an index of -1 could not clear the group.
  std::vector<QButtonGroup*> groups;
  std::vector<QAbstractButton*> auto_exclusive;
  for (auto* button : buttons) {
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
  for (auto* group : groups) group->setExclusive(true);
  for (auto* button : auto_exclusive) button->setAutoExclusive(true);
}

}  // namespace

SettingsPage::SettingsPage(int template_id, const QString& caption, QSize size_dlu, QWidget* parent)
    : QWidget(parent), template_id_(template_id), caption_(caption) {
  setFont(DialogFont());
  // The minimum size is converted with the dialog font just set, so the template's units map to
  // this font's pixels.
  setMinimumSize(DialogUnitsToPixels(font(), size_dlu));
}

SettingsPage::SettingsPage(const res::DialogTemplate& tmpl, QWidget* parent)
    : SettingsPage(tmpl.id, Text(tmpl.caption), QSize(tmpl.width_dlu, tmpl.height_dlu), parent) {}

void SettingsPage::watchControls() {
  // findChildren searches recursively, so controls inside group boxes are watched too; controls
  // created after this call are not.
  for (auto* button : findChildren<QAbstractButton*>()) {
    connect(button, &QAbstractButton::clicked, this, &SettingsPage::markChanged);
  }
  for (auto* box : findChildren<QCheckBox*>()) {
    // A stored 2 shows the grey third state; the user's first click leaves it.
    connect(box, &QCheckBox::clicked, box, [box] {
      // Qt moves a tristate box from grey to ticked on a click, so the first click from a stored 2
      // lands on ticked and drops the third state; the box then toggles between two states only.
      if (box->checkState() != Qt::PartiallyChecked) box->setTristate(false);
    });
  }
  for (auto* edit : findChildren<QLineEdit*>()) {
    connect(edit, &QLineEdit::textChanged, this, &SettingsPage::markChanged);
  }
  for (auto* combo : findChildren<QComboBox*>()) {
    // activated fires only for the user's choices; editTextChanged also fires when the page fills
    // the combo, which is why showing runs inside showQuietly.
    connect(combo, &QComboBox::activated, this, &SettingsPage::markChanged);
    connect(combo, &QComboBox::editTextChanged, this, &SettingsPage::markChanged);
  }
}

void SettingsPage::markChanged() {
  changed_ = true;
  emit changed();
}

int SettingsPage::dluX(int units) const { return DialogUnitsX(font(), units); }
int SettingsPage::dluY(int units) const { return DialogUnitsY(font(), units); }

void SettingsPage::showQuietly(const std::function<void()>& show) {
  std::vector<QObject*> blocked;
  for (auto* child : findChildren<QWidget*>()) {
    // Only children that were not already blocked are recorded, so a control blocked elsewhere
    // stays blocked afterwards. A QButtonGroup is no widget, so its signals still fire here.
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
  // For example, a stored 5 is written back as 0 and shown clear, so the next save stores 0.
  if (field < 0 || field > 2) field = 0;
  // Tristate is on only for 2, so a box shown as 0 or 1 never offers the grey state to the user.
  box->setTristate(field == 2);
  box->setCheckState(field == 2 ? Qt::PartiallyChecked : field == 1 ? Qt::Checked : Qt::Unchecked);
}

int SettingsPage::takeCheck(int number) const {
  switch (control<QCheckBox>(number)->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

void SettingsPage::showRadio(std::initializer_list<int> group, int index) {
  showRadioButtons(group.begin(), group.end(), index);
}

int SettingsPage::takeRadio(std::initializer_list<int> group) const { return takeRadioButtons(group.begin(), group.end()); }

void SettingsPage::showRadioButtons(const int* first, const int* last, int index) {
  std::vector<QAbstractButton*> buttons;
  for (const int* number = first; number != last; ++number) buttons.push_back(control<QAbstractButton>(*number));
  WithoutExclusion(buttons, [&] {
    // An index of -1, or 3 for a group of three, matches no i, so every button is unticked.
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(static_cast<int>(i) == index);
  });
}

int SettingsPage::takeRadioButtons(const int* first, const int* last) const {
  int index = -1;
  for (const int* number = first; number != last; ++number) {
    // There is no break, so the last ticked button wins: with buttons 0 and 2 both ticked, the
    // result is 2.
    if (control<QAbstractButton>(*number)->isChecked()) index = static_cast<int>(number - first);
  }
  return index;
}

void SettingsPage::showText(int number, const std::string& gbk) { control<QLineEdit>(number)->setText(FromGbk(gbk)); }

bool SettingsPage::takeText(int number, std::string& gbk) {
  auto* edit = control<QLineEdit>(number);
  auto converted = ToGbk(edit->text());
  // An empty result means some character has no GBK form; the prompt names the text, and the field
  // keeps its old value.
  if (!converted) {
    WarnNotGbk(this, edit, edit->text());
    FocusRefused(edit);
    return false;
  }
  gbk = std::move(*converted);
  return true;
}

void SettingsPage::showNumber(int number, int value) { control<QLineEdit>(number)->setText(QString::number(value)); }

bool SettingsPage::takeNumber(int number, int& value) {
  auto* edit = control<QLineEdit>(number);
  // The edit's text is handed to ParseWholeNumber as UTF-8 bytes, and `value` is written only when
  // parsing succeeds.
  const QByteArray text = edit->text().toUtf8();
  const std::optional<int> parsed = ParseWholeNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  if (!parsed) {
    Messages().Warn(this, Text(kNoticeTitle), Text("请输入一个整数。"));
    FocusRefused(edit);
    return false;
  }
  value = *parsed;
  return true;
}

void SettingsPage::showRowNumber(Encoding encoding, const ControlGroup& controls, int& field) {
  // A row with no controls shows nothing; the take side treats it as taken.
  if (controls.empty()) return;
  QWidget* first = control<QWidget>(controls.front());
  switch (encoding) {
    case Encoding::kCheck:
      if (qobject_cast<QCheckBox*>(first)) showCheck(controls.front(), field);
      break;
    case Encoding::kRadio1:
    case Encoding::kIndex:
      // Both encodings pass the stored field straight through as the button index.
      if (qobject_cast<QRadioButton*>(first)) showRadioButtons(controls.begin(), controls.end(), field);
      break;
    case Encoding::kNumber:
      if (qobject_cast<QLineEdit*>(first)) showNumber(controls.front(), field);
      break;
    case Encoding::kText:
      break;
  }
}

void SettingsPage::showRowText(const ControlGroup& controls, const std::string& gbk) {
  if (!controls.empty() && qobject_cast<QLineEdit*>(control<QWidget>(controls.front()))) showText(controls.front(), gbk);
}

bool SettingsPage::takeRowNumber(Encoding encoding, const ControlGroup& controls, int& field) {
  if (controls.empty()) return true;
  QWidget* first = control<QWidget>(controls.front());
  switch (encoding) {
    case Encoding::kCheck:
      if (qobject_cast<QCheckBox*>(first)) field = takeCheck(controls.front());
      return true;
    case Encoding::kRadio1:
    case Encoding::kIndex:
      if (qobject_cast<QRadioButton*>(first)) field = takeRadioButtons(controls.begin(), controls.end());
      return true;
    case Encoding::kNumber:
      // A number row whose first control is not an edit counts as taken and leaves the field as it
      // was.
      return !qobject_cast<QLineEdit*>(first) || takeNumber(controls.front(), field);
    case Encoding::kText:
      return true;
  }
  return true;
}

bool SettingsPage::takeRowText(const ControlGroup& controls, std::string& gbk) {
  // Text rows whose first control is not an edit are left to the page and count as taken.
  if (controls.empty() || !qobject_cast<QLineEdit*>(control<QWidget>(controls.front()))) return true;
  return takeText(controls.front(), gbk);
}

}  // namespace nuv::ui
