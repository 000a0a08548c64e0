/*
 * Builds a dialog template's widgets from its control records. Each widget is named by its control
 * number, and its text is read from the record as UTF-8. A radio group is given a single tab stop
 * that moves to the ticked button.
 */
#include "ui/widgets/controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace nuv::ui {

QString ControlText(const res::Control& control) {
  return QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
}

QCheckBox* MakeCheckBox(const res::Control& control) { return Numbered(new QCheckBox(ControlText(control)), control); }

QRadioButton* MakeRadio(const res::Control& control) {
  return Numbered(new QRadioButton(ControlText(control)), control);
}

QRadioButton* MakeSoloRadio(const res::Control& control) {
  auto* button = MakeRadio(control);
  // Without auto-exclusion this radio button can be ticked apart from other radio buttons with the
  // same parent.
  button->setAutoExclusive(false);
  return button;
}

QPushButton* MakeButton(const res::Control& control) {
  auto* button = Numbered(new QPushButton(ControlText(control)), control);
  // With auto-default off, the focused button does not take over the Enter key from the dialog's
  // default button.
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(const res::Control& control) { return Numbered(new QLabel(ControlText(control)), control); }

QGroupBox* MakeGroupBox(const res::Control& control) {
  return Numbered(new QGroupBox(ControlText(control)), control);
}

QLineEdit* MakeEdit(const res::Control& control) { return Numbered(new QLineEdit(ControlText(control)), control); }

QFrame* MakeLine(const res::Control& control) {
  auto* line = Numbered(new QFrame, control);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QButtonGroup* RadioGroup(QWidget* owner, std::initializer_list<QAbstractButton*> buttons) {
  auto* group = new QButtonGroup(owner);
  for (auto* button : buttons) group->addButton(button);
  OneTabStop(group);
  return group;
}

void OneTabStop(QButtonGroup* group) {
  const auto place = [group] {
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty()) return;
    // When nothing is ticked, the first button added to the group holds the tab stop.
    QAbstractButton* stop = buttons.front();
    for (auto* button : buttons) {
      if (button->isChecked()) {
        stop = button;
        break;
      }
    }
    for (auto* button : buttons) {
      const Qt::FocusPolicy policy = button->focusPolicy();
      // Only the TabFocus bit is changed, so every button can still take focus by click.
      button->setFocusPolicy(button == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                            : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
  };
  // The group signals even while a page shows its fields with the buttons' signals blocked.
  QObject::connect(group, &QButtonGroup::buttonToggled, group, place);
  // Places the stop once for the buttons as they stand now; buttons added to the group later are
  // placed on the next toggle.
  place();
}

}  // namespace nuv::ui
