// CTimerDlg: loading by kind with its enabling, the weekday match, OK's
// checks (only the inputs the kind uses), the steppers, and what is written.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/resources/timer_dlg.h"
#include "ui/app/page_factory.h"
#include "ui/pages/upgrade/timer_dlg.h"
#include "ui/widgets/up_down_control.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

namespace r = res::timer_dlg;

// Short names for the dialog's controls, used throughout the tests.
constexpr int kHour = r::kHour.id, kMinute = r::kMinute.id, kDay = r::kDay.id, kWeekday = r::kWeekdayList.id;
constexpr int kOk = r::kOk.id, kCancel = r::kCancel.id;
constexpr int kDaySpin = r::kDaySpin.id, kHourSpin = r::kHourSpin.id, kMinuteSpin = r::kMinuteSpin.id;

class TimerDlgTest : public UiTest {
 protected:
  // Writes the [NuvNet] body to a GBK source file. It passes the program name, mode (default "2"),
  // source, target and "e" on the command line, and shows the dialog so that visibility and focus
  // checks are meaningful.
  std::unique_ptr<ui::CTimerDlg> Open(std::string_view nuvnet_body, std::string mode = "2") {
    source_ = MakeGbkFile("source.ini", "[NuvNet]\n" + std::string(nuvnet_body));
    // A target already set by the test, such as one inside a missing folder, is kept; otherwise
    // target.ini is chosen once and reused.
    if (target_.empty()) target_ = Path("target.ini");
    auto dialog = std::make_unique<ui::CTimerDlg>(CommandLine({"nuvconf", mode, source_, target_, "e"}));
    dialog->show();
    return dialog;
  }
  static QLineEdit* Edit(const QWidget* dialog, int number) { return Control<QLineEdit>(dialog, number); }
  static void Set(const QWidget* dialog, int number, const char* text) { Edit(dialog, number)->setText(Q(text)); }
  static void Click(const QWidget* dialog, int number) { Control<QAbstractButton>(dialog, number)->click(); }
  // The kind whose button is ticked, -1 for none.
  static int TickedKind(const QWidget* dialog) {
    int kind = -1;
    // Button i of kKindButtons stands for kind i, so the returned index is the value of the Timer
    // key.
    for (std::size_t i = 0; i < ui::CTimerDlg::kKindButtons.size(); ++i) {
      if (Control<QRadioButton>(dialog, ui::CTimerDlg::kKindButtons[i].id)->isChecked()) kind = static_cast<int>(i);
    }
    return kind;
  }
  // The expected file text. The keys appear in the order Timer, Hour, Minute, Month, Week, even
  // though the arguments are given with month before week.
  static std::string Written(const char* timer, const char* hour, const char* minute, const char* month,
                             const char* week) {
    return IniSection("NuvNet", {{"Timer", timer}, {"Hour", hour}, {"Minute", minute}, {"Month", month}, {"Week", week}});
  }
  bool TargetExists() const { return std::filesystem::exists(target_); }

  std::string source_, target_;
};

