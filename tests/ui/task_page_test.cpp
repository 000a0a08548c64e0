// CPage8 through the sheet: the schedule controls follow the task switch and
// the kind, the date box is refilled for weekly and monthly tasks, the time
// box shows a stored text by the first item it begins, and the folder list is
// edited with its three buttons; OK writes the keys and the list.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "core/resources/task_page.h"
#include "ui/pages/upgrade/task_page.h"
#include "ui_test_support.h"
#include "ui_user_input.h"

namespace nuv::test {
namespace {

namespace r = res::task_page;

// The nine controls whose enabling follows the task switch. ExpectSchedule checks seven of them
// against one flag and checks the date and time boxes on their own.
constexpr std::array<int, 9> kSchedule = {r::kCheck.id,     r::kClean.id,     r::kScheduleFrame.id,
                                          r::kKindLabel.id, r::kKindBox.id,   r::kDateLabel.id,
                                          r::kDateBox.id,   r::kTimeLabel.id, r::kTimeBox.id};
// Controls that ExpectSchedule requires to stay enabled in every state of the task switch and the
// kind.
constexpr std::array<int, 5> kNeverDisabled = {r::kUpgradeAtStart.id, r::kPathList.id, r::kAdd.id, r::kDelete.id,
                                               r::kClear.id};

// One expected stored value per key, in the order SavedTarget writes them. The paths are in list
// order, and the date comes last because it is written after the list.
struct Saved {
  const char* timeon;
  const char* time;
  const char* kind;
  const char* upgrade;
  const char* scan;
  std::vector<const char*> paths;
  const char* date;
};

// The target after OK on a fresh file: the keys, the list, its empty end, the date.
std::string SavedTarget(const Saved& s) {
  // Holds one more letter than there are paths, so the empty entry that ends the list also gets a
  // key.
  std::vector<std::string> keys;
  std::vector<std::pair<std::string_view, std::string_view>> entries = {{"m_checktimeon", s.timeon},
                                                                        {"m_combotime", s.time},
                                                                        {"m_combotimestyle", s.kind},
                                                                        {"m_checkstartusprite", s.upgrade},
                                                                        {"m_radioscanontime", s.scan}};
  // For example, two paths give the keys "a", "b" and "c", because n runs up to and including the
  // path count.
  for (std::size_t n = 0; n <= s.paths.size(); ++n) keys.push_back(std::string(1, static_cast<char>('a' + n)));
  // Each path is stored under its letter in list order, so deleting a row renumbers every row
  // after it.
  for (std::size_t n = 0; n < s.paths.size(); ++n) entries.emplace_back(keys[n], s.paths[n]);
  // The next letter gets empty text: three paths end with "d=".
  entries.emplace_back(keys[s.paths.size()], "");
  entries.emplace_back("m_combodate", s.date);
  // The whole expected file is a fixed header section followed by proppage4, encoded with Gbk so
  // that it compares byte for byte with ReadFile.
  return Gbk(IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", "8"}}) + IniSection("proppage4", entries));
}

// Returns the texts in row order, so one EXPECT checks both the content and the order of the box.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// The date box items for a weekly task; index 4 is the Friday that the example strategy stores,
// and index 6 is Sunday.
const QStringList kWeekdays = {Q("星期一"), Q("星期二"), Q("星期三"), Q("星期四"),
                               Q("星期五"), Q("星期六"), Q("星期天")};

// Gives "1" to "31", so index 30 is "31" and index 14 is "15".
QStringList MonthDays() {
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QString::number(d);
  return days;
}

class TaskPageTest : public PageTest<ui::CPage8> {
 protected:
  // Opens page 8 with the given proppage4 body; the caller keeps the returned sheet alive while it
  // uses page_ and presses OK.
  std::unique_ptr<ui::CConfigSheet> Open(std::string_view section_body) {
    return OpenPage(8, "proppage4", section_body);
  }
  QComboBox* Box(int number) const { return Control<QComboBox>(page_, number); }
  QListWidget* Paths() const { return Control<QListWidget>(page_, r::kPathList.id); }
  // enabled is for the seven plain schedule controls, date is for the date box and time is for the
  // time box.
  void ExpectSchedule(bool enabled, bool date, bool time) const {
    for (int number : kSchedule) {
      // The two boxes also depend on the kind, so they get their own flags.
      if (number == r::kDateBox.id || number == r::kTimeBox.id) continue;
      EXPECT_EQ(Enabled(number), enabled) << number;
    }
    EXPECT_EQ(Enabled(r::kDateBox.id), date) << "date box";
    EXPECT_EQ(Enabled(r::kTimeBox.id), time) << "time box";
    for (int number : kNeverDisabled) EXPECT_TRUE(Enabled(number)) << number;
  }
};

TEST_F(TaskPageTest, LoadsControlsAndEnablingAndOkWritesThemBack) {
  struct Case {
    const char* name;
    const char* section;
    // Which of the four buttons checked at the loop below are expected ticked; kCheck and kClean
    // act as a pair whose ticked index is stored as m_radioscanontime (0, 1, or -1 for neither).
    std::set<int> ticked;
    bool schedule, date, time;
    int kind_index;
    QStringList date_items;
    int date_index;
    const char* time_text;
    int time_index;
    QStringList paths;
    Saved saved;
  };
  // Cases to note: the daily case stores "1" as the time, which selects item 0 ("1:00"), and its
  // date is saved as "-1". In the gap case, "a" and "c" load only E:, because loading stops at the
  // first missing letter. The unknown kind 9 selects nothing, leaves both boxes enabled and is
  // written back unchanged.
  const Case cases[] = {
      {"empty section: task off, nothing chosen but the check", "", {r::kCheck.id}, false, false, false, -1, {}, -1, "",
       -1, {}, {"0", "", "-1", "0", "0", {}, "-1"}},
      {"example strategy: weekly on Friday at noon",
       "m_checktimeon=1\nm_combotime=12:00\nm_combotimestyle=1\nm_checkstartusprite=1\nm_radioscanontime=1\n"
       "a=C:\\\nb=D:\\共享文档\\财务部\nc=\\\\NUVSRV\\升级共享\\版本誠\nm_combodate=4\n",
       {r::kTaskOn.id, r::kClean.id, r::kUpgradeAtStart.id}, true, true, true, 1, kWeekdays, 4, "12:00", 11,
       {Q("C:\\"), Q("D:\\共享文档\\财务部"), Q("\\\\NUVSRV\\升级共享\\版本誠")},
       {"1", "12:00", "1", "1", "1", {"C:\\", "D:\\共享文档\\财务部", "\\\\NUVSRV\\升级共享\\版本誠"}, "4"}},
      {"weekly on Sunday", "m_checktimeon=1\nm_combotimestyle=1\nm_combodate=6\n", {r::kTaskOn.id, r::kCheck.id}, true,
       true, true, 1, kWeekdays, 6, "", -1, {}, {"1", "", "1", "0", "0", {}, "6"}},
      // A daily task keeps the date box empty and disabled; a stored "1"
      // shows the first time beginning with it.
      {"daily with a stored date", "m_checktimeon=1\nm_combotimestyle=0\nm_combodate=3\nm_combotime=1\n",
       {r::kTaskOn.id, r::kCheck.id}, true, false, true, 0, {}, -1, "1:00", 0, {},
       {"1", "1:00", "0", "0", "0", {}, "-1"}},
      {"monthly on the 31st, task off, a time no item begins, a gap in the list",
       "m_combotimestyle=2\nm_combodate=30\nm_combotime=7:30\nm_radioscanontime=-1\na=E:\\\nc=F:\\\n", {}, false,
       false, false, 2, MonthDays(), 30, "7:30", -1, {Q("E:\\")}, {"0", "7:30", "2", "0", "-1", {"E:\\"}, "30"}},
      {"at start-up", "m_checktimeon=1\nm_combotimestyle=3\n", {r::kTaskOn.id, r::kCheck.id}, true, false, false, 3,
       {}, -1, "", -1, {}, {"1", "", "3", "0", "0", {}, "-1"}},
      {"unknown kind leaves both boxes enabled", "m_checktimeon=1\nm_combotimestyle=9\nm_combodate=2\n",
       {r::kTaskOn.id, r::kCheck.id}, true, true, true, -1, {}, -1, "", -1, {}, {"1", "", "9", "0", "0", {}, "-1"}},
  };
  // Each case opens its own sheet, so the controls always start from that case's section.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = Open(c.section);
    // Each of the four buttons is compared with membership in the ticked set.
    for (int number : {r::kTaskOn.id, r::kCheck.id, r::kClean.id, r::kUpgradeAtStart.id}) {
      EXPECT_EQ(Control<QAbstractButton>(page_, number)->isChecked(), c.ticked.count(number) == 1) << number;
    }
    ExpectSchedule(c.schedule, c.date, c.time);
    EXPECT_EQ(Box(r::kKindBox.id)->currentIndex(), c.kind_index);
    EXPECT_EQ(Items(Box(r::kDateBox.id)), c.date_items);
    EXPECT_EQ(Box(r::kDateBox.id)->currentIndex(), c.date_index);
    EXPECT_EQ(Box(r::kTimeBox.id)->currentText(), Q(c.time_text));
    EXPECT_EQ(Box(r::kTimeBox.id)->currentIndex(), c.time_index);
    EXPECT_EQ(Items(Paths()), c.paths);
    // A successful OK both closes the sheet and writes the whole file that SavedTarget builds.
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
    EXPECT_EQ(ReadFile(target_), SavedTarget(c.saved));
  }
  // None of these stored states, even the odd ones, may raise a message box.
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
}

TEST_F(TaskPageTest, TaskSwitchAndKindDriveTheScheduleControls) {
  auto sheet = Open("m_checktimeon=1\nm_combotimestyle=0\n");
  ExpectSchedule(true, false, true);
  // Switching the task off disables every schedule control, including the time box, whatever the
  // kind is.
  Click(r::kTaskOn.id);
  ExpectSchedule(false, false, false);
  Click(r::kTaskOn.id);
  ExpectSchedule(true, false, true);

  // Choosing monthly (index 2) refills the date box with the day numbers.
  PickItem(Box(r::kKindBox.id), 2);
  EXPECT_EQ(Items(Box(r::kDateBox.id)), MonthDays());
  PickItem(Box(r::kDateBox.id), 14);
  // With a monthly day picked, both boxes are enabled.
  ExpectSchedule(true, true, true);
  PickItem(Box(r::kKindBox.id), 1);  // monthly to weekly: refilled, no date chosen
  EXPECT_EQ(Items(Box(r::kDateBox.id)), kWeekdays);
  EXPECT_EQ(Box(r::kDateBox.id)->currentIndex(), -1);
  PickItem(Box(r::kKindBox.id), 0);  // daily: the weekdays stay, disabled
  ExpectSchedule(true, false, true);
  EXPECT_EQ(Items(Box(r::kDateBox.id)), kWeekdays);
  PickItem(Box(r::kKindBox.id), 1);
  EXPECT_TRUE(messages.shown.empty()) << "choosing the kind is no leaving: " << ShownTexts();
  // The kind is written as its index and the date as the date box index, so "1" and "3" reach the
  // file.
  PickItem(Box(r::kDateBox.id), 3);
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(Value(target_, "proppage4", "m_combotimestyle"), "1");
  EXPECT_EQ(Value(target_, "proppage4", "m_combodate"), "3");
}

// A weekly or monthly task that is on needs its day: without one it would never run.
TEST_F(TaskPageTest, ScheduleWithNoDayIsRefusedAndThePageStays) {
  const struct {
    const char* name;
    const char* section;
    int kind;  // chosen on the page; -1 keeps the stored one
    bool refused;
  } cases[] = {
      {"weekly chosen, no weekday", "m_checktimeon=1\nm_combotimestyle=0\n", 1, true},
      {"monthly chosen, no day", "m_checktimeon=1\nm_combotimestyle=1\nm_combodate=2\n", 2, true},
      {"stored weekly with a date outside the items", "m_checktimeon=1\nm_combotimestyle=1\nm_combodate=9\n", -1,
       true},
      {"the task off needs no day", "m_checktimeon=0\nm_combotimestyle=1\nm_combodate=-1\n", -1, false},
      {"daily needs no day", "m_checktimeon=1\nm_combotimestyle=2\nm_combodate=4\n", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each refused case adds one message, so the list is cleared before each case and the size
    // check counts only that case's message.
    messages.shown.clear();
    auto sheet = Open(c.section);
    // Choosing a kind on the page refills the date box with nothing picked. Stored date 9 falls
    // outside the seven weekdays and also leaves nothing picked.
    if (c.kind >= 0) PickItem(Box(r::kKindBox.id), c.kind);
    Press(*sheet, res::config_sheet::kOk.id);
    if (!c.refused) {
      EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
      continue;
    }
    // A refusal shows exactly one message, keeps the sheet open and writes no file.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Q("请选择定时杀毒在哪一天进行。"));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(std::filesystem::exists(target_));
    // Picking the first item is enough for the repeated OK to pass, and it is stored as index "0".
    PickItem(Box(r::kDateBox.id), 0);
    Press(*sheet, res::config_sheet::kOk.id);
    EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
    EXPECT_EQ(Value(target_, "proppage4", "m_combodate"), "0");
  }
}

TEST_F(TaskPageTest, FolderLongerThanAReadGivesBackIsNotAdded) {
  auto sheet = Open("");
  // One slash and 98 ASCII letters make 99 characters and also 99 bytes, which is the longest path
  // that is accepted.
  const QString longest = "/" + QString(98, QChar('d'));  // 99 bytes
  folders.answer = longest;
  Click(r::kAdd.id);
  // 97 ASCII letters, the slash and one two-byte GBK character make 100 bytes, one over the limit,
  // so this path is refused with a message naming 99.
  folders.answer = "/" + QString(97, QChar('e')) + Q("长");  // 99 characters, 100 bytes in GBK
  Click(r::kAdd.id);
  EXPECT_EQ(Items(Paths()), QStringList{longest});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("99"))) << ShownTexts();
  Press(*sheet, res::config_sheet::kOk.id);
  // The path is ASCII, so its UTF-8 bytes from toStdString equal the stored GBK bytes.
  EXPECT_EQ(Value(target_, "proppage4", "a"), longest.toStdString());
  EXPECT_EQ(Value(target_, "proppage4", "b"), "");
}

TEST_F(TaskPageTest, TypedTextsAndPickedDateReachTheTarget) {
  auto sheet = Open("m_checktimeon=1\nm_combotimestyle=1\nm_combodate=0\nm_combotime=3:00\n");
  // Typing into the kind box changes nothing stored; the time box stores what is typed.
  QComboBox* kind = Box(r::kKindBox.id);
  // Typing a kind's text and pressing Return does not refill the date box (it keeps the weekdays),
  // and the stored kind stays "1".
  kind->setFocus();
  kind->lineEdit()->selectAll();
  TypeText(kind->lineEdit(), Q("每月一次"));
  QTest::keyClick(kind->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Items(Box(r::kDateBox.id)), kWeekdays);
  // The time box is editable, so the typed "7:30" is what OK stores, even though no item has that
  // text.
  QComboBox* time = Box(r::kTimeBox.id);
  time->setFocus();
  time->lineEdit()->selectAll();
  TypeText(time->lineEdit(), Q("7:30"));
  PickItem(Box(r::kDateBox.id), 2);
  // Ticking kClean makes the stored m_radioscanontime "1".
  ClickButton(Control<QAbstractButton>(page_, r::kClean.id));
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
  EXPECT_EQ(ReadFile(target_), SavedTarget({"1", "7:30", "1", "0", "1", {}, "2"}));

  // A typed time GBK cannot hold is refused on the page.
  sheet = Open("m_checktimeon=1\nm_combotimestyle=0\n");
  Box(r::kTimeBox.id)->setFocus();
  TypeText(Box(r::kTimeBox.id)->lineEdit(), Q("7点😀"));
  Press(*sheet, res::config_sheet::kOk.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("GBK"))) << ShownTexts();
  EXPECT_TRUE(messages.shown[0].text.contains(Q("“选择时间”中的字符“😀”"))) << ShownTexts();
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_FALSE(std::filesystem::exists(target_));
}

