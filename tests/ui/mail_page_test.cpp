// CPage3 through the sheet: the prompt time is shown as stored and refused
// when taken outside 0 to 30; only a picked action changes the stored index.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <array>
#include <set>

#include "core/resources/mail_page.h"
#include "ui/pages/protection/mail_page.h"
#include "ui/widgets/up_down_control.h"
#include "ui_test_support.h"
#include "ui_user_input.h"

namespace nuv::test {
namespace {

namespace r = res::mail_page;

// Builds the expected "mail filtration" section with its keys in this fixed order, so `values`
// must follow it too: appendix, filter, monitor, time, method.
std::string SavedSection(const std::array<const char*, 5>& values) {
  return IniSection("mail filtration", {{"m_appendix", values[0]},
                                        {"m_filter", values[1]},
                                        {"m_monitor", values[2]},
                                        {"m_time", values[3]},
                                        {"method", values[4]}});
}

// The mail page fixture: each test opens a sheet and reaches its controls through `page_`, which
// the base class sets. It remembers the page list that was opened so the expected file can repeat
// it.
class MailPageTest : public PageTest<ui::CPage3> {
 protected:
  // The mail page as the only tab, or after the scan page with `page_list` "13".
  std::unique_ptr<ui::CConfigSheet> Open(std::string_view section_body, std::string page_list = "3") {
    // Kept for `Saved`, which must list the same pages as the sheet that was opened, or the
    // whole-file comparison fails on the serial section.
    page_list_ = page_list;
    return OpenPage(3, "mail filtration", section_body, page_list);
  }
  // The whole expected target file: the strategy section naming the opened pages, then the mail
  // section.
  std::string Saved(const std::array<const char*, 5>& values) const {
    return IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", page_list_}}) + SavedSection(values);
  }
  QLineEdit* Time() const { return Control<QLineEdit>(page_, r::kTime.id); }
  QComboBox* Action() const { return Control<QComboBox>(page_, r::kAction.id); }
  ui::UpDownControl* Spin() const { return Control<ui::UpDownControl>(page_, r::kTimeSpin.id); }
  // `TypeOver` replaces all of the time edit's text, so earlier input never mixes with the new
  // value.
  void TypeTime(const char* text) { TypeOver(Time(), Q(text)); }

