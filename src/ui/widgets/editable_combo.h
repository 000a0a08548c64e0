#pragma once
// The drop-down with an editable text field that several pages use. What the
// user types stays text: it never chooses, adds or reorders an item, so a
// stored index changes only when the user picks an item.

#include <QComboBox>
#include <QStringList>
#include <span>
#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::ui {

// Not sorted, no completion, no insertion on Enter; named by `number`.
QComboBox* EditableCombo(const res::Control& control, const QStringList& items = {});
// The same with items given as UTF-8 texts of the window data.
QComboBox* EditableCombo(const res::Control& control, std::span<const std::string_view> utf8_items);

// Shows the item at `index`, or, for an index that names no item, no item
// and `text` in the text field.
void ShowComboChoice(QComboBox* combo, int index, const QString& text = {});

}  // namespace nuv::ui
