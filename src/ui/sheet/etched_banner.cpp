/*
 * Keeps the banner's text and one fixed bold italic font; setting the text asks the layout for a
 * new size and repaints, and both sizeHint and paintEvent treat empty text as nothing to show, so
 * an empty banner takes no room.
 */
#include "ui/sheet/etched_banner.h"

#include <QFontMetrics>
#include <QPainter>

namespace nuv::ui {

EtchedBanner::EtchedBanner(QWidget* parent) : QWidget(parent) {
  // Arial, 24 logical units high, bold italic.
  font_.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
  // Pixel size rather than point size, so the height does not follow the screen's DPI.
  font_.setPixelSize(24);
  font_.setBold(true);
  font_.setItalic(true);
}

void EtchedBanner::SetBannerText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

QSize EtchedBanner::sizeHint() const {
  if (text_.isEmpty()) return {0, 0};
  const QFontMetrics metrics(font_);
  // One pixel more each way for the offset copy.
  return {metrics.horizontalAdvance(text_) + 2, metrics.height() + 1};
}

void EtchedBanner::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font_);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.setPen(palette().color(QPalette::Light));
  // The light copy goes down first so the dark copy, drawn second, covers all but its lower-right
  // edge.
  painter.drawText(rect().translated(1, 1), flags, text_);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawText(rect(), flags, text_);
}

}  // namespace nuv::ui
