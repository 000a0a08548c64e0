// CPage5 through the sheet: loading, the size field's prompt, the folder
// chooser, and what OK writes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <set>

#include "core/resources/system_page.h"
#include "ui/pages/general/system_page.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

namespace r = res::system_page;

// Write order for proppage3; m_filename is loaded into a label but has no key here.
constexpr std::array<const char*, 7> kKeys = {"m_checkaddright", "m_path",      "m_checkreport", "m_editlong",
                                              "m_checkvoice",    "m_checkstartsystem", "m_english"};
// Four check boxes and the two language radio buttons, all compared by Ticked.
constexpr std::array<int, 6> kButtons = {r::kAddRight.id, r::kVoice.id,   r::kReport.id,
                                         r::kMonitor.id,  r::kChinese.id, r::kEnglish.id};

// The target after OK on a fresh file with page list "5" (values in UTF-8).
std::string SavedTarget(const std::array<const char*, 7>& values) {
  // The expected file holds GBK bytes, so each value is converted first; gbk is filled before
  // entries takes views of its strings, so no reallocation can move them under the views.
  std::vector<std::string> gbk;
  for (const char* value : values) gbk.push_back(Gbk(value));
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  for (std::size_t i = 0; i < kKeys.size(); ++i) entries.emplace_back(kKeys[i], gbk[i]);
  // The page list is 5 while the section is proppage3.
  return IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", "5"}}) + IniSection("proppage3", entries);
}

class SystemPageTest : public PageTest<ui::CPage5> {
 protected:
  // Opens page 5 with the given body as its proppage3 section.
  std::unique_ptr<ui::CConfigSheet> Open(std::string_view section_body) {
    return OpenPage(5, "proppage3", section_body);
  }
  QLineEdit* Edit(int number) const { return Control<QLineEdit>(page_, number); }
  // Replaces the size field's text keystroke by keystroke, as a user would.
  void TypeSize(const char* text) { TypeOver(Edit(r::kSize.id), Q(text)); }
};

