#pragma once
// The dialog font and dialog units of the program's window templates. The
// templates measure in dialog units of the 9 point "宋体" font; here they
// become pixels with whatever font the system gives for it.

#include <QFont>
#include <QSize>

namespace nuv::ui {

// "宋体" 9 point, falling back to the installed CJK font when SimSun is absent.
QFont DialogFont();

// One horizontal dialog unit is a quarter of the font's average character
// width, one vertical unit an eighth of its height.
int DialogUnitsX(const QFont& font, int units);
int DialogUnitsY(const QFont& font, int units);
QSize DialogUnitsToPixels(const QFont& font, QSize units);

}  // namespace nuv::ui