TEST_F(TaskPageTest, FolderButtonsEditTheList) {
  auto sheet = Open("a=C:\\\nb=D:\\\n");
  // The chosen folder is added at the end of the list, and the chooser is opened with the title
  // checked next.
  folders.answer = Q("/data/财务");
  Click(r::kAdd.id);
  EXPECT_EQ(folders.asked_title, Q("目录文件"));
  // nullopt stands for a cancelled chooser, so nothing is added.
  folders.answer = std::nullopt;
  Click(r::kAdd.id);  // cancelled
  // This name cannot be encoded in GBK, so it is refused with one message and not added.
  folders.answer = Q("/data/한글");
  Click(r::kAdd.id);  // a name GBK cannot hold
  EXPECT_EQ(messages.shown.size(), 1u) << ShownTexts();
  EXPECT_EQ(Items(Paths()), (QStringList{Q("C:\\"), Q("D:\\"), Q("/data/财务")}));

  // With no row selected, Delete removes nothing.
  Click(r::kDelete.id);  // nothing chosen: nothing deleted
  EXPECT_EQ(Paths()->count(), 3);
  // A real mouse click selects row 0 the way a user would.
  QTest::mouseClick(Paths()->viewport(), Qt::LeftButton, {}, Paths()->visualItemRect(Paths()->item(0)).center());
  ASSERT_TRUE(Paths()->item(0)->isSelected());
  Click(r::kDelete.id);
  EXPECT_EQ(Items(Paths()), (QStringList{Q("D:\\"), Q("/data/财务")}));
  Press(*sheet, res::config_sheet::kOk.id);
  // After the deletion, the keys are renumbered: "D:\" is saved as "a", the second folder as "b",
  // and "c" ends the list.
  EXPECT_EQ(ReadFile(target_), SavedTarget({"0", "", "-1", "0", "0", {"D:\\", "/data/财务"}, "-1"}));

  sheet = Open("a=C:\\\n");
  // Clear empties the list, so the save holds only "a=" as the empty end.
  Click(r::kClear.id);
  EXPECT_EQ(Paths()->count(), 0);
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(ReadFile(target_), SavedTarget({"0", "", "-1", "0", "0", {}, "-1"}));
}

