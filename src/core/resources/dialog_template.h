#pragma once
// The data of one window, as its dialog template holds it: the template's
// number, caption and size, and each control's number, kind, text and
// visibility. Each window's data is declared once, in this folder; model
// rows, views and tests name these constants instead of repeating numbers.
//
// Texts here are UTF-8 display texts, never bytes stored in settings files
// (those are GBK and their constants end in "Gbk").

#include <span>
#include <string_view>

#include "core/resources/fixed_text.h"

namespace nuv::res {

enum class ControlKind {
  kCheckBox,
  kRadioButton,
  kPushButton,
  kEdit,
  kComboBox,
  kListBox,
  kListView,
  kUpDown,
  kLabel,
  kGroupBox,
  kLine,  // an etched separator
};

// Unnumbered labels and frames share the platform's "no number".
inline constexpr int kNoNumber = -1;

struct Control {
  int id;
  ControlKind kind;
  FixedText<55> text = {};  // UTF-8; empty for controls without a caption
  bool hidden = false;      // in the template but never shown

  constexpr bool numbered() const { return id != kNoNumber; }
};

struct DialogTemplate {
  int id;
  std::string_view caption;  // UTF-8: the window title, or the tab text of a page
  int width_dlu;
  int height_dlu;
  std::span<const Control> controls;
};

// The control of `tmpl` numbered `id`, or nullptr.
constexpr const Control* FindControl(const DialogTemplate& tmpl, int id) {
  for (const Control& control : tmpl.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

}  // namespace nuv::res
