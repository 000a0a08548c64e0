// CPage2 through the sheet: a source file loads into the controls and their
// enabling, the user clicks and picks, OK writes the target.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <set>

#include "core/resources/realtime_page.h"
#include "ui/pages/protection/realtime_page.h"
#include "ui_test_support.h"
#include "ui_user_input.h"

namespace nuv::test {
namespace {

namespace r = res::realtime_page;

// The keys in the order the page writes them.
constexpr std::array<const char*, 13> kKeys = {
    "m_checkbootstart", "m_checkbackup",  "m_checkzipfile",           "m_stop_extrafile_write_sharepath",
    "allfileext",       "specialfileext", "progofficefileext",        "m_checkkillnet",
    "m_delaystart",     "m_checkfloppy_whenlogoff", "m_checkunknowmacro", "m_findvirus",
    "m_start_protect_sharepath"};
// Every control whose loaded state the load test checks; the loop there compares check boxes by
// their three-way state and any other control, such as the radio buttons, only by whether it is
// ticked.
constexpr std::array<int, 13> kValueButtons = {
    r::kBootStart.id, r::kDelayStart.id, r::kAllFiles.id,      r::kExecutables.id,
    r::kSpecified.id, r::kNetwork.id,    r::kBackup.id,        r::kZip.id,
    r::kMacro.id,     r::kFloppy.id,     r::kProtectShares.id, r::kOnlyListed.id,
    r::kForbidListed.id};
// The controls whose enabling loading sets.
constexpr std::array<int, 4> kEnabledOnLoad = {r::kExtList.id, r::kDelayStart.id, r::kOnlyListed.id,
                                               r::kForbidListed.id};

// Builds the exact text OK should write for page list 2: SERIAL NMBER 2, then proppage2 with
// values[i] under kKeys[i], so values[3] is the rule and values[11] the action index.
std::string SavedTarget(const std::array<const char*, 13>& values) {
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  for (std::size_t i = 0; i < kKeys.size(); ++i) entries.emplace_back(kKeys[i], values[i]);
  return IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", "2"}}) + IniSection("proppage2", entries);
}

// Page fixture plus a recorder of the list dialogs the page asks to open.
class RealtimePageTest : public PageTest<ui::CPage2> {
 protected:
  // Opens page 2 with the given proppage2 body and swaps the page's list opener for a recorder, so
  // list buttons log a call instead of opening a dialog.
  std::unique_ptr<ui::CConfigSheet> Open(std::string_view section_body) {
    auto sheet = OpenPage(2, "proppage2", section_body);
    // Checks that the parent is the page, then logs the variant and the rule ticked at that
    // moment: 0 for kOnlyListed, 1 for kForbidListed, -1 for neither.
    page_->SetExtListOpener([this](QWidget* parent, int variant) {
      EXPECT_EQ(parent, page_);
      opened_.push_back(variant);
      // The clicked rule button is the chosen one before its list opens.
      opened_with_rule_.push_back(Ticked(r::kOnlyListed.id) ? 0 : Ticked(r::kForbidListed.id) ? 1 : -1);
    });
    return sheet;
  }
  // The combo box that holds m_findvirus as an item index: a stored 3 selects item 3 and is
  // written back as 3.
  QComboBox* Action() const { return Control<QComboBox>(page_, r::kAction.id); }

