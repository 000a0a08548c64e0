#pragma once
// The drop-down with an editable text field that several pages use. What the
// user types stays text: it never chooses, adds or reorders an item, so a
// stored index changes only when the user picks an item.

#include <QComboBox>
#include <QStringList>

#include "core/resources/dialog_template.h"

namespace nuv::ui {

// Not sorted, no completion, no insertion on Enter; named by `number`.
QComboBox* EditableCombo(const res::Control& control, const QStringList& items = {});

// Shows the item at `index`, or, for an index that names no item, no item
// and `text` in the text field.
void ShowComboChoice(QComboBox* combo, int index, const QString& text = {});

}  // namespace nuv::ui
