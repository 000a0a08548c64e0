/*
 * Checks a shown window against a dialog template. Numbered template controls are found by number
 * and must have the right kind, caption and visibility. An unnumbered control with text only needs
 * some child of its kind showing that text. At the end, the window's children whose object name
 * parses as an integer are counted, and that count must equal the template's numbered controls, so
 * extra numbered widgets fail. IsKind and TextOf give the widget-side view of kind and caption
 * that the loop compares with each template entry.
 */
#pragma once
// Checks that a window realises its template: every control of the window's
// data exists with its kind, text and visibility, and no numbered control
// exists beyond it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <string>

#include "core/resources/dialog_template.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/up_down_control.h"

namespace nuv::test {

// Maps each template kind to the Qt classes that may realise it; a widget of a subclass also
// passes, because qobject_cast accepts subclasses.
inline bool IsKind(const QWidget* widget, res::ControlKind kind) {
  using K = res::ControlKind;
  switch (kind) {
    case K::kCheckBox: return qobject_cast<const QCheckBox*>(widget);
    case K::kRadioButton: return qobject_cast<const QRadioButton*>(widget);
    case K::kPushButton: return qobject_cast<const QPushButton*>(widget);
    case K::kEdit: return qobject_cast<const QLineEdit*>(widget);
    case K::kComboBox: return qobject_cast<const QComboBox*>(widget);
    // A list box passes as either a list widget or a combo box, so templates can use one kind for
    // both.
    case K::kListBox: return qobject_cast<const QListWidget*>(widget) || qobject_cast<const QComboBox*>(widget);
    case K::kListView: return qobject_cast<const QTreeWidget*>(widget);
    case K::kUpDown: return qobject_cast<const ui::UpDownControl*>(widget);
    case K::kLabel: return qobject_cast<const QLabel*>(widget);
    case K::kGroupBox: return qobject_cast<const QGroupBox*>(widget);
    case K::kLine: {
      auto* frame = qobject_cast<const QFrame*>(widget);
      // Only a frame drawn as a horizontal or vertical line counts; a plain QFrame or a label,
      // which is also a QFrame, is refused.
      return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
    }
  }
  // Reached only for a kind value outside the enumerators handled above.
  return false;
}

// The caption a control shows; empty for controls without one.
inline QString TextOf(const QWidget* widget) {
  // Buttons, labels and group boxes are distinct classes, so the order of these casts does not
  // change the result.
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return {};
}

// Only these kinds have their caption compared; edits, combos, lists, up-downs and lines are
// checked by kind and visibility alone.
inline bool HasCaption(res::ControlKind kind) {
  using K = res::ControlKind;
  return kind == K::kCheckBox || kind == K::kRadioButton || kind == K::kPushButton || kind == K::kLabel ||
         kind == K::kGroupBox;
}

// `window` must be shown, so that visibility is what the user sees.
inline void ExpectRealisesTemplate(const QWidget& window, const res::DialogTemplate& tmpl) {
  // Counts the template's numbered controls, for the comparison with the window's numbered
  // children at the end.
  int numbered = 0;
  for (const res::Control& control : tmpl.controls) {
    const std::string text(control.text);
    SCOPED_TRACE(testing::Message() << "template " << tmpl.id << " control " << control.id << " \"" << text << "\"");
    if (!control.numbered()) {
      // An unnumbered control without text cannot be told apart from other widgets of its kind, so
      // it is not looked for.
      if (control.text.empty()) continue;
      bool found = false;
      for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Compares against ui::ControlText(control) rather than the raw template text, so the
        // expected text is the one the UI derives from the control.
        found = found || (IsKind(widget, control.kind) && TextOf(widget) == ui::ControlText(control));
      }
      EXPECT_TRUE(found) << "no such unnumbered control";
      continue;
    }
    ++numbered;
    const QWidget* widget = ui::FindNumbered<QWidget>(&window, control.id);
    // ASSERT ends this function, so the remaining controls are not checked once one numbered
    // control is missing.
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(IsKind(widget, control.kind)) << widget->metaObject()->className();
    if (HasCaption(control.kind)) {
      EXPECT_EQ(TextOf(widget), ui::ControlText(control));
    }
    // Hidden template controls must be invisible and the rest visible; this holds only because the
    // caller has shown the window.
    EXPECT_EQ(widget->isVisible(), !control.hidden);
  }
  int numbered_children = 0;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    bool is_number = false;
    // A child named "14" counts as numbered, while one named "ok" or with an empty name does not.
    widget->objectName().toInt(&is_number);
    numbered_children += is_number;
  }
  // If the window has more numbered children than the template lists, some widget carries a number
  // the template does not have.
  EXPECT_EQ(numbered_children, numbered) << "template " << tmpl.id << ": numbered controls beyond its data";
}

}  // namespace nuv::test
