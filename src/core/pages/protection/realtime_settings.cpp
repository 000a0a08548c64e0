/*
 * Adds the real-time page's behaviour beyond its row table: the share-rule click, the action item
 * text, and the enable states worked out at load.
 */
#include "core/pages/protection/realtime_settings.h"

namespace nuv {

int RealtimeSettings::ChooseShareRule(ShareRule rule) {
  fields.m_stop_extrafile_write_sharepath = static_cast<int>(rule);
  // The rule sets the stored value 0 or 1, and the click opens the matching shared-folder list:
  // variant 3 for only-listed, variant 2 for forbid-listed.
  return rule == ShareRule::kOnlyListed ? 3 : 2;
}

std::string_view RealtimeSettings::ActionItemText(int index) {
  const auto& items = res::realtime_page::kActionItems;
  if (index < 0 || index >= static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(index)];
}

std::optional<bool> RealtimeSettings::DelayStartEnabledOnLoad() const {
  if (fields.m_checkbootstart == 0) return false;
  return std::nullopt;
}

std::optional<bool> RealtimeSettings::ShareRuleButtonsEnabledOnLoad() const {
  // A stored 2 leaves the buttons as they are at load, whereas a click enables them for any
  // nonzero value.
  if (fields.m_start_protect_sharepath == 1) return true;
  if (fields.m_start_protect_sharepath == 0) return false;
  return std::nullopt;
}

}  // namespace nuv
