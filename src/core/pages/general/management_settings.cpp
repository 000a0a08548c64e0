#include "core/pages/general/management_settings.h"

namespace nuv {

bool ManagementSettings::Read(ProfileSession& files) {
  // The exact file, not a pattern: a path with wildcards names no other file.
  if (!files.SourceExists()) return false;
  ReadRows<ManagementFields>(files, kSection, kRows, fields, ReadKind::kRead);
  return true;
}

}  // namespace nuv