  // Variants in click order: 1 from kExtList, 2 from kForbidListed, 3 from kOnlyListed, as the
  // tests expect.
  std::vector<int> opened_;
  std::vector<int> opened_with_rule_;
};

// Each case loads into a fresh sheet, checks states, enabling and the action item, then presses OK
// and compares the whole target text.
TEST_F(RealtimePageTest, LoadsControlsAndEnablingAndOkWritesThemBack) {
  struct Case {
    const char* name;
    const char* section;
    std::set<int> ticked;   // buttons ticked (check boxes fully)
    std::set<int> grey;     // boxes in the third state
    std::set<int> enabled;  // of kEnabledOnLoad
    int action_index;
    const char* action_text;
    // Written values in kKeys order; the rule at index 3 is 0 for kOnlyListed, 1 for kForbidListed
    // and -1 when neither was chosen.
    std::array<const char*, 13> saved;
  };
  // In the example strategy m_checkbootstart=1 enables kDelayStart, m_start_protect_sharepath=1
  // enables both rule buttons and specialfileext=0 disables kExtList.
  const Case cases[] = {
      {"empty section: nothing chosen, the rule defaults to its first button, four controls disabled", "",
       {r::kOnlyListed.id}, {}, {}, -1, "",
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "0"}},
      {"example strategy",
       "m_checkbootstart=1\nm_checkbackup=1\nm_checkzipfile=1\nm_stop_extrafile_write_sharepath=1\nallfileext=0\n"
       "specialfileext=0\nprogofficefileext=1\nm_checkkillnet=1\nm_delaystart=1\nm_checkfloppy_whenlogoff=0\n"
       "m_checkunknowmacro=1\nm_findvirus=2\nm_start_protect_sharepath=1\n",
       {r::kBootStart.id, r::kDelayStart.id, r::kExecutables.id, r::kNetwork.id, r::kBackup.id, r::kZip.id,
        r::kMacro.id, r::kProtectShares.id, r::kForbidListed.id},
       {}, {r::kDelayStart.id, r::kOnlyListed.id, r::kForbidListed.id}, 2, "自动清除病毒不提示",
       {"1", "1", "1", "1", "0", "0", "1", "1", "1", "0", "1", "2", "1"}},
      {"two scopes chosen, the last action, the floppy box",
       "allfileext=1\nspecialfileext=1\nm_findvirus=3\nm_checkfloppy_whenlogoff=1\nm_stop_extrafile_write_sharepath=0\n",
       {r::kAllFiles.id, r::kSpecified.id, r::kFloppy.id, r::kOnlyListed.id}, {}, {r::kExtList.id}, 3,
       "自动清除病毒，弹出防火墙",
       {"0", "0", "0", "0", "1", "1", "0", "0", "0", "1", "0", "3", "0"}},
      // A scope of "2" chooses nothing and leaves "<<" enabled; a protection box
      // of 2 leaves the rule buttons enabled; a rule of 5 chooses neither and is
      // taken as -1; an action of 7 shows no item and is written back unchanged.
      {"odd stored values", "specialfileext=2\nm_start_protect_sharepath=2\nm_stop_extrafile_write_sharepath=5\n"
                            "m_findvirus=7\nm_checkbootstart=x\n",
       {}, {r::kProtectShares.id}, {r::kExtList.id, r::kOnlyListed.id, r::kForbidListed.id}, -1, "",
       {"0", "0", "0", "-1", "0", "0", "0", "0", "0", "0", "0", "7", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = Open(c.section);
    for (int number : kValueButtons) {
      // Check boxes may be tri-state and are compared by checkState; the cast fails for radio
      // buttons, which fall back to Ticked.
      if (auto* box = qobject_cast<QCheckBox*>(Control<QWidget>(page_, number))) {
        const auto expected = c.grey.count(number)     ? Qt::PartiallyChecked
                              : c.ticked.count(number) ? Qt::Checked
                                                       : Qt::Unchecked;
        EXPECT_EQ(box->checkState(), expected) << number;
      } else {
        EXPECT_EQ(Ticked(number), c.ticked.count(number) == 1) << number;
      }
    }
    for (int number : kEnabledOnLoad) EXPECT_EQ(Enabled(number), c.enabled.count(number) == 1) << number;
    EXPECT_EQ(Action()->currentIndex(), c.action_index);
    EXPECT_EQ(Action()->currentText(), Q(c.action_text));
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
    // Comparing the whole file catches a missing or extra key or a changed write order, not just a
    // wrong value.
    EXPECT_EQ(ReadFile(target_), SavedTarget(c.saved));
  }
  // Checked once after all cases, so a message from any load or OK fails the test.
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
}

// Loading allows two scopes at once; the first click leaves exactly one.
TEST_F(RealtimePageTest, ScopeButtonsActAsOneChoiceAndDriveTheListButton) {
  auto sheet = Open("allfileext=1\nspecialfileext=1\n");
  Click(r::kExecutables.id);
  EXPECT_TRUE(Ticked(r::kExecutables.id));
  EXPECT_FALSE(Ticked(r::kAllFiles.id));
  EXPECT_FALSE(Ticked(r::kSpecified.id));
  // kExtList follows kSpecified alone.
  EXPECT_FALSE(Enabled(r::kExtList.id));

  Click(r::kSpecified.id);
  Click(r::kSpecified.id);  // the chosen one stays chosen
  EXPECT_TRUE(Ticked(r::kSpecified.id));
  EXPECT_FALSE(Ticked(r::kExecutables.id));
  EXPECT_TRUE(Enabled(r::kExtList.id));
  Click(r::kExtList.id);
  EXPECT_EQ(opened_, std::vector<int>{1});

  Click(r::kAllFiles.id);
  EXPECT_FALSE(Enabled(r::kExtList.id));
  Press(*sheet, res::config_sheet::kOk.id);
  // Only the last chosen scope is written as 1.
  EXPECT_EQ(Value(target_, "proppage2", "allfileext"), "1");
  EXPECT_EQ(Value(target_, "proppage2", "specialfileext"), "0");
  EXPECT_EQ(Value(target_, "proppage2", "progofficefileext"), "0");
}

TEST_F(RealtimePageTest, BootAndProtectionBoxesEnableTheirDependents) {
  auto sheet = Open("m_delaystart=1\nm_start_protect_sharepath=0\nm_stop_extrafile_write_sharepath=1\n");
  // m_checkbootstart is absent and so clear, which disables kDelayStart although it holds 1.
  EXPECT_FALSE(Enabled(r::kDelayStart.id));
  EXPECT_TRUE(Ticked(r::kDelayStart.id)) << "a disabled box keeps its value";
  Click(r::kBootStart.id);
  EXPECT_TRUE(Enabled(r::kDelayStart.id));
  Click(r::kBootStart.id);
  EXPECT_FALSE(Enabled(r::kDelayStart.id));

  EXPECT_FALSE(Enabled(r::kOnlyListed.id));
  Click(r::kProtectShares.id);
  EXPECT_TRUE(Enabled(r::kOnlyListed.id));
  EXPECT_TRUE(Enabled(r::kForbidListed.id));
  Click(r::kProtectShares.id);
  EXPECT_FALSE(Enabled(r::kForbidListed.id));
  // Switching the protection box only changes enabling; it opens no list.
  EXPECT_TRUE(opened_.empty());

  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "proppage2", "m_delaystart"), "1") << "disabled controls are saved";
  EXPECT_EQ(Value(target_, "proppage2", "m_checkbootstart"), "0");
  // The stored rule 1 survives the protection box going on and off.
  EXPECT_EQ(Value(target_, "proppage2", "m_stop_extrafile_write_sharepath"), "1");
}

TEST_F(RealtimePageTest, RuleButtonsOpenTheirListOnEveryClick) {
  auto sheet = Open("m_start_protect_sharepath=1\nm_stop_extrafile_write_sharepath=1\n");
  Click(r::kForbidListed.id);  // already chosen
  Click(r::kOnlyListed.id);
  Click(r::kOnlyListed.id);
  Click(r::kForbidListed.id);
  // Repeat clicks on a chosen button still open its list each time.
  EXPECT_EQ(opened_, (std::vector<int>{2, 3, 3, 2}));
  // Clicks on forbid, only, only, forbid map to rule codes 1, 0, 0, 1.
  EXPECT_EQ(opened_with_rule_, (std::vector<int>{1, 0, 0, 1}));
  Click(r::kOnlyListed.id);
  EXPECT_TRUE(SheetButton(*sheet, res::config_sheet::kApply.id)->isEnabled());
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "proppage2", "m_stop_extrafile_write_sharepath"), "0");
}

TEST_F(RealtimePageTest, OnlyAPickedActionChangesTheStoredIndex) {
  auto sheet = Open("m_findvirus=1\n");
  QComboBox* action = Action();
  action->setFocus();
  // Typing, even an item's text ended by Enter, is text only.
  action->lineEdit()->selectAll();
  TypeText(action->lineEdit(), Q("仅仅通知，不处理"));
  QTest::keyClick(action->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(action->count(), 4) << "typed text adds no item";
  Press(*sheet, res::config_sheet::kOk.id);
  // The index stays 1: only picking an item changes it, and typed text is not matched against the
  // items.
  EXPECT_EQ(Value(target_, "proppage2", "m_findvirus"), "1");

  sheet = Open("m_findvirus=1\n");
  PickItem(Action(), 3);
  EXPECT_EQ(Action()->currentText(), Q("自动清除病毒，弹出防火墙"));
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "proppage2", "m_findvirus"), "3");
}

}  // namespace
}  // namespace nuv::test
