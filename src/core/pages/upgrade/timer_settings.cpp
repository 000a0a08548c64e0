/*
 * Reads, checks and writes the upgrader's schedule keys. Load fills the fields from the section.
 * AcceptInputs validates the dialog's edit texts into a copy of the fields and commits that copy
 * only when every check passes. Save writes the fields back as numbers. TransferTimer reads and
 * rewrites each key in one pass without the dialog. The weekday is held both as a position and as
 * text; Save stores the position plus 1, which Load undoes.
 */
#include "core/pages/upgrade/timer_settings.h"

#include "core/resources/timer_dlg.h"
#include "core/settings/gbk.h"
#include "core/settings/value_codec.h"
#include "core/settings/whole_number.h"

namespace nuv {
namespace {

// The number the timer keys read as: 0 when empty, else the leading number.
int ReadTimerNumber(ProfileSession& files, std::string_view key) {
  return LeadingNumber(files.Read(TimerSettings::kSection, key));
}

// The control and bounds of one edit; min and max are passed into the error so that the message
// can name the range.
struct InputRule {
  int control;
  int min;
  int max;
};
constexpr InputRule kHourRule{res::timer_dlg::kHour.id, 0, 23};
constexpr InputRule kMinuteRule{res::timer_dlg::kMinute.id, 0, 59};
constexpr InputRule kDayRule{res::timer_dlg::kDay.id, 1, 31};

// One edit's value for OK: checked when the kind uses it, else taken as it
// holds (the former value when it holds no whole number).
std::optional<TimerInputError> TakeInput(std::string_view text, const InputRule& rule, bool used, int& value) {
  // The number is parsed before the used check, so an unused edit still takes it. For example,
  // with a daily kind and day text "40", day becomes 40, although 1 to 31 would refuse it for a
  // monthly kind.
  std::optional<int> number = ParseWholeNumber(text);
  if (!used) {
    if (number) value = *number;
    return std::nullopt;
  }
  // A used edit that holds no whole number is refused before its range is looked at.
  if (!number) return TimerInputError{rule.control, TimerInputError::Reason::kNotANumber, rule.min, rule.max};
  if (*number < rule.min || *number > rule.max) {
    return TimerInputError{rule.control, TimerInputError::Reason::kOutOfRange, rule.min, rule.max};
  }
  value = *number;
  return std::nullopt;
}

}  // namespace

std::string TimerInputError::Message() const {
  if (reason == Reason::kNotANumber) return "\xC7\xEB\xCA\xE4\xC8\xEB\xD2\xBB\xB8\xF6\xD5\xFB\xCA\xFD\xA1\xA3";  // 请输入一个整数。
  // 请输入一个在 min 到 max 之间的整数。
  return "\xC7\xEB\xCA\xE4\xC8\xEB\xD2\xBB\xB8\xF6\xD4\xDA " + std::to_string(min) + " \xB5\xBD " +
         std::to_string(max) + " \xD6\xAE\xBC\xE4\xB5\xC4\xD5\xFB\xCA\xFD\xA1\xA3";
}

void TimerSettings::Load(ProfileSession& files) {
  fields.kind = ReadTimerNumber(files, "Timer");
  fields.hour = ReadTimerNumber(files, "Hour");
  fields.minute = ReadTimerNumber(files, "Minute");
  // The day of the month is stored under "Month", not under a key of its own.
  fields.day = ReadTimerNumber(files, "Month");
  fields.weekday_text = files.Read(kSection, "Week");

  // Week holds the position plus 1, so "3" gives position 2; a stored 0, an empty key or a number
  // past 7 leaves weekday at -1. The subtraction runs in long long so that the smallest int cannot
  // overflow.
  const long long position = static_cast<long long>(LeadingNumber(fields.weekday_text)) - 1;
  const bool listed = position >= 0 && position < static_cast<long long>(kWeekdaysGbk.size());
  fields.weekday = listed ? static_cast<int>(position) : -1;
  // A stored weekday name chooses its item over the number's choice.
  if (!fields.weekday_text.empty()) {
    for (std::size_t i = 0; i < kWeekdaysGbk.size(); ++i) {
      // The first item that matches wins, so a matching name overrides whatever position the
      // number gave.
      if (gbk::StartsWithIgnoreCase(kWeekdaysGbk[i], fields.weekday_text)) {
        fields.weekday = static_cast<int>(i);
        break;
      }
    }
  }
}

TimerInputStates TimerSettings::InputsForKind(int kind) {
  switch (kind) {
    // No fixed time disables all three inputs.
    case kNoFixedTime: return {false, false, false};
    case kDaily: return {false, false, true};
    case kWeekly: return {true, false, true};
    case kMonthly: return {false, true, true};
    // Any other kind answers all nullopt, which leaves the dialog's inputs as they are.
    default: return {};
  }
}

std::optional<TimerInputError> TimerSettings::AcceptInputs(std::string_view hour_text, std::string_view minute_text,
                                                           std::string_view day_text, int kind, int weekday) {
  // With no kind chosen every input stays enabled, and every one is checked.
  const bool no_kind = kind < kNoFixedTime || kind > kMonthly;
  const bool uses_time = no_kind || kind == kDaily || kind == kWeekly || kind == kMonthly;
  const bool uses_day = no_kind || kind == kMonthly;
  // The checks work on a copy, so a refusal part way through leaves fields untouched. For example,
  // a good hour followed by a bad minute changes nothing.
  TimerFields taken = fields;
  if (auto error = TakeInput(hour_text, kHourRule, uses_time, taken.hour)) return error;
  if (auto error = TakeInput(minute_text, kMinuteRule, uses_time, taken.minute)) return error;
  taken.kind = kind;
  if (auto error = TakeInput(day_text, kDayRule, uses_day, taken.day)) return error;
  const bool listed = weekday >= 0 && weekday < static_cast<int>(kWeekdaysGbk.size());
  // The bounds 1 and 7 are the stored numbers of the list, not positions. For other kinds, an
  // unlisted position only clears the weekday.
  if (kind == kWeekly && !listed) {
    return TimerInputError{res::timer_dlg::kWeekdayList.id, TimerInputError::Reason::kNoWeekday, 1, 7};
  }
  taken.weekday = listed ? weekday : -1;
  // The text follows the chosen position, so the fields agree with what Save writes; an unlisted
  // position leaves the text empty.
  taken.weekday_text = listed ? std::string(kWeekdaysGbk[static_cast<std::size_t>(weekday)]) : std::string();
  fields = std::move(taken);
  return std::nullopt;
}

void TimerSettings::Save(ProfileSession& files) const {
  files.WriteInt(kSection, "Timer", fields.kind);
  files.WriteInt(kSection, "Hour", fields.hour);
  files.WriteInt(kSection, "Minute", fields.minute);
  files.WriteInt(kSection, "Month", fields.day);
  const bool listed = fields.weekday >= 0 && fields.weekday < static_cast<int>(kWeekdaysGbk.size());
  // Position 0 is written as 1, and an unlisted weekday as 0, which Load reads back as -1.
  files.WriteInt(kSection, "Week", listed ? fields.weekday + 1 : 0);
}

void TimerSettings::TransferTimer(ProfileSession& files) {
  // Each write stores the parsed number, so a non-numeric key comes back as a number. The weekday
  // position is not recomputed here, so fields.weekday keeps whatever it held.
  fields.kind = ReadTimerNumber(files, "Timer");
  files.WriteInt(kSection, "Timer", fields.kind);
  fields.hour = ReadTimerNumber(files, "Hour");
  files.WriteInt(kSection, "Hour", fields.hour);
  fields.minute = ReadTimerNumber(files, "Minute");
  files.WriteInt(kSection, "Minute", fields.minute);
  fields.day = ReadTimerNumber(files, "Month");
  files.WriteInt(kSection, "Month", fields.day);
  fields.weekday_text = files.Read(kSection, "Week");
  files.Write(kSection, "Week", fields.weekday_text);
}

}  // namespace nuv
