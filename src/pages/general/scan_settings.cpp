/*
 * Maps the scan page's file-scope choice onto three flag fields, 0 for the chosen scope and -1 for
 * the other two, and reads back whether the extension-list button should be usable.
 */
#include "pages/general/scan_settings.h"

namespace nuv {

void ScanSettings::ChooseFileScope(FileScope scope) {
  fields.allfileext = scope == FileScope::kAllFiles ? 0 : -1;
  fields.progofficefileext = scope == FileScope::kExecutables ? 0 : -1;
  fields.specialfileext = scope == FileScope::kSpecified ? 0 : -1;
}

std::optional<bool> ScanSettings::ExtListButtonEnabled() const {
  // A stored flag that is neither 0 nor -1 gives nullopt rather than a guess.
  if (fields.specialfileext == 0) return true;
  if (fields.specialfileext == -1) return false;
  return std::nullopt;
}

}  // namespace nuv
