#pragma once
// Declarative settings: one row per key (key, encoding, field, what an empty
// key reads as, the control that shows it). One loop reads a table, another
// writes it; a page's exceptions are small named functions beside its table.

#include <span>
#include <string>
#include <string_view>

#include "settings/profile_session.h"
#include "settings/value_codec.h"

namespace nuv {

// Reading with the page's window open (LoadSettings) or with no window
// (ReadSettings, the silent transfer): a few keys read an empty value differently.
enum class ReadKind { kLoad, kRead };

template <class Fields>
struct SettingRow {
  std::string_view key;
  Encoding encoding;
  int Fields::*number = nullptr;
  std::string Fields::*text = nullptr;
  int load_empty = 0;  // an empty key in LoadSettings
  int read_empty = 0;  // an empty key in ReadSettings
  int control = 0;     // control number; 0 for none

  int EmptyValue(ReadKind kind) const { return kind == ReadKind::kLoad ? load_empty : read_empty; }
};

// Row builders, so that a table reads as a list of keys.
template <class F>
constexpr SettingRow<F> CheckRow(std::string_view key, int F::*field, int control, int empty = 0) {
  return {key, Encoding::kCheck, field, nullptr, empty, empty, control};
}
template <class F>
constexpr SettingRow<F> Radio1Row(std::string_view key, int F::*field, int control) {
  return {key, Encoding::kRadio1, field, nullptr, -1, -1, control};
}
template <class F>
constexpr SettingRow<F> IndexRow(std::string_view key, int F::*field, int control, int load_empty, int read_empty) {
  return {key, Encoding::kIndex, field, nullptr, load_empty, read_empty, control};
}
template <class F>
constexpr SettingRow<F> NumberRow(std::string_view key, int F::*field, int control) {
  return {key, Encoding::kNumber, field, nullptr, 0, 0, control};
}
template <class F>
constexpr SettingRow<F> TextRow(std::string_view key, std::string F::*field, int control) {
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

}  // namespace nuv
