/*
 * Checks how TimerSettings moves a schedule between the settings files and the timer dialog. Load
 * reads the NuvNet keys Timer, Hour, Minute, Month and Week into the fields kind, hour, minute,
 * day and weekday. InputsForKind tells which inputs a kind enables, AcceptInputs checks the
 * dialog's texts before taking them, Save writes the five keys back, and TransferTimer copies them
 * without the dialog. Files live in the TempDirTest folder and are written only through Written.
 * Week is stored as a position 1 to 7, while the weekday field holds 0 to 6, or -1 for none.
 */
#include "core/pages/upgrade/timer_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "core/resources/timer_dlg.h"
#include "core/settings/gbk.h"
#include "test_files.h"

namespace nuv {
namespace {

// Turns a UTF-8 literal into the GBK bytes the settings files hold; value() throws if the text has
// no GBK form, so the test fails instead of comparing against an empty text.
std::string Gbk(const char* utf8) { return gbk::FromUtf8(utf8).value(); }

// Dialog control ids, so an expected TimerInputError names the input it blames the same way
// AcceptInputs does.
constexpr int kHour = res::timer_dlg::kHour.id;
constexpr int kMinute = res::timer_dlg::kMinute.id;
constexpr int kDay = res::timer_dlg::kDay.id;

class TimerSettingsTest : public test::TempDirTest {
 protected:
  // Each call overwrites "source.ini"; the session is never committed, so only Load's reading is
  // exercised.
  TimerSettings Loaded(std::string_view source) {
    ProfileSession files(MakeFile("source.ini", source), Path("target.ini"));
    TimerSettings timer;
    timer.Load(files);
    return timer;
  }
};

// The exact section Save writes into an empty target: the five keys in this order, each line ended
// by CR LF, with Month carrying the day field and Week the weekday's position.
std::string TimerKeys(const std::string& timer, const std::string& hour, const std::string& minute,
                      const std::string& month, const std::string& week) {
  return "[NuvNet]\r\nTimer=" + timer + "\r\nHour=" + hour + "\r\nMinute=" + minute + "\r\nMonth=" + month +
         "\r\nWeek=" + week + "\r\n";
}

TEST(TimerTextsTest, WeekdaysAreSundayFirst) {
  const char* names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  // Index 0 is Sunday, so a stored Week of 1, the first position, stands for Sunday.
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(TimerSettings::kWeekdaysGbk[i], Gbk(names[i])) << i;
}

// Load takes the leading number of each value without a range check (Minute=-1 stays -1, Timer=9
// stays 9). Week is read either as a number, where 1 to 7 becomes weekday 0 to 6 ("3" gives 2, "7
// days" gives 6) and anything else -1, or as a GBK name matched against kWeekdaysGbk by prefix.
TEST_F(TimerSettingsTest, LoadingStepReadsNumbersAndChoosesTheWeekday) {
  const struct {
    const char* name;
    std::string source;
    int kind, hour, minute, day, weekday;
  } cases[] = {
      {"nothing stored: no fixed time, zeros, no weekday", "", 0, 0, 0, 0, -1},
      {"a weekly schedule", "[NuvNet]\r\nTimer=2\r\nWeek=3\r\nHour=4\r\nMinute=30\r\nMonth=15\r\n", 2, 4, 30, 15, 2},
      {"leading numbers", "[NuvNet]\r\nTimer=3x\r\nHour= 7h\r\nMinute=-1\r\nMonth=abc\r\nWeek=7 days\r\n", 3, 7, -1,
       0, 6},
      {"a weekday name chooses its item", "[NuvNet]\r\nWeek=" + Gbk("星期二") + "\r\n", 0, 0, 0, 0, 2},
      {"a name prefix chooses the first item it begins", "[NuvNet]\r\nWeek=" + Gbk("星期") + "\r\n", 0, 0, 0, 0,
       0},
      {"Week 0 is none", "[NuvNet]\r\nWeek=0\r\n", 0, 0, 0, 0, -1},
      {"Week 8 is none", "[NuvNet]\r\nWeek=8\r\n", 0, 0, 0, 0, -1},
      {"the smallest number does not wrap", "[NuvNet]\r\nWeek=-2147483648\r\n", 0, 0, 0, 0, -1},
      {"an unknown kind is kept", "[NuvNet]\r\nTimer=9\r\n", 9, 0, 0, 0, -1},
  };
  // The INT_MIN Week case passes only if the position is range-checked before one is subtracted
  // from it; otherwise it would wrap to a large index instead of -1.
  for (const auto& c : cases) {
    TimerSettings timer = Loaded(c.source);
    EXPECT_EQ(timer.fields.kind, c.kind) << c.name;
    EXPECT_EQ(timer.fields.hour, c.hour) << c.name;
    EXPECT_EQ(timer.fields.minute, c.minute) << c.name;
    EXPECT_EQ(timer.fields.day, c.day) << c.name;
    EXPECT_EQ(timer.fields.weekday, c.weekday) << c.name;
  }
}

// Kind 0 enables nothing, 1 only the time, 2 the weekday and time, 3 the day and time; -1 and 4
// must give the same as a default-constructed TimerInputStates.
TEST(TimerInputsTest, KindEnablesItsInputs) {
  const struct {
    int kind;
    TimerInputStates expected;
  } cases[] = {
      {0, {false, false, false}}, {1, {false, false, true}}, {2, {true, false, true}},
      {3, {false, true, true}},   {-1, {}},                  {4, {}},
  };
  for (const auto& c : cases) {
    TimerInputStates s = TimerSettings::InputsForKind(c.kind);
    EXPECT_EQ(s.weekday, c.expected.weekday) << c.kind;
    EXPECT_EQ(s.day, c.expected.day) << c.kind;
    EXPECT_EQ(s.time, c.expected.time) << c.kind;
  }
}

// OK checks only the inputs the chosen kind uses, and every input when no
// kind is chosen (all of them are then enabled); the fields start as a fresh
// file loads them, with the day at 15 to show what an unused input keeps.
TEST(TimerAcceptTest, ChecksOnlyTheInputsTheKindUses) {
  using R = TimerInputError::Reason;
  // A checked input must be a whole number, blanks around it allowed ("7x", "1.5" and "" are
  // kNotANumber), within the bounds the error carries: hour 0 to 23, minute 0 to 59, day 1 to 31.
  // Unchecked inputs are still written: with kind 0, "99" goes in as 99 and "abc" as 0, while an
  // empty unused day keeps its 15.
  const struct {
    const char* name;
    const char *hour, *minute, *day;
    int kind;
    std::optional<TimerInputError> error;
    int hour_after, minute_after, day_after;
  } cases[] = {
      {"daily with the hidden day at 0", "5", "30", "0", 1, std::nullopt, 5, 30, 0},
      {"daily with no number in the hidden day keeps the day", "5", "30", "", 1, std::nullopt, 5, 30, 15},
      {"no fixed time writes whatever the inputs hold", "99", "abc", "40", 0, std::nullopt, 99, 0, 40},
      {"no kind chosen checks the hour", "99", "0", "1", -1, TimerInputError{kHour, R::kOutOfRange, 0, 23}, 0, 0, 15},
      {"no kind chosen checks the minute", "0", "61", "1", -1, TimerInputError{kMinute, R::kOutOfRange, 0, 59}, 0, 0,
       15},
      {"no kind chosen checks the day", "0", "0", "x", -1, TimerInputError{kDay, R::kNotANumber, 1, 31}, 0, 0, 15},
      {"an unknown kind is no kind", "0", "0", "0", 9, TimerInputError{kDay, R::kOutOfRange, 1, 31}, 0, 0, 15},
      {"no kind chosen with every input in range", "23", "59", "31", -1, std::nullopt, 23, 59, 31},
      {"blanks around a number", " 7 ", "\t0", "31 ", 3, std::nullopt, 7, 0, 31},
      {"hour 24", "24", "0", "1", 1, TimerInputError{kHour, R::kOutOfRange, 0, 23}, 0, 0, 15},
      {"hour with a letter", "7x", "0", "1", 2, TimerInputError{kHour, R::kNotANumber, 0, 23}, 0, 0, 15},
      {"empty hour", "", "0", "1", 1, TimerInputError{kHour, R::kNotANumber, 0, 23}, 0, 0, 15},
      {"minute 60", "0", "60", "1", 2, TimerInputError{kMinute, R::kOutOfRange, 0, 59}, 0, 0, 15},
      {"monthly day 0", "1", "1", "0", 3, TimerInputError{kDay, R::kOutOfRange, 1, 31}, 0, 0, 15},
      {"monthly day 32", "1", "1", "32", 3, TimerInputError{kDay, R::kOutOfRange, 1, 31}, 0, 0, 15},
      {"monthly day no number", "1", "1", "1.5", 3, TimerInputError{kDay, R::kNotANumber, 1, 31}, 0, 0, 15},
      {"the hour is checked before the day", "24", "0", "0", 3, TimerInputError{kHour, R::kOutOfRange, 0, 23}, 0, 0,
       15},
  };
  // Kind 0 and day 15 mark the starting fields; weekday stays at its default -1, and 4 is passed
  // so that a successful call visibly takes it.
  for (const auto& c : cases) {
    TimerSettings timer;
    timer.fields.kind = 0;
    timer.fields.day = 15;
    // An unknown kind such as 9 is checked like -1, so every input is; the hour is checked before
    // the day, so with both wrong the hour is reported.
    EXPECT_EQ(timer.AcceptInputs(c.hour, c.minute, c.day, c.kind, 4), c.error) << c.name;
    EXPECT_EQ(timer.fields.hour, c.hour_after) << c.name;
    EXPECT_EQ(timer.fields.minute, c.minute_after) << c.name;
    EXPECT_EQ(timer.fields.day, c.day_after) << c.name;
    // A refusal changes nothing, the kind and weekday included.
    EXPECT_EQ(timer.fields.kind, c.error ? 0 : c.kind) << c.name;
    EXPECT_EQ(timer.fields.weekday, c.error ? -1 : 4) << c.name;
  }
}

// Only the weekly kind 2 needs a weekday, and only indexes 0 to 6 count; the error names the
// weekday list with the range 1 to 7, the stored positions rather than the indexes.
TEST(TimerAcceptTest, WeeklyNeedsAWeekday) {
  const TimerInputError no_weekday{res::timer_dlg::kWeekdayList.id, TimerInputError::Reason::kNoWeekday, 1, 7};
  const struct {
    int kind, weekday;
    bool refused;
  } cases[] = {
      {2, -1, true}, {2, 7, true}, {2, 0, false}, {2, 6, false}, {1, -1, false}, {3, -1, false}, {0, -1, false},
  };
  for (const auto& c : cases) {
    // The kind is left at its default -1, which a refusal must keep.
    TimerSettings timer;
    timer.fields.day = 15;
    const auto error = timer.AcceptInputs("1", "2", "3", c.kind, c.weekday);
    EXPECT_EQ(error, c.refused ? std::optional(no_weekday) : std::nullopt) << c.kind << " " << c.weekday;
    EXPECT_EQ(timer.fields.kind, c.refused ? -1 : c.kind) << "a refusal changes nothing";
  }
}

TEST(TimerAcceptTest, MessagesNameTheRange) {
  // The out-of-range message spells out the error's bounds, while the not-a-number message is the
  // same plain request for an integer whatever the range.
  EXPECT_EQ((TimerInputError{kDay, TimerInputError::Reason::kOutOfRange, 1, 31}.Message()),
            Gbk("请输入一个在 1 到 31 之间的整数。"));
  EXPECT_EQ((TimerInputError{kHour, TimerInputError::Reason::kNotANumber, 0, 23}.Message()), Gbk("请输入一个整数。"));
}

TEST_F(TimerSettingsTest, OkWritesTheFiveKeysInOrder) {
  // Loading, accepting the same numbers and saving into an empty target must give the stored
  // section byte for byte, Week=3 going to weekday 2 and back.
  const std::string stored = TimerKeys("2", "4", "30", "15", "3");
  TimerSettings timer = Loaded(stored);
  ASSERT_FALSE(timer.AcceptInputs("4", "30", "15", timer.fields.kind, timer.fields.weekday));
  EXPECT_EQ(Written("", [&](ProfileSession& f) { timer.Save(f); }), stored) << "unchanged OK writes the same";

  // A fresh file confirmed as daily: the unused day is written as it holds.
  TimerSettings fresh = Loaded("");
  // Daily with no weekday: the weekday's -1 is saved as Week=0, and the unchecked day "0" as
  // Month=0.
  ASSERT_FALSE(fresh.AcceptInputs("6", "5", "0", 1, -1));
  EXPECT_EQ(Written("", [&](ProfileSession& f) { fresh.Save(f); }), TimerKeys("1", "6", "5", "0", "0"));

  // A weekday name loads as its item and is stored as its position.
  TimerSettings named = Loaded("[NuvNet]\r\nTimer=2\r\nWeek=" + Gbk("星期二") + "\r\n");
  // Only Timer and a Week name are stored, so Hour, Minute and Month are saved as 0 and the name
  // as position 3.
  EXPECT_EQ(Written("", [&](ProfileSession& f) { named.Save(f); }), TimerKeys("2", "0", "0", "0", "3"));

  TimerSettings none;
  // A default TimerSettings saves kind -1 and zeros; an index outside 0 to 6, here 7, is saved as
  // Week=0 like none.
  none.fields.weekday = 7;
  EXPECT_EQ(Written("", [&](ProfileSession& f) { none.Save(f); }), TimerKeys("-1", "0", "0", "0", "0"));
}

// TransferTimer writes all five keys itself: the numbers as leading numbers with no range check
// (Hour=99 and Month=-4 stay), and Week as its raw text, written empty when missing.
TEST_F(TimerSettingsTest, TransferTimerCopiesNumbersAndTheWeekText) {
  const struct {
    const char* name;
    std::string source;
    std::string target;
  } cases[] = {
      {"nothing stored", "", TimerKeys("0", "0", "0", "0", "")},
      {"leading numbers, no Week", "[NuvNet]\r\nHour=7x\r\nMinute= 30\r\nMonth=-4\r\n",
       TimerKeys("0", "7", "30", "-4", "")},
      {"Week is copied as text, out of range or not",
       "[NuvNet]\r\nTimer=-1\r\nHour=99\r\nWeek=" + Gbk("星期二") + "\r\n",
       TimerKeys("-1", "99", "0", "0", Gbk("星期二"))},
      {"a Week that is no weekday", "[NuvNet]\r\nTimer=3\r\nWeek=9x\r\n", TimerKeys("3", "0", "0", "0", "9x")},
  };
  for (const auto& c : cases) {
    // Each case runs the transfer on a default-constructed object, so what is written comes from
    // the source alone.
    EXPECT_EQ(Written(c.source, [](ProfileSession& f) { TimerSettings().TransferTimer(f); }), c.target) << c.name;
  }
}

}  // namespace
}  // namespace nuv
