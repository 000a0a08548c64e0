#pragma once
// Mail filtering, section "mail filtration" (page digit 3).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/resources/mail_page.h"
#include "core/settings/settings_table.h"

namespace nuv {

struct MailFields {
  int m_filter = 0;
  int m_appendix = 0;
  int m_time = 0;  // prompt time, 0..30 when typed; a stored value is taken as it is
  int m_monitor = 0;
  int method = -1;  // action item index 0..4, -1 none
};

// There is no ReadSettings: the silent transfer skips the mail filtering
// page, so this section travels only through the window.
class MailSettings {
 public:
  static constexpr std::string_view kSection = "mail filtration";
  // In the order SaveSettings writes them.
  static constexpr std::array<SettingRow<MailFields>, 5> kRows = {{
      CheckRow("m_appendix", &MailFields::m_appendix, res::mail_page::kAppendix),
      CheckRow("m_filter", &MailFields::m_filter, res::mail_page::kFilter),
      CheckRow("m_monitor", &MailFields::m_monitor, res::mail_page::kMonitor),
      NumberRow("m_time", &MailFields::m_time, res::mail_page::kTime),
      IndexRow("method", &MailFields::method, res::mail_page::kAction, -1, -1),
  }};
  // The rows the page takes generically, in the order of its data exchange:
  // the three boxes. The time follows with its own range and prompt; the
  // action index follows the user's picks only.
  static constexpr std::array<std::size_t, 3> kTakeOrder = {1, 0, 2};

  // The spin control's range, which the typed time must keep too.
  static constexpr int kMinTime = 0;
  static constexpr int kMaxTime = 30;

  void LoadSettings(ProfileSession& files) { ReadRows<MailFields>(files, kSection, kRows, fields, ReadKind::kLoad); }
  void SaveSettings(ProfileSession& files) const { WriteRows<MailFields>(files, kSection, kRows, fields); }

  // The action combo's selection.
  void ChooseAction(int index) { fields.method = index; }
  // The combo text shown for a stored method: an item for 0..3, else empty.
  static std::string_view ActionItemText(int index);

  // The typed prompt time as the view takes it back: a whole number from 0
  // to 30, or nullopt (the view then warns and keeps the page).
  static std::optional<int> ParseTime(std::string_view text);
  static bool IsValidTime(std::string_view text) { return ParseTime(text).has_value(); }

  MailFields fields;
};

}  // namespace nuv
