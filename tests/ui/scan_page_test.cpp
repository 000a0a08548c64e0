// CPage1 through the sheet: a source file loads into the controls, the user
// clicks, OK writes the target.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <set>

#include "core/resources/scan_page.h"
#include "ui/pages/general/scan_page.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

namespace r = res::scan_page;

// Keys in the order OK writes them to proppage1; SavedTarget pairs its values with them by index.
constexpr std::array<const char*, 11> kKeys = {"allfileext",     "specialfileext", "progofficefileext",
                                               "m_checkbackup",  "m_checkzipfile", "m_checkboot",
                                               "m_checkmailbox", "m_checkmemory",  "m_checkkillnet",
                                               "m_scan",         "m_checkunknowmacro"};
// File-type radio buttons, compared by Ticked; kBoxes are check boxes, compared by their three-way
// state.
constexpr std::array<int, 3> kFileTypes = {r::kAllFiles.id, r::kExecutables.id, r::kSpecified.id};
constexpr std::array<int, 8> kBoxes = {r::kBackup.id, r::kZip.id,     r::kBoot.id,      r::kMailbox.id,
                                       r::kMemory.id, r::kNetwork.id, r::kHeuristic.id, r::kMacro.id};

// The target after OK on a fresh file with page list "1".
std::string SavedTarget(const std::array<const char*, 11>& values) {
  // Same scheme as the realtime page's helper, with SERIAL NMBER 1 and section proppage1;
  // values[i] belongs to kKeys[i].
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  for (std::size_t i = 0; i < kKeys.size(); ++i) entries.emplace_back(kKeys[i], values[i]);
  return IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", "1"}}) + IniSection("proppage1", entries);
}

// Adds to the shared page fixture a check of whether kExtList is enabled.
class ScanPageTest : public PageTest<ui::CPage1> {
 protected:
  // Opens page 1 with the given body as its proppage1 section.
  std::unique_ptr<ui::CConfigSheet> Open(std::string_view section_body) {
    return OpenPage(1, "proppage1", section_body);
  }
  bool ExtListEnabled() const { return Control<QPushButton>(page_, r::kExtList.id)->isEnabled(); }
};

