#pragma once
// Declarative settings: one row per key (key, encoding, field, what an empty
// key reads as, the control that shows it). One loop reads a table, another
// writes it; a page's exceptions are small named functions beside its table.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/resources/dialog_template.h"
#include "core/resources/fixed_text.h"
#include "core/settings/profile_session.h"
#include "core/settings/value_codec.h"

namespace nuv {

// Reading with the page's window open (LoadSettings) or with no window
// (ReadSettings, the silent transfer): a few keys read an empty value differently.
enum class ReadKind { kLoad, kRead };

// The controls that show one key: one for most keys, every button of a radio
// group in index order. Numbers come from the window's data (core/resources).
class ControlGroup {
 public:
  static constexpr std::size_t kMaxSize = 4;

  constexpr ControlGroup() = default;
  constexpr ControlGroup(const res::Control& control) : ids_{control.id}, size_(1) {}  // NOLINT: one control is a group
  constexpr ControlGroup(std::initializer_list<res::Control> buttons) {
    for (const res::Control& button : buttons) ids_[size_++] = button.id;
  }

  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr int operator[](std::size_t i) const { return ids_[i]; }
  constexpr int front() const { return ids_[0]; }
  constexpr const int* begin() const { return ids_.data(); }
  constexpr const int* end() const { return ids_.data() + size_; }

 private:
  std::array<int, kMaxSize> ids_{};
  std::size_t size_ = 0;
};

// A row's key name, held in the row: tables of rows need no fixing up.
using RowKey = FixedText<39>;

template <class F>
class SettingRow;

// Row builders, so that a table reads as a list of keys. They are the only
// way to make a row, so a text row always has a text field and every other
// row a number field.
template <class F>
constexpr SettingRow<F> CheckRow(std::string_view key, int F::*field, ControlGroup control, int empty = 0);
template <class F>
constexpr SettingRow<F> Radio1Row(std::string_view key, int F::*field, ControlGroup buttons);
template <class F>
constexpr SettingRow<F> IndexRow(std::string_view key, int F::*field, ControlGroup controls, int load_empty,
                                 int read_empty);
template <class F>
constexpr SettingRow<F> NumberRow(std::string_view key, int F::*field, ControlGroup control);
template <class F>
constexpr SettingRow<F> TextRow(std::string_view key, std::string F::*field, ControlGroup control);

template <class Fields>
class SettingRow {
 public:
  RowKey key;
  Encoding encoding;
  int Fields::*number = nullptr;        // every encoding but kText
  std::string Fields::*text = nullptr;  // kText
  int load_empty = 0;                   // an empty key in LoadSettings
  int read_empty = 0;                   // an empty key in ReadSettings
  ControlGroup controls;                // what shows the key; empty for none

  constexpr int EmptyValue(ReadKind kind) const { return kind == ReadKind::kLoad ? load_empty : read_empty; }

 private:
  constexpr SettingRow(std::string_view key, Encoding encoding, int Fields::*number, std::string Fields::*text,
                       int load_empty, int read_empty, ControlGroup controls)
      : key(key), encoding(encoding), number(number), text(text), load_empty(load_empty), read_empty(read_empty),
        controls(controls) {}

  friend constexpr SettingRow CheckRow<>(std::string_view, int Fields::*, ControlGroup, int);
  friend constexpr SettingRow Radio1Row<>(std::string_view, int Fields::*, ControlGroup);
  friend constexpr SettingRow IndexRow<>(std::string_view, int Fields::*, ControlGroup, int, int);
  friend constexpr SettingRow NumberRow<>(std::string_view, int Fields::*, ControlGroup);
  friend constexpr SettingRow TextRow<>(std::string_view, std::string Fields::*, ControlGroup);
};

template <class F>
constexpr SettingRow<F> CheckRow(std::string_view key, int F::*field, ControlGroup control, int empty) {
  return {key, Encoding::kCheck, field, nullptr, empty, empty, control};
}
template <class F>
constexpr SettingRow<F> Radio1Row(std::string_view key, int F::*field, ControlGroup buttons) {
  return {key, Encoding::kRadio1, field, nullptr, -1, -1, buttons};
}
template <class F>
constexpr SettingRow<F> IndexRow(std::string_view key, int F::*field, ControlGroup controls, int load_empty,
                                 int read_empty) {
  return {key, Encoding::kIndex, field, nullptr, load_empty, read_empty, controls};
}
template <class F>
constexpr SettingRow<F> NumberRow(std::string_view key, int F::*field, ControlGroup control) {
  return {key, Encoding::kNumber, field, nullptr, 0, 0, control};
}
template <class F>
constexpr SettingRow<F> TextRow(std::string_view key, std::string F::*field, ControlGroup control) {
  return {key, Encoding::kText, nullptr, field, 0, 0, control};
}

// The text field of a row. Kept out of line: inlined into a table without
// text rows, GCC 12 takes the unreachable string access for an out-of-bounds
// one (-Warray-bounds, -Wmaybe-uninitialized).
template <class F>
[[gnu::noinline]] std::string& TextField(const SettingRow<F>& row, F& fields) {
  return fields.*row.text;
}
template <class F>
[[gnu::noinline]] const std::string& TextField(const SettingRow<F>& row, const F& fields) {
  return fields.*row.text;
}

template <class F>
void ReadRow(ProfileSession& files, std::string_view section, const SettingRow<F>& row, F& fields, ReadKind kind) {
  std::string stored = files.Read(section, row.key);
  if (row.text) {
    TextField(row, fields) = std::move(stored);
  } else {
    fields.*row.number = DecodeNumber(row.encoding, stored, row.EmptyValue(kind));
  }
}

template <class F>
void WriteRow(ProfileSession& files, std::string_view section, const SettingRow<F>& row, const F& fields) {
  if (row.text) {
    files.Write(section, row.key, TextField(row, fields));
  } else {
    files.Write(section, row.key, EncodeNumber(row.encoding, fields.*row.number));
  }
}

template <class F>
void ReadRows(ProfileSession& files, std::string_view section, std::span<const SettingRow<F>> rows, F& fields,
              ReadKind kind) {
  for (const auto& row : rows) ReadRow(files, section, row, fields, kind);
}

template <class F>
void WriteRows(ProfileSession& files, std::string_view section, std::span<const SettingRow<F>> rows,
               const F& fields) {
  for (const auto& row : rows) WriteRow(files, section, row, fields);
}

// A model whose keys are all rows of one section: the three page operations
// come from its table. `Derived` names kSection and kRows (in write order).
template <class Derived, class Fields>
class RowSettings {
 public:
  void LoadSettings(ProfileSession& files) { ReadRows<Fields>(files, Derived::kSection, Derived::kRows, fields, ReadKind::kLoad); }
  void ReadSettings(ProfileSession& files) { ReadRows<Fields>(files, Derived::kSection, Derived::kRows, fields, ReadKind::kRead); }
  void SaveSettings(ProfileSession& files) const { WriteRows<Fields>(files, Derived::kSection, Derived::kRows, fields); }

  Fields fields;
};

}  // namespace nuv
