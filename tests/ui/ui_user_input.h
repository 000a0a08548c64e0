#pragma once
// A user's keyboard: typing, picking from a drop-down, and the active window
// that the keyboard and the focus belong to.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace nuv::test {

// QTest::keyClicks maps each character to a key and cannot type Chinese;
// here every run of non-ASCII characters arrives as one key event carrying
// its text, as an input method commits it.
inline void TypeText(QWidget* widget, const QString& text) {
  qsizetype i = 0;
  while (i < text.size()) {
    if (text[i].unicode() < 0x80) {
      QTest::keyClick(widget, text[i].toLatin1());
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && text[end].unicode() >= 0x80) ++end;
    const QString run = text.mid(i, end - i);
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, run, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, run, Qt::NoModifier);
    i = end;
  }
}

// Replaces the text of `edit` keystroke by keystroke, as a user who selects
// it and types over it.
inline void TypeOver(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  TypeText(edit, text);
}

// Picks item `index` of a drop-down as a user does, with the arrow keys.
inline void PickItem(QComboBox* combo, int index) {
  for (int guard = 0; combo->currentIndex() != index && guard < 40; ++guard) {
    QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }
  ASSERT_EQ(combo->currentIndex(), index);
}

// Makes `window` the active one, as a user's click on it does; a control's
// focus is only real in the active window.
inline bool Activate(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

}  // namespace nuv::test
