/*
 * Builds a column of two auto-repeating arrow buttons as tall as a line edit. Button clicks and
 * the edit's Up and Down keys, caught by an event filter on the edit, all go through stepBy, which
 * parses the edit's text, steps it, clamps it to the range and writes it back selected.
 */
#include "ui/widgets/up_down_control.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings/whole_number.h"

namespace nuv::ui {
namespace {

QToolButton* Arrow(Qt::ArrowType direction) {
  auto* button = new QToolButton;
  button->setArrowType(direction);
  button->setAutoRepeat(true);
  // The edit keeps the focus; its arrow keys step too.
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  return button;
}

}  // namespace

UpDownControl::UpDownControl(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), up_(Arrow(Qt::UpArrow)), down_(Arrow(Qt::DownArrow)) {
  // Each arrow is two thirds as wide as the edit is high, at least 12 pixels: a 24-pixel edit
  // gives 16.
  const int width = std::max(12, buddy_->sizeHint().height() * 2 / 3);
  up_->setFixedWidth(width);
  down_->setFixedWidth(width);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  setFixedHeight(buddy_->sizeHint().height());

  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
  buddy_->installEventFilter(this);
}

void UpDownControl::stepBy(int delta) {
  const QByteArray text = buddy_->text().toUtf8();
  const std::optional<int> number = ParseWholeNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  // Adding in long long keeps a parsed INT_MAX plus 1 from overflowing before the clamp; a text
  // that parses to nothing becomes min_.
  const long long next = number ? std::clamp(static_cast<long long>(*number) + delta, static_cast<long long>(min_),
                                             static_cast<long long>(max_))
                                : min_;
  buddy_->setText(QString::number(next));
  buddy_->selectAll();
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  // While the control is disabled, even the arrow keys are left to the edit.
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      stepBy(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nuv::ui
