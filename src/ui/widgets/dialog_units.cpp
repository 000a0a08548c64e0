#include "ui/widgets/dialog_units.h"

#include <QFontMetrics>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace nuv::ui {
namespace {

// The average character width as Windows measures it for dialogs: the mean
// advance of the 52 Latin letters, rounded. A CJK font's own average width
// counts its full-width glyphs and would make every template twice as wide.
int AverageCharWidth(const QFont& font) {
  const QFontMetrics metrics(font);
  const int total = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return (total / 26 + 1) / 2;
}

// What a window manager's frame takes, while it cannot be measured yet (until
// the window is first mapped): Qt's own guess when it places a dialog.
constexpr QSize kFrameGuess(10, 40);

// units * base / divisor, rounded to the nearest pixel.
int Scale(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

}  // namespace

QFont DialogFont() {
  QFont font;
  font.setFamilies({QStringLiteral("SimSun"), QString::fromUtf8("宋体"), QStringLiteral("NSimSun"),
                    QStringLiteral("WenQuanYi Micro Hei"), QString::fromUtf8("文泉驿微米黑")});
  font.setPointSize(9);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

int DialogUnitsX(const QFont& font, int units) { return Scale(units, AverageCharWidth(font), 4); }

int DialogUnitsY(const QFont& font, int units) { return Scale(units, QFontMetrics(font).height(), 8); }

QSize DialogUnitsToPixels(const QFont& font, QSize units) {
  return {DialogUnitsX(font, units.width()), DialogUnitsY(font, units.height())};
}

void FitToScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  QSize frame = window->frameGeometry().size() - window->geometry().size();
  if (frame.isEmpty()) frame = kFrameGuess;
  const QSize room = screen->availableGeometry().size() - frame;
  window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()).boundedTo(room).expandedTo(window->minimumSize()));
}

}  // namespace nuv::ui
