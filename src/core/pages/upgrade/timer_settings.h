#pragma once
// The upgrader's schedule, keys "Timer", "Hour", "Minute", "Month" and "Week"
// of section "NuvNet", edited by the upgrade timer dialog and copied by the
// silent transfer of page digit 4.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/profile_session.h"

namespace nuv {

struct TimerFields {
  int hour = 0;
  int minute = 0;
  int kind = -1;  // "Timer": 0 no fixed time, 1 daily, 2 weekly, 3 monthly, -1 none
  int day = 0;    // "Month": the day of the month
  std::string weekday_text;  // "Week" as read at opening
  int weekday = -1;          // position in kWeekdaysGbk, -1 for none
};

// The inputs of the dialog usable for a kind; nullopt leaves one as it is.
struct TimerInputStates {
  std::optional<bool> weekday;  // the weekday list
  std::optional<bool> day;      // the day edit and its spin
  std::optional<bool> time;     // the hour and minute edits and their spins
};

// Why OK refused: which input to focus and what to tell the user.
struct TimerInputError {
  // kNoWeekday: a weekly schedule with no weekday chosen, which the upgrader
  // could never run.
  enum class Reason { kNotANumber, kOutOfRange, kNoWeekday };
  int control;  // the number of the hour, minute or day edit, or of the weekday list
  Reason reason;
  int min;
  int max;

  // The prompt of a number in GBK, in the words of the platform's own number
  // prompts; the view words kNoWeekday itself.
  std::string Message() const;
  bool operator==(const TimerInputError&) const = default;
};

class TimerSettings {
 public:
  static constexpr std::string_view kSection = "NuvNet";
  enum Kind { kNoFixedTime = 0, kDaily = 1, kWeekly = 2, kMonthly = 3 };

  // The weekday list, Sunday first: "Week" stores the position plus 1.
  static constexpr std::array<std::string_view, 7> kWeekdaysGbk = {
      "\xD0\xC7\xC6\xDA\xC8\xD5",  // 星期日
      "\xD0\xC7\xC6\xDA\xD2\xBB",  // 星期一
      "\xD0\xC7\xC6\xDA\xB6\xFE",  // 星期二
      "\xD0\xC7\xC6\xDA\xC8\xFD",  // 星期三
      "\xD0\xC7\xC6\xDA\xCB\xC4",  // 星期四
      "\xD0\xC7\xC6\xDA\xCE\xE5",  // 星期五
      "\xD0\xC7\xC6\xDA\xC1\xF9",  // 星期六
  };

  // The dialog's loading step (run modes "1" and "2").
  void Load(ProfileSession& files);

  static TimerInputStates InputsForKind(int kind);

  // OK's check: takes the edits' texts, the chosen kind and weekday position
  // into the fields, or refuses with the first faulty input and changes
  // nothing. Only the inputs the kind uses are checked, every one when no kind
  // is chosen; an unused one keeps its text's number unchecked, or its former
  // value when the text is no whole number. A weekly kind needs a weekday.
  std::optional<TimerInputError> AcceptInputs(std::string_view hour_text, std::string_view minute_text,
                                              std::string_view day_text, int kind, int weekday);

  // OK's write.
  void Save(ProfileSession& files) const;

  // The silent transfer: numbers as their leading number (0 when empty),
  // "Week" as text.
  void TransferTimer(ProfileSession& files);

  TimerFields fields;
};

}  // namespace nuv
