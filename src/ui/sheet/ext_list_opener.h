#pragma once
// How a page opens an extension-list dialog: modally over `parent`, for list
// variant 0 ("fileextend0", the scan page) to 3. The dialog reads and writes
// its own key; the page passes nothing and takes nothing back.

#include <functional>

class QWidget;

namespace nuv::ui {

using ExtListOpener = std::function<void(QWidget* parent, int variant)>;

}  // namespace nuv::ui