TEST_F(TaskPageTest, FolderChooserStartsAtTheSelectedFolder) {
  // The folder is created so that row 0 names a folder that exists, while row 1's "gone" does not
  // exist.
  std::filesystem::create_directories(dir() / "scan");
  const QString scan = QString::fromStdString((dir() / "scan").string());
  auto sheet = Open("a=" + scan.toStdString() + "\nb=" + scan.toStdString() + "/gone\n");
  // Every chooser call is cancelled, so the list stays the same between clicks.
  folders.answer = std::nullopt;
  Click(r::kAdd.id);
  EXPECT_EQ(folders.asked_start, QString()) << "nothing selected";
  // A selected folder that exists becomes the chooser's start; a folder that is missing gives an
  // empty start, the same as having no selection.
  for (const auto& [row, start] : {std::pair{0, scan}, std::pair{1, QString()}}) {
    Paths()->clearSelection();
    Paths()->item(row)->setSelected(true);
    Click(r::kAdd.id);
    EXPECT_EQ(folders.asked_start, start) << "row " << row;
  }
}

TEST_F(TaskPageTest, ListHoldsAtMost26Folders) {
  std::string section;
  std::vector<std::string> stored;
  // Fills every key from "a" to "z" with a distinct path, which gives the 26 rows the list can
  // hold.
  for (char key = 'a'; key <= 'z'; ++key) {
    stored.push_back(std::string("C:\\") + key);
    section += std::string(1, key) + "=" + stored.back() + "\n";
  }
  auto sheet = Open(section);
  ASSERT_EQ(Paths()->count(), 26);
  folders.answer = Q("/one/more");
  Click(r::kAdd.id);
  // A full list still opens the chooser, but the answer is dropped.
  EXPECT_EQ(folders.calls, 1) << "the chooser still opens";
  EXPECT_EQ(Paths()->count(), 26);
  Press(*sheet, res::config_sheet::kOk.id);
  for (std::size_t n = 0; n < stored.size(); ++n) {
    EXPECT_EQ(Value(target_, "proppage4", std::string(1, static_cast<char>('a' + n))), stored[n]);
  }
  // '{' is the character after 'z', so this checks the key that would follow the last letter; it
  // holds no folder.
  EXPECT_EQ(Value(target_, "proppage4", "{"), "");
  const auto list = Paths();
  // Rows keep their stored order because sorting is off, and both scroll bars are always shown.
  EXPECT_FALSE(list->isSortingEnabled());
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

}  // namespace
}  // namespace nuv::test