TEST_F(TimerDlgTest, LoadsTheKindAndEnablesItsInputs) {
  // Week is a one-based position in a list that starts on Sunday: 3 selects index 2, 7 selects
  // index 6, and 8 selects nothing. A name selects the first item that begins with it. Month holds
  // the day of the month. Timer 7 ticks no button and leaves every input enabled.
  const struct {
    const char* name;
    const char* body;
    int kind;
    int weekday;
    const char *hour, *minute, *day;
    bool weekday_on, day_on, time_on;
  } cases[] = {
      {"no keys: no fixed time", "", 0, -1, "0", "0", "0", false, false, false},
      {"daily", "Timer=1\nHour=23\nMinute=5\nMonth=40\n", 1, -1, "23", "5", "40", false, false, true},
      {"weekly", "Timer=2\nWeek=3\nHour=4\nMinute=30\nMonth=15\n", 2, 2, "4", "30", "15", true, false, true},
      {"monthly", "Timer=3\nMonth=31\nWeek=7\n", 3, 6, "0", "0", "31", false, true, true},
      {"unknown kind: no button, inputs as the template has them", "Timer=7\nWeek=1\n", -1, 0, "0", "0", "0", true,
       true, true},
      {"weekday by name", "Timer=2\nWeek=星期二\n", 2, 2, "0", "0", "0", true, false, true},
      {"weekday name prefix matches the first item", "Timer=2\nWeek=星期\n", 2, 0, "0", "0", "0", true, false, true},
      {"weekday out of range", "Timer=2\nWeek=8\n", 2, -1, "0", "0", "0", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dialog = Open(c.body);
    EXPECT_EQ(dialog->windowTitle(), Q("定时配置窗口"));
    EXPECT_EQ(TickedKind(dialog.get()), c.kind);
    EXPECT_EQ(Control<QComboBox>(dialog.get(), kWeekday)->currentIndex(), c.weekday);
    EXPECT_EQ(Edit(dialog.get(), kHour)->text(), Q(c.hour));
    EXPECT_EQ(Edit(dialog.get(), kMinute)->text(), Q(c.minute));
    EXPECT_EQ(Edit(dialog.get(), kDay)->text(), Q(c.day));
    // The weekday list is enabled only for weekly, the day and its stepper only for monthly, and
    // the time inputs for any kind but 0.
    EXPECT_EQ(Control<QWidget>(dialog.get(), kWeekday)->isEnabled(), c.weekday_on);
    for (int number : {kDay, kDaySpin}) {
      EXPECT_EQ(Control<QWidget>(dialog.get(), number)->isEnabled(), c.day_on) << number;
    }
    for (int number : {kHour, kHourSpin, kMinute, kMinuteSpin}) {
      EXPECT_EQ(Control<QWidget>(dialog.get(), number)->isEnabled(), c.time_on) << number;
    }
  }
}

TEST_F(TimerDlgTest, WeekdayListRunsFromSundayAndKindButtonsSwitchTheInputs) {
  auto dialog = Open("Timer=0\n");
  auto* weekday = Control<QComboBox>(dialog.get(), kWeekday);
  QStringList days;
  for (int i = 0; i < weekday->count(); ++i) days << weekday->itemText(i);
  EXPECT_EQ(days, QStringList({Q("星期日"), Q("星期一"), Q("星期二"), Q("星期三"), Q("星期四"), Q("星期五"), Q("星期六")}));
  // The list is not editable, so only an item can be chosen and no typed text can reach Week.
  EXPECT_FALSE(weekday->isEditable());

  // Each kind button re-enables its inputs at once, with no need to wait for OK.
  Click(dialog.get(), r::kMonthly.id);
  EXPECT_TRUE(Edit(dialog.get(), kDay)->isEnabled());
  EXPECT_TRUE(Edit(dialog.get(), kHour)->isEnabled());
  EXPECT_FALSE(weekday->isEnabled());
  Click(dialog.get(), r::kWeekly.id);
  EXPECT_FALSE(Edit(dialog.get(), kDay)->isEnabled());
  EXPECT_TRUE(weekday->isEnabled());
  Click(dialog.get(), r::kNoFixedTime.id);
  EXPECT_FALSE(Edit(dialog.get(), kHour)->isEnabled());
  EXPECT_EQ(TickedKind(dialog.get()), 0);
}

TEST_F(TimerDlgTest, OkWritesTheFiveKeysInOrder) {
  const struct {
    const char* name;
    const char* body;
    std::function<void(QWidget*)> edit;
    std::string written;
  } cases[] = {
      {"unchanged weekly", "Timer=2\nWeek=3\nHour=4\nMinute=30\nMonth=15\n", [](QWidget*) {},
       Written("2", "4", "30", "15", "3")},
      {"weekday name stored as its position", "Timer=2\nWeek=星期二\n", [](QWidget*) {},
       Written("2", "0", "0", "0", "3")},
      {"daily keeps the disabled day and weekday", "Timer=2\nWeek=5\nMonth=0\n",
       [](QWidget* d) {
         // Switching to daily leaves the disabled weekday and day in place, so Week stays "5" and
         // Month stays "0".
         Click(d, r::kDaily.id);
         // Written as "7", with the spaces gone, so the hour is stored as a parsed number rather
         // than the raw text.
         Set(d, kHour, " 7 ");
       },
       Written("1", "7", "0", "0", "5")},
      {"unknown kind writes -1", "Timer=9\nHour=1\nMinute=2\nMonth=3\n", [](QWidget*) {},
       Written("-1", "1", "2", "3", "0")},
      {"monthly with a new day and weekday", "Timer=0\n",
       [](QWidget* d) {
         Click(d, r::kMonthly.id);
         Set(d, kDay, "31");
         Set(d, kMinute, "59");
         // Index 6 is written as Week "7", because Week is the index plus 1; that is also why an
         // unknown kind with no Week key writes "0".
         Control<QComboBox>(d, kWeekday)->setCurrentIndex(6);
       },
       Written("3", "0", "59", "31", "7")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a target, so ReadFile sees only what that case's OK wrote.
    std::filesystem::remove(target_);
    auto dialog = Open(c.body);
    c.edit(dialog.get());
    Click(dialog.get(), kOk);
    EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(target_), c.written);
  }
}

TEST_F(TimerDlgTest, UnusedInputsAreNotCheckedSoAFreshFileCanBeConfirmed) {
  // No keys: day 0, outside 1 to 31, but "使用不定时升级" does not use the day.
  auto dialog = Open("");
  // An hour of 99 passes and is written as it is, because kind 0 uses no time.
  Set(dialog.get(), kHour, "99");  // nor the hour
  Click(dialog.get(), kOk);
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
  EXPECT_EQ(ReadFile(target_), Written("0", "99", "0", "0", "0"));
}

TEST_F(TimerDlgTest, OkRefusesAFaultyUsedInputWritesNothingAndFocusesIt) {
  // Checks run only on the inputs the current kind uses, hour first, then minute, then day. An
  // unknown kind checks all of them, which is why day 0 is refused in the last case.
  const char* const kNotANumber = "请输入一个整数。";
  const struct {
    const char* name;
    const char* body;
    int edit;
    const char* text;
    int refused;
    const char* message;
  } cases[] = {
      {"hour 24", "Timer=1\n", kHour, "24", kHour, "请输入一个在 0 到 23 之间的整数。"},
      {"hour -1", "Timer=2\n", kHour, "-1", kHour, "请输入一个在 0 到 23 之间的整数。"},
      {"minute 60", "Timer=3\nMonth=1\n", kMinute, "60", kMinute, "请输入一个在 0 到 59 之间的整数。"},
      {"minute not a number", "Timer=1\n", kMinute, "5x", kMinute, kNotANumber},
      {"empty hour", "Timer=1\n", kHour, "", kHour, kNotANumber},
      {"monthly day 0", "Timer=3\n", kDay, "0", kDay, "请输入一个在 1 到 31 之间的整数。"},
      {"monthly day 32", "Timer=3\n", kDay, "32", kDay, "请输入一个在 1 到 31 之间的整数。"},
      {"the hour is checked before the day", "Timer=3\nMonth=0\n", kHour, "abc", kHour, kNotANumber},
      {"no kind chosen: the hour is checked", "Timer=7\nMonth=1\n", kHour, "99", kHour,
       "请输入一个在 0 到 23 之间的整数。"},
      {"no kind chosen: the day is checked", "Timer=-1\n", kMinute, "5", kDay, "请输入一个在 1 到 31 之间的整数。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    auto dialog = Open(c.body);
    // Activating the window makes focusWidget report the edit that the refusal focused.
    dialog->activateWindow();
    Set(dialog.get(), c.edit, c.text);
    Click(dialog.get(), kOk);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, Q("提示"));
    EXPECT_EQ(messages.shown[0].text, Q(c.message));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->focusWidget(), Edit(dialog.get(), c.refused));
    EXPECT_FALSE(TargetExists());
    // Cancel after a refusal leaves the target unwritten as well.
    Click(dialog.get(), kCancel);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(TargetExists());
  }
}

