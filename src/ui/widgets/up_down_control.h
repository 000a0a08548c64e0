#pragma once
// A spin control bound to the edit before it: two arrow buttons, and the
// arrow keys in the edit, step the edit's number within a range and stop at
// its ends. Unlike a spin box it leaves the edit's text alone until a step,
// so a stored value outside the range is shown and checked as it stands.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace nuv::ui {

class UpDownControl : public QWidget {
  Q_OBJECT

 public:
  UpDownControl(QLineEdit* buddy, int min, int max, QWidget* parent = nullptr);

  int minimum() const { return min_; }
  int maximum() const { return max_; }
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

  // Writes the edit's number plus `delta`, held within the range. A text that
  // is no whole number steps from nothing to the range's low end.
  void stepBy(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* buddy_;
  int min_;
  int max_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace nuv::ui