  std::string page_list_;
};

TEST_F(MailPageTest, LoadsControlsAndOkWritesThemBack) {
  struct Case {
    const char* name;
    const char* section;
    std::set<int> ticked;
    const char* time;
    int action_index;
    const char* action_text;
    std::array<const char*, 5> saved;
  };
  // Each case traces load and save. An empty section shows time "0" and no action, and writes
  // method "-1". " 7x" shows and saves "7". Index 4 is the empty fifth item. Method 9 names no
  // item, so nothing is shown, yet 9 is written back unchanged.
  const Case cases[] = {
      {"empty section", "", {}, "0", -1, "", {"0", "0", "0", "0", "-1"}},
      {"example strategy", "m_appendix=1\nm_filter=1\nm_monitor=1\nm_time=15\nmethod=2\n",
       {r::kFilter.id, r::kMonitor.id, r::kAppendix.id}, "15", 2, "提示处理", {"1", "1", "1", "15", "2"}},
      {"last named action, a time with trailing letters", "m_filter=1\nm_time= 7x\nmethod=3\n", {r::kFilter.id}, "7", 3,
       "删除带毒邮件", {"0", "1", "0", "7", "3"}},
      {"the empty fifth action shows no text", "m_monitor=1\nmethod=4\n", {r::kMonitor.id}, "0", 4, "",
       {"0", "0", "1", "0", "4"}},
      {"an action no item names is written back", "method=9\nm_time=30\n", {}, "30", -1, "", {"0", "0", "0", "30", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = Open(c.section);
    for (int number : {r::kFilter.id, r::kMonitor.id, r::kAppendix.id}) {
      EXPECT_EQ(Control<QCheckBox>(page_, number)->isChecked(), c.ticked.count(number) == 1) << number;
    }
    EXPECT_EQ(Time()->text(), Q(c.time));
    EXPECT_EQ(Action()->currentIndex(), c.action_index);
    EXPECT_EQ(Action()->currentText(), Q(c.action_text));
    // OK must close the sheet and write the file; `ReadFile` then compares every byte against the
    // expected sections.
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
    EXPECT_EQ(ReadFile(target_), Saved(c.saved));
  }
  // None of the valid cases may raise a message box.
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
}

TEST_F(MailPageTest, TimeOutsideTheRangeIsShownAndRefusedUntilCorrected) {
  // Page list "13" puts the scan page first, so the mail page is tab index 1. That lets the test
  // check that leaving the tab is refused.
  auto sheet = Open("m_time=45\nm_filter=1\n", "13");
  ASSERT_EQ(sheet->tabs()->currentIndex(), 1);
  EXPECT_EQ(Time()->text(), Q("45")) << "a stored value is shown unchanged";

  // Leaving the page and OK are both refused, with the focus back on the time.
  sheet->tabs()->setCurrentIndex(0);
  // The switch to tab 0 is undone, because the mail page refuses to lose focus while the time is
  // out of range.
  EXPECT_EQ(sheet->tabs()->currentIndex(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("0 到 30"))) << ShownTexts();
  EXPECT_TRUE(Time()->hasFocus());
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(Time()->hasFocus());
  // The bad value is selected, so the next typed text replaces it whole.
  EXPECT_EQ(Time()->selectedText(), Q("45"));
  // While the value is refused, nothing may be saved.
  EXPECT_FALSE(std::filesystem::exists(target_));

  // Each refused text must add exactly one new message: above range, negative, not a number,
  // empty, a fraction, and digits with an inner blank.
  for (const char* refused : {"31", "-1", "abc", "", "1.5", "2 5"}) {
    SCOPED_TRACE(refused);
    TypeTime(refused);
    const std::size_t before = messages.shown.size();
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(messages.shown.size(), before + 1);
  }
  // Blanks around the number are accepted, and the value is stored trimmed as "30".
  TypeTime(" 30 ");
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
  EXPECT_EQ(Value(target_, "mail filtration", "m_time"), "30");
  EXPECT_EQ(Value(target_, "mail filtration", "m_filter"), "1");
}

TEST_F(MailPageTest, SpinControlStepsWithinTheRangeIntoTheEdit) {
  auto sheet = Open("m_time=45\n");
  EXPECT_EQ(Spin()->minimum(), 0);
  EXPECT_EQ(Spin()->maximum(), 30);
  // The stored 45 is out of range, so the first step up clamps it to the maximum of 30, and a
  // second step up stays there.
  QTest::mouseClick(Spin()->upButton(), Qt::LeftButton);
  EXPECT_EQ(Time()->text(), Q("30")) << "a stored 45 steps into the range";
  QTest::mouseClick(Spin()->upButton(), Qt::LeftButton);
  EXPECT_EQ(Time()->text(), Q("30"));
  QTest::mouseClick(Spin()->downButton(), Qt::LeftButton);
  EXPECT_EQ(Time()->text(), Q("29"));
  // From "1", two Down keys give 0 and then stay at 0, the minimum.
  TypeTime("1");
  QTest::keyClick(Time(), Qt::Key_Down);
  QTest::keyClick(Time(), Qt::Key_Down);
  EXPECT_EQ(Time()->text(), Q("0")) << "the arrow keys step too and stop at 0";
  QTest::keyClick(Time(), Qt::Key_Up);
  // The edits changed the page, so Apply is enabled. The final Up leaves 1, which OK stores.
  EXPECT_TRUE(SheetButton(*sheet, res::config_sheet::kApply.id)->isEnabled());
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "mail filtration", "m_time"), "1");
}

TEST_F(MailPageTest, OnlyAPickedActionChangesTheStoredIndex) {
  auto sheet = Open("method=7\n");
  Action()->setFocus();
  // Typing an item's text and pressing Return neither picks that item nor adds a new one, so the
  // stored 7 survives.
  TypeText(Action()->lineEdit(), Q("提示处理"));
  QTest::keyClick(Action()->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Action()->count(), 5) << "typed text adds no item";
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "mail filtration", "method"), "7");

  // Reassigning `sheet` destroys the first sheet before the second one is used.
  sheet = Open("method=1\n");
  PickItem(Action(), 4);
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "mail filtration", "method"), "4") << "the empty fifth item is a choice";
}

}  // namespace
}  // namespace nuv::test
