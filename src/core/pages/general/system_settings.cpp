/*
 * Reads and writes section "proppage3": the generic rows plus the language key, which is stored
 * inverted and converted by the two free functions. LoadSettings is ReadSettings plus reading the
 * log file name; no save writes that name back.
 */
#include "core/pages/general/system_settings.h"

#include "core/settings/value_codec.h"

namespace nuv {

// A stored "1" gives 0 (Chinese) and "0" gives 1 (English). Any other text with a nonzero leading
// number also gives 0.
int DecodeLanguageChoice(std::string_view stored) { return LeadingNumber(stored) == 0 ? 1 : 0; }

std::optional<std::string> EncodeLanguageChoice(int index) {
  if (index == 0) return "1";
  if (index == 1) return "0";
  return std::nullopt;
}

void SystemSettings::LoadSettings(ProfileSession& files) {
  ReadSettings(files);
  fields.m_filename = files.Read(kSection, kFilenameKey);
}

void SystemSettings::ReadSettings(ProfileSession& files) {
  ReadRows<SystemFields>(files, kSection, kRows, fields, ReadKind::kRead);
  fields.m_english = DecodeLanguageChoice(files.Read(kSection, kLanguageKey));
}

void SystemSettings::SaveSettings(ProfileSession& files) const {
  WriteRows<SystemFields>(files, kSection, kRows, fields);
  if (auto stored = EncodeLanguageChoice(fields.m_english)) files.Write(kSection, kLanguageKey, *stored);
}

bool SystemSettings::ChooseLogFolder(std::string_view path) {
  if (path.empty()) return false;
  fields.m_path = path;
  return true;
}

}  // namespace nuv