TEST_F(TimerDlgTest, WeeklyWithNoWeekdayAsksForTheDayAndWritesNothing) {
  auto dialog = Open("Timer=1\nHour=3\n");
  dialog->activateWindow();
  // Switching from daily to weekly leaves no weekday selected, which is the state the check
  // refuses.
  Click(dialog.get(), r::kWeekly.id);
  ASSERT_EQ(Control<QComboBox>(dialog.get(), kWeekday)->currentIndex(), -1);
  Click(dialog.get(), kOk);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, Q("提示"));
  EXPECT_EQ(messages.shown[0].text, Q("请选择每周在星期几升级。"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->focusWidget(), Control<QComboBox>(dialog.get(), kWeekday));
  EXPECT_FALSE(TargetExists());

  // Index 1 is written as Week "2".
  Control<QComboBox>(dialog.get(), kWeekday)->setCurrentIndex(1);
  Click(dialog.get(), kOk);
  EXPECT_EQ(dialog->result(), QDialog::Accepted) << ShownTexts();
  EXPECT_EQ(ReadFile(target_), Written("2", "3", "0", "0", "2"));
}

TEST_F(TimerDlgTest, CommandLineThatCannotSaveSaysSoAndWritesNothing) {
  // Mode "1" with five arguments: position 3 is the page list, and no target.
  const std::string named_like_the_list = Path("14");
  source_ = MakeGbkFile("source.ini", "[NuvNet]\nTimer=1\nHour=3\n");
  // Mode "1" takes position 3 as the page list, so OK has no target: it shows a message, closes
  // the dialog, and does not create the file named "14".
  ui::CTimerDlg dialog(CommandLine({"nuvconf", "1", source_, named_like_the_list, "e"}));
  dialog.show();
  Click(&dialog, kOk);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, Q("Orvane"));
  EXPECT_TRUE(messages.shown[0].text.contains(Q("不能保存"))) << ShownTexts();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(std::filesystem::exists(named_like_the_list));
}

