#pragma once
// Mail filtering, section "mail filtration" (page digit 3).

#include <array>
#include <optional>
#include <string_view>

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
      CheckRow("m_appendix", &MailFields::m_appendix, 1041),
      CheckRow("m_filter", &MailFields::m_filter, 1039),
      CheckRow("m_monitor", &MailFields::m_monitor, 1040),
      NumberRow("m_time", &MailFields::m_time, 1042),
      IndexRow("method", &MailFields::method, 1045, -1, -1),
  }};

  // The spin control beside 1042 and its range, which the typed time must keep too.
  static constexpr int kTimeSpin = 1130;
  static constexpr int kMinTime = 0;
  static constexpr int kMaxTime = 30;
  // Items of the action combo 1045 (UTF-8 display texts), by method; the
  // fifth is empty and stores 4.
  static constexpr std::array<std::string_view, 5> kActionItems = {"自动清除邮件病毒", "对邮件病毒报警", "提示处理",
                                                                   "删除带毒邮件", ""};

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
