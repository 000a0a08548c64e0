#include "core/pages/protection/mail_settings.h"

#include "core/settings/whole_number.h"

namespace nuv {

std::string_view MailSettings::ActionItemText(int index) {
  // The fifth item is empty anyway, so 0..3 and 0..4 show the same.
  const auto& items = res::mail_page::kActionItems;
  if (index < 0 || index >= static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(index)];
}

std::optional<int> MailSettings::ParseTime(std::string_view text) {
  auto value = ParseWholeNumber(text);
  if (!value || *value < kMinTime || *value > kMaxTime) return std::nullopt;
  return value;
}

}  // namespace nuv
