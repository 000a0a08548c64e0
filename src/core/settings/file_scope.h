#pragma once
// The three file-scope buttons shared by the scan and real-time pages: all
// files, executables, specified file types. Each button forms a group of its
// own (0 chosen, -1 not), so a stored file may choose several or none. Both
// pages keep them in fields named after their keys.

#include <optional>

namespace nuv {

enum class FileScope { kAllFiles, kExecutables, kSpecified };

// A click on one of the buttons makes it the only one chosen.
template <class Fields>
void ChooseFileScope(Fields& fields, FileScope scope) {
  fields.allfileext = scope == FileScope::kAllFiles ? 0 : -1;
  fields.progofficefileext = scope == FileScope::kExecutables ? 0 : -1;
  fields.specialfileext = scope == FileScope::kSpecified ? 0 : -1;
}

// "<<" is usable while "specified file types" is chosen; nullopt, for a
// value that is neither chosen nor unchosen, leaves it as it is.
template <class Fields>
std::optional<bool> ExtListButtonEnabled(const Fields& fields) {
  if (fields.specialfileext == 0) return true;
  if (fields.specialfileext == -1) return false;
  return std::nullopt;
}

}  // namespace nuv
