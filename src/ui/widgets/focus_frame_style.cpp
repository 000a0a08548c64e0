#include "ui/widgets/focus_frame_style.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>

namespace nuv::ui {

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (!button || (button->features & QStyleOptionButton::Flat)) return;
  // Inside the bevel, clear of the default button's outline; a pixel on, a
  // pixel off, in the text's colour.
  const int inset = pixelMetric(PM_DefaultFrameWidth, option, widget) + 2;
  const QRect frame = option->rect.adjusted(inset, inset, -inset - 1, -inset - 1);
  QPen pen(option->palette.color(QPalette::ButtonText), 0);
  pen.setDashPattern({1, 1});
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(frame);
  painter->restore();
}

void InstallFocusFrames() {
  QStyle* current = QApplication::style();
  if (qobject_cast<FocusFrameStyle*>(current)) return;
  // The style in use (the platform's, or the one the user chose) stays underneath.
  QApplication::setStyle(new FocusFrameStyle(current->name()));
}

}  // namespace nuv::ui