// The hour stays within 0 to 23, the minute within 0 to 59 and the day within 1 to 31.
// Out-of-range or non-numeric text is clamped on the first step: 40 down gives 23, day 0 up gives
// 1, and "x" up gives 0.
TEST_F(TimerDlgTest, SteppersStayWithinTheirRangesAndStopAtTheEnds) {
  const struct {
    int spin, edit;
    const char* start;
    int steps;  // up when positive
    const char* end;
  } cases[] = {
      {kHourSpin, kHour, "21", 5, "23"},    {kHourSpin, kHour, "1", -3, "0"},
      {kMinuteSpin, kMinute, "58", 4, "59"}, {kMinuteSpin, kMinute, "0", -1, "0"},
      {kDaySpin, kDay, "30", 3, "31"},       {kDaySpin, kDay, "2", -5, "1"},
      {kDaySpin, kDay, "0", 1, "1"},         {kHourSpin, kHour, "40", -1, "23"},
      {kMinuteSpin, kMinute, "x", 1, "0"},
  };
  // Monthly, so the day, hour and minute steppers are all enabled.
  auto dialog = Open("Timer=3\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.spin) + " from " + c.start);
    auto* spin = Control<ui::UpDownControl>(dialog.get(), c.spin);
    Set(dialog.get(), c.edit, c.start);
    // Clicks the up or down button once per step; extra steps past an end leave the value at the
    // end.
    for (int i = 0; i < std::abs(c.steps); ++i) (c.steps > 0 ? spin->upButton() : spin->downButton())->click();
    EXPECT_EQ(Edit(dialog.get(), c.edit)->text(), Q(c.end));
  }
  // The arrow keys in the edit step too.
  auto* hour = Edit(dialog.get(), kHour);
  hour->setText(Q("22"));
  // Two Up presses from 22 stop at 23, the hour's top.
  QTest::keyClick(hour, Qt::Key_Up);
  QTest::keyClick(hour, Qt::Key_Up);
  EXPECT_EQ(hour->text(), Q("23"));
  QTest::keyClick(hour, Qt::Key_Down);
  EXPECT_EQ(hour->text(), Q("22"));
}

TEST_F(TimerDlgTest, EnterIsOkWithItsChecksAndEscapeIsCancel) {
  auto dialog = Open("Timer=1\nHour=3\n");
  auto* hour = Edit(dialog.get(), kHour);
  hour->setFocus();
  hour->setText(Q("30"));
  // Return in an edit runs the same checks as OK, so the invalid hour 30 is refused and the dialog
  // stays open.
  QTest::keyClick(hour, Qt::Key_Return);
  EXPECT_EQ(messages.shown.size(), 1u) << "Enter runs OK's checks";
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(hour, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(TargetExists());

  auto again = Open("Timer=1\nHour=3\n");
  Edit(again.get(), kMinute)->setFocus();
  // Keypad Enter accepts as well, and the unchanged inputs are written.
  QTest::keyClick(Edit(again.get(), kMinute), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(again->result(), QDialog::Accepted);
  EXPECT_EQ(ReadFile(target_), Written("1", "3", "0", "0", "0"));
}

TEST_F(TimerDlgTest, FailedWriteNamesTheFileAndKeepsTheDialogOpen) {
  target_ = Path("missing-folder/target.ini");
  auto dialog = Open("Timer=0\n");
  Click(dialog.get(), kOk);
  ASSERT_EQ(messages.shown.size(), 1u);
  // The message names the full target path so that the unwritable file can be found.
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(target_))) << ShownTexts();
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TimerDlgTest, UpgradePageOpensItModally) {
  source_ = MakeGbkFile("source.ini", "[NuvNet]\nTimer=3\nMonth=12\n");
  target_ = Path("target.ini");
  const ui::UpgradeDialogOpeners open =
      ui::MakeUpgradeDialogOpeners(CommandLine({"nuvconf", "2", source_, target_, "e"}));
  ASSERT_TRUE(open.timer);
  QWidget page;
  QString day;
  // Runs inside the modal loop that open.timer starts: it reads the loaded day, checks the parent
  // and accepts. If some other modal window opened instead, it closes it so that the test does not
  // hang.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ui::CTimerDlg*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no timer dialog is open";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    day = Edit(dialog, kDay)->text();
    EXPECT_EQ(dialog->parentWidget(), &page);
    Click(dialog, kOk);
  });
  // Returns only after the dialog closes, so day and the target file are ready for checking.
  open.timer(&page);
  EXPECT_EQ(day, Q("12"));
  EXPECT_EQ(Value(target_, "NuvNet", "Month"), "12");
}

}  // namespace
}  // namespace nuv::test