// Each case loads into a fresh sheet, checks the file types, boxes and kExtList, presses OK and
// compares the whole target text.
TEST_F(ScanPageTest, LoadsControlsAndOkWritesThemBack) {
  struct Case {
    const char* name;
    const char* section;
    std::set<int> ticked;  // file-type buttons and fully ticked boxes
    std::set<int> grey;    // boxes in the third state
    bool ext_list_enabled;
    std::array<const char*, 11> saved;
  };
  // allfileext maps to kAllFiles, specialfileext to kSpecified and progofficefileext to
  // kExecutables; in the odd case a stored 2, even after a space, greys its box and is written
  // back as 2, while 7 and 6 load as clear and are written as 0.
  const Case cases[] = {
      {"empty section: nothing chosen, every box clear", "", {}, {}, false,
       {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {"example strategy",
       "allfileext=0\nspecialfileext=1\nprogofficefileext=0\nm_checkbackup=1\nm_checkzipfile=1\nm_checkboot=1\n"
       "m_checkmailbox=0\nm_checkmemory=1\nm_checkkillnet=0\nm_scan=1\nm_checkunknowmacro=1\n",
       {r::kSpecified.id, r::kBackup.id, r::kZip.id, r::kBoot.id, r::kMemory.id, r::kHeuristic.id, r::kMacro.id},
       {}, true, {"0", "1", "0", "1", "1", "1", "0", "1", "0", "1", "1"}},
      {"a file may choose two file types", "allfileext=1\nprogofficefileext=1\nm_checkkillnet=1\nm_checkmailbox=1\n",
       {r::kAllFiles.id, r::kExecutables.id, r::kNetwork.id, r::kMailbox.id}, {}, false,
       {"1", "0", "1", "0", "0", "0", "1", "0", "1", "0", "0"}},
      {"odd stored values", "specialfileext=6\nm_checkboot=2\nm_checkzipfile= 2\nm_checkmemory=7\n", {},
       {r::kBoot.id, r::kZip.id},
       // "<<" keeps its template state for a choice that is neither 0 nor -1.
       true, {"0", "0", "0", "0", "2", "2", "0", "0", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = Open(c.section);
    for (int number : kFileTypes) EXPECT_EQ(Ticked(number), c.ticked.count(number) == 1) << number;
    for (int number : kBoxes) {
      const auto state = Control<QCheckBox>(page_, number)->checkState();
      const auto expected = c.grey.count(number)     ? Qt::PartiallyChecked
                            : c.ticked.count(number) ? Qt::Checked
                                                     : Qt::Unchecked;
      EXPECT_EQ(state, expected) << number;
    }
    EXPECT_EQ(ExtListEnabled(), c.ext_list_enabled);
    // Hidden, yet loaded and saved: in the example m_scan=1 ticks kHeuristic and is written back
    // as 1.
    EXPECT_FALSE(Control<QCheckBox>(page_, r::kHeuristic.id)->isVisible()) << "the heuristic box is never shown";
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(ReadFile(target_), SavedTarget(c.saved));
    // Checked inside the loop, so a message is tied to the case that raised it.
    EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
  }
}

TEST_F(ScanPageTest, FileTypeButtonsExcludeEachOtherAndDriveTheExtListButton) {
  auto sheet = Open("allfileext=1\nprogofficefileext=1\n");
  // Two file types are ticked and kSpecified is not, so kExtList starts disabled.
  EXPECT_FALSE(ExtListEnabled());

  // One click on kSpecified clears both loaded choices.
  Click(r::kSpecified.id);
  EXPECT_TRUE(Ticked(r::kSpecified.id));
  EXPECT_FALSE(Ticked(r::kAllFiles.id));
  EXPECT_FALSE(Ticked(r::kExecutables.id));
  EXPECT_TRUE(ExtListEnabled());

  Click(r::kSpecified.id);  // choosing the chosen one again keeps it chosen
  EXPECT_TRUE(Ticked(r::kSpecified.id));

  Click(r::kExecutables.id);
  EXPECT_TRUE(Ticked(r::kExecutables.id));
  EXPECT_FALSE(Ticked(r::kSpecified.id));
  EXPECT_FALSE(ExtListEnabled());

  Click(r::kMemory.id);
  Press(*sheet, res::config_sheet::kOk.id);
  // Only the final file type, kExecutables, and the ticked memory box are 1; every other key,
  // including the cleared scope keys, is 0.
  EXPECT_EQ(ReadFile(target_), SavedTarget({"0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0"}));
}

// A box loaded grey returns to two states once clicked, and the final click decides what is
// written.
TEST_F(ScanPageTest, GreyBoxTakesTheUsersClick) {
  auto sheet = Open("m_checkboot=2\nm_checkbackup=1\n");
  Click(r::kBoot.id);    // grey -> ticked
  Click(r::kBackup.id);  // ticked -> clear
  EXPECT_EQ(Control<QCheckBox>(page_, r::kBoot.id)->checkState(), Qt::Checked);
  Click(r::kBoot.id);
  EXPECT_EQ(Control<QCheckBox>(page_, r::kBoot.id)->checkState(), Qt::Unchecked) << "no third state once clicked";
  Click(r::kBoot.id);
  Press(*sheet, res::config_sheet::kOk.id);
  // Three clicks from grey: ticked, clear, ticked, so 1 is written.
  EXPECT_EQ(Value(target_, "proppage1", "m_checkboot"), "1");
  EXPECT_EQ(Value(target_, "proppage1", "m_checkbackup"), "0");
}

TEST_F(ScanPageTest, ExtListButtonOpensTheListDialogOverThePage) {
  auto sheet = Open("specialfileext=1\n");
  std::vector<std::pair<QWidget*, int>> opened;
  // Replaces the page's opener with one that only records, so no dialog opens.
  page_->SetExtListOpener([&](QWidget* parent, int variant) { opened.emplace_back(parent, variant); });
  Click(r::kExtList.id);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, page_);
  // The scan page's list button passes variant 0.
  EXPECT_EQ(opened[0].second, 0);
  EXPECT_TRUE(SheetButton(*sheet, res::config_sheet::kApply.id)->isEnabled()) << "a click is a command";
  // The page's own fields are not touched by the dialog.
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "proppage1", "specialfileext"), "1");
}

}  // namespace
}  // namespace nuv::test
