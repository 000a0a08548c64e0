#pragma once
// The dialog font and dialog units of the program's window templates. The
// templates measure in dialog units of the 9 point "宋体" font; here they
// become pixels with whatever font the system gives for it.

#include <QFont>
#include <QSize>

class QWidget;

namespace nuv::ui {

// "宋体" 9 point, falling back to the installed CJK font when SimSun is absent.
QFont DialogFont();

// One horizontal dialog unit is a quarter of the font's average character
// width, one vertical unit an eighth of its height.
int DialogUnitsX(const QFont& font, int units);
int DialogUnitsY(const QFont& font, int units);
QSize DialogUnitsToPixels(const QFont& font, QSize units);

// Gives the window `window` its preferred size as far as its screen's free
// area allows, frame included. Call before it is first shown: Qt's own first
// sizing keeps a window within two thirds of the screen, which at a large
// scale factor cuts a dialog whose contents need more.
void FitToScreen(QWidget* window);

}  // namespace nuv::ui
