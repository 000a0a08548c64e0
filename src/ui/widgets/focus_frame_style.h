#pragma once
// Push buttons as the platform's dialogs draw them: the default button has
// its heavier outline, and the button with the keyboard focus a dotted frame
// inside it, so the two can be told apart. Qt's own styles mark both with
// about the same outline.

#include <QProxyStyle>

namespace nuv::ui {

class FocusFrameStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

// Puts FocusFrameStyle over the application's style; the application owns it.
void InstallFocusFrames();

}  // namespace nuv::ui
