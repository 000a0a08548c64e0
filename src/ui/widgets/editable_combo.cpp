#include "ui/widgets/editable_combo.h"

#include <QLineEdit>

#include "ui/widgets/controls.h"

namespace nuv::ui {

QComboBox* EditableCombo(const res::Control& control, const QStringList& items) {
  auto* combo = Numbered(new QComboBox, control);
  combo->setEditable(true);
  combo->addItems(items);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // The combo would choose the item equal to a typed text when the typing ends
  // (Enter or leaving the field), and one completed from a typed prefix.
  QObject::disconnect(combo->lineEdit(), SIGNAL(returnPressed()), combo, nullptr);
  QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr);
  combo->setCompleter(nullptr);
  combo->setCurrentIndex(-1);
  return combo;
}

QComboBox* EditableCombo(const res::Control& control, std::span<const std::string_view> utf8_items) {
  QStringList items;
  for (std::string_view item : utf8_items) items << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
  return EditableCombo(control, items);
}

void ShowComboChoice(QComboBox* combo, int index, const QString& text) {
  if (index >= 0 && index < combo->count()) {
    combo->setCurrentIndex(index);
  } else {
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
  }
}

}  // namespace nuv::ui