// Each case loads into a fresh sheet, checks buttons, size text, folder field and file-name label,
// then presses OK and compares the whole target.
TEST_F(SystemPageTest, LoadsControlsAndOkWritesThemBack) {
  struct Case {
    const char* name;
    const char* section;
    std::set<int> ticked;
    const char* size;
    const char* folder;
    const char* file_name;
    std::array<const char*, 7> saved;
  };
  // m_english picks the language: 0, absent or a value without digits ticks kEnglish and is
  // written as 0, any other number ticks kChinese and is written as 1; m_checkstartsystem drives
  // kMonitor.
  const Case cases[] = {
      {"empty section: English edition, nothing else", "", {r::kEnglish.id}, "0", "", "",
       {"0", "", "0", "0", "0", "0", "0"}},
      {"example strategy",
       "m_checkaddright=1\nm_path=C:\\Program Files\\NUV\\日志\nm_checkreport=1\nm_editlong=512\nm_checkvoice=0\n"
       "m_checkstartsystem=1\nm_english=1\nm_filename=NUV.LOG\n",
       {r::kAddRight.id, r::kReport.id, r::kMonitor.id, r::kChinese.id}, "512", "C:\\Program Files\\NUV\\日志",
       "NUV.LOG",
       {"1", "C:\\Program Files\\NUV\\日志", "1", "512", "0", "1", "1"}},
      {"language without digits is English; a negative size stays", "m_english=abc\nm_editlong=-3\nm_checkvoice=1\n",
       {r::kEnglish.id, r::kVoice.id}, "-3", "", "", {"0", "", "0", "-3", "1", "0", "0"}},
      {"any number but 0 is Chinese", "m_english=7\nm_filename=客户端.LOG\n", {r::kChinese.id}, "0", "",
       "客户端.LOG", {"0", "", "0", "0", "0", "0", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = Open(c.section);
    for (int number : kButtons) EXPECT_EQ(Ticked(number), c.ticked.count(number) == 1) << number;
    EXPECT_EQ(Edit(r::kSize.id)->text(), Q(c.size));
    EXPECT_EQ(Edit(r::kPath.id)->text(), Q(c.folder));
    EXPECT_FALSE(Edit(r::kPath.id)->isEnabled()) << "the folder is set only through the chooser";
    EXPECT_EQ(Control<QLabel>(page_, r::kFilename.id)->text(), Q(c.file_name));
    // The rights box stays hidden in every case.
    EXPECT_FALSE(Control<QCheckBox>(page_, r::kUserRights.id)->isVisible());
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
    EXPECT_EQ(ReadFile(target_), SavedTarget(c.saved)) << "\"m_filename\" is never written";
  }
}

// A bad keystroke in the size field prompts at once, while the page's fields keep what they held
// before it.
TEST_F(SystemPageTest, SizeFieldPromptsAtOnceAndKeepsItsFormerValue) {
  auto sheet = Open("m_editlong=512\nm_english=1\n");
  Click(r::kAddRight.id);  // taken with the size field: it comes before it
  Click(r::kEnglish.id);   // not taken: the radio group comes after it
  QLineEdit* size = Edit(r::kSize.id);
  size->setFocus();
  // Moves to the end so the letter is appended to 512, making the text no number.
  QTest::keyClick(size, Qt::Key_End);
  QTest::keyClicks(size, QStringLiteral("k"));
  ASSERT_EQ(messages.shown.size(), 1u) << "the prompt comes with the keystroke";
  EXPECT_EQ(messages.shown[0].title, Q("提示"));
  EXPECT_EQ(messages.shown[0].text, Q("请输入一个整数。"));
  // The stored size stays 512 and focus stays on the field for correction.
  EXPECT_EQ(page_->settings().fields.m_editlong, 512);
  EXPECT_EQ(page_->settings().fields.m_checkaddright, 1);
  EXPECT_EQ(page_->settings().fields.m_english, 0);
  EXPECT_EQ(sheet->focusWidget(), size);

  // OK is refused as long as the text is no number; nothing is written.
  Press(*sheet, res::config_sheet::kOk.id);
  // The refused OK raises a second prompt.
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(sheet->isVisible());
  // The target file does not exist yet, so the refused OK wrote nothing.
  EXPECT_FALSE(std::filesystem::exists(target_));

  TypeSize("2048");
  // A valid number raises no further prompt.
  EXPECT_EQ(messages.shown.size(), 2u) << ShownTexts();
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible());
  // The typed 2048 is written, along with the box clicked before the bad keystroke.
  EXPECT_EQ(Value(target_, "proppage3", "m_editlong"), "2048");
  EXPECT_EQ(Value(target_, "proppage3", "m_checkaddright"), "1");
  EXPECT_EQ(Value(target_, "proppage3", "m_english"), "0");
}

// A chosen folder goes into the disabled folder field without undoing the box ticked just before.
TEST_F(SystemPageTest, FolderChooserSetsTheFolderAndKeepsOtherEdits) {
  auto sheet = Open("m_checkaddright=0\nm_path=D:\\旧日志\n");
  Click(r::kAddRight.id);
  // The fake chooser's answer is set before the click that asks for it.
  folders.answer = Q("/srv/日志/二号");
  Click(r::kPathButton.id);
  EXPECT_EQ(folders.calls, 1);
  EXPECT_EQ(folders.asked_title, Q("选择配置文件路径"));
  EXPECT_TRUE(Ticked(r::kAddRight.id));
  EXPECT_EQ(Edit(r::kPath.id)->text(), Q("/srv/日志/二号"));
  Press(*sheet, res::config_sheet::kOk.id);
  // Written exactly as the chooser returned it.
  EXPECT_EQ(Value(target_, "proppage3", "m_path"), "/srv/日志/二号");
  EXPECT_EQ(Value(target_, "proppage3", "m_checkaddright"), "1");
}

// Three answers that must leave the field and the written m_path as loaded: a cancel, an empty
// name and a name GBK cannot encode, the last with one message.
TEST_F(SystemPageTest, FolderChooserAnswersThatChangeNothing) {
  struct Case {
    const char* name;
    std::optional<QString> answer;
    std::size_t messages;
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, 0},
      {"a folder the file system cannot name", QString(), 0},
      {"a name GBK cannot hold is refused", Q("/srv/한글"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, since each case counts only its own messages.
    messages.shown.clear();
    auto sheet = Open("m_path=D:\\旧日志\n");
    folders.answer = c.answer;
    Click(r::kPathButton.id);
    EXPECT_EQ(messages.shown.size(), c.messages) << ShownTexts();
    EXPECT_EQ(Edit(r::kPath.id)->text(), Q("D:\\旧日志"));
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_EQ(Value(target_, "proppage3", "m_path"), "D:\\旧日志");
  }
}

TEST_F(SystemPageTest, FolderChooserStartsAtTheFolderTheFieldHolds) {
  // A folder with a space and non-ASCII characters, so the start path must pass through unchanged.
  const std::filesystem::path logs = dir() / std::filesystem::path(u8"旧 日志");
  std::filesystem::create_directories(logs);
  // An existing file, to show that only a folder is offered as the start.
  const std::string file = MakeFile("not-a-folder.txt", "x");
  const QString logs_path = QString::fromStdString(logs.string());
  struct Case {
    const char* name;
    QString typed;
    QString start;  // empty: the system's choice
  };
  const Case cases[] = {
      {"an existing folder", logs_path, logs_path},
      {"with a trailing separator", logs_path + "/", logs_path + "/"},
      {"a folder that does not exist", logs_path + Q("/没有"), QString()},
      {"a file", QString::fromStdString(file), QString()},
      {"nothing", QString(), QString()},
  };
  // Only an existing folder is passed as the start, trailing separator kept; a missing folder, a
  // file or an empty field give an empty start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = Open("m_path=D:\\旧日志\n");
    // What the user typed counts, not what the file held.
    Edit(r::kPath.id)->setText(c.typed);
    // The chooser then cancels, so only the start it was given matters.
    folders.answer = std::nullopt;
    Click(r::kPathButton.id);
    EXPECT_EQ(folders.asked_start, c.start);
  }
}

// The chooser's answer is limited by its GBK byte length: 100 bytes are refused with a prompt
// naming 99, and 99 bytes are accepted.
TEST_F(SystemPageTest, FolderLongerThanAReadGivesBackIsRefused) {
  auto sheet = Open("m_path=D:\\旧日志\n");
  folders.answer = "/" + QString(97, QChar('l')) + Q("志");  // 99 characters, 100 bytes in GBK
  Click(r::kPathButton.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, Q("提示"));
  EXPECT_TRUE(messages.shown[0].text.contains(Q("99"))) << ShownTexts();
  EXPECT_EQ(Edit(r::kPath.id)->text(), Q("D:\\旧日志"));

  const QString longest = "/" + QString(96, QChar('l')) + Q("志");  // 99 bytes
  folders.answer = longest;
  Click(r::kPathButton.id);
  EXPECT_EQ(messages.shown.size(), 1u) << ShownTexts();
  Press(*sheet, res::config_sheet::kOk.id);
  // The 99-byte path is written unchanged.
  EXPECT_EQ(Value(target_, "proppage3", "m_path"), longest.toStdString());
}

// Clicks one box per fresh sheet and checks that it alone is written as 1.
TEST_F(SystemPageTest, EachBoxTheUserTicksIsWritten) {
  // The page takes its boxes in its own order, apart from the write order.
  const struct {
    int box;
    const char* key;
  } boxes[] = {{r::kAddRight.id, "m_checkaddright"},
               {r::kVoice.id, "m_checkvoice"},
               {r::kReport.id, "m_checkreport"},
               {r::kMonitor.id, "m_checkstartsystem"}};
  // Each pass opens an empty section, so every box starts clear and the other three must stay 0.
  for (const auto& clicked : boxes) {
    SCOPED_TRACE(clicked.key);
    auto sheet = Open("");
    Click(clicked.box);
    Press(*sheet, res::config_sheet::kOk.id);
    for (const auto& box : boxes) {
      EXPECT_EQ(Value(target_, "proppage3", box.key), box.box == clicked.box ? "1" : "0") << box.key;
    }
  }
}

// Loaded as English, one click on kChinese clears kEnglish and is written as 1.
TEST_F(SystemPageTest, LanguageButtonsExcludeEachOther) {
  auto sheet = Open("m_english=0\n");
  Click(r::kChinese.id);
  EXPECT_TRUE(Ticked(r::kChinese.id));
  EXPECT_FALSE(Ticked(r::kEnglish.id));
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "proppage3", "m_english"), "1");
}

}  // namespace
}  // namespace nuv::test
