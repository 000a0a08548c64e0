#pragma once
// The numbered controls every window builds from its data in core/resources:
// each control gets its number as object name, so a view, a test and the
// binding check find it by number, and its text and visibility come from the
// one declaration of the control.

#include <QString>
#include <QWidget>
#include <initializer_list>

#include "core/resources/dialog_template.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nuv::ui {

// Gives `widget` the control's number as object name and hides it when the
// template never shows it.
template <class W>
W* Numbered(W* widget, const res::Control& control) {
  if (control.numbered()) widget->setObjectName(QString::number(control.id));
  if (control.hidden) widget->setVisible(false);
  return widget;
}

// The control numbered `id` among the children of `root`, or nullptr.
template <class T>
T* FindNumbered(const QWidget* root, int id) {
  return root->template findChild<T*>(QString::number(id));
}

// The control's text as shown.
QString ControlText(const res::Control& control);

QCheckBox* MakeCheckBox(const res::Control& control);
// A radio button of an exclusive group (see RadioGroup).
QRadioButton* MakeRadio(const res::Control& control);
// A radio button forming a group of its own: it never unticks another
// button, so a stored file may tick several such buttons at once.
QRadioButton* MakeSoloRadio(const res::Control& control);
// Never the default button: Enter must not press it.
QPushButton* MakeButton(const res::Control& control);
QLabel* MakeLabel(const res::Control& control);
QGroupBox* MakeGroupBox(const res::Control& control);
QLineEdit* MakeEdit(const res::Control& control);
// An etched horizontal separator.
QFrame* MakeLine(const res::Control& control);

// Makes `buttons` one radio group that excludes only among itself, whatever
// their parents; the group belongs to `owner`. The group is one Tab stop
// (see OneTabStop).
QButtonGroup* RadioGroup(QWidget* owner, std::initializer_list<QAbstractButton*> buttons);

// Makes the buttons of `group` one Tab stop, on the ticked button (the first
// when none is), as the platform's dialogs do; the arrow keys move within the
// group. Follows the ticks from then on, whoever sets them.
void OneTabStop(QButtonGroup* group);

}  // namespace nuv::ui
