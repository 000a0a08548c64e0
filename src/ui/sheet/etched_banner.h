#pragma once
// The sheet's etched banner in its button row: the text drawn once in the
// palette's light colour one pixel right and down, then in its dark colour
// on top, so it looks cut into the dialog.

#include <QFont>
#include <QString>
#include <QWidget>

namespace nuv::ui {

class EtchedBanner : public QWidget {
  Q_OBJECT

 public:
  explicit EtchedBanner(QWidget* parent = nullptr);

  // Nothing is drawn while the text is empty.
  void SetBannerText(const QString& text);
  const QString& bannerText() const { return text_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QFont font_;
};

}  // namespace nuv::ui
