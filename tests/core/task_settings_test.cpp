/*
 * Tests TaskSettings, the scheduled-task page stored in [proppage4]. The page's static tables give
 * the GBK kind and weekday texts, the date items of each kind, and the time items. Loading fills
 * the fields and a date box that kind changes refill, and ControlStates derives which controls are
 * enabled. A list of up to 26 folders is stored under keys "a" onward. A list ends at the first
 * empty key, so every writer adds one empty key after the last folder. Writes are checked through
 * Written, which takes the source text, the write to run and an optional existing target, and
 * gives back the target's text.
 */
#include "core/pages/upgrade/task_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/gbk.h"
#include "test_files.h"

namespace nuv {
namespace {

// Converts a UTF-8 literal to GBK bytes; value() assumes the conversion succeeded.
std::string Gbk(const char* utf8) { return gbk::FromUtf8(utf8).value(); }

// "[proppage4]" with the keys given as "key=value" lines.
std::string Section(std::initializer_list<std::string> lines) {
  std::string out = "[proppage4]\r\n";
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::string PathKeys(const std::vector<std::string>& paths) {
  std::string out;
  // Key names are 'a' + n, so index 0 is "a", 25 is "z", and 26 would be '{'. That is why 26-entry
  // lists end with an empty "{" key.
  for (std::size_t n = 0; n < paths.size(); ++n) out += std::string(1, char('a' + n)) + "=" + paths[n] + "\r\n";
  return out;
}

class TaskSettingsTest : public test::TempDirTest {
 protected:
  TaskSettings Loaded(std::string_view source) {
    ProfileSession files(MakeFile("source.ini", source), Path("target.ini"));
    TaskSettings page;
    page.LoadSettings(files);
    return page;
  }
  // Loads from `source`, then saves the loaded page into a target that starts as `target`.
  std::string LoadThenSave(std::string_view source, std::string_view target = "") {
    TaskSettings page = Loaded(source);
    return Written(source, [&](ProfileSession& f) { page.SaveSettings(f); }, target);
  }
};

TEST(TaskTextsTest, KindsAndDateItems) {
  const char* kinds[] = {"每天一次", "每周一次", "每月一次", "系统启动时", "系统退出时"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(TaskSettings::kKindsGbk[i], Gbk(kinds[i])) << i;
  const char* days[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(TaskSettings::kWeekdaysGbk[i], Gbk(days[i])) << i;

  // Kind 1 offers 7 weekday items and kind 2 offers 31 day items "1".."31". Every other kind,
  // including -1, has none.
  EXPECT_EQ(TaskSettings::DateItemsForKind(1).size(), 7u);
  ASSERT_EQ(TaskSettings::DateItemsForKind(2).size(), 31u);
  EXPECT_EQ(TaskSettings::DateItemsForKind(2)[0], "1");
  EXPECT_EQ(TaskSettings::DateItemsForKind(2)[30], "31");
  for (int kind : {-1, 0, 3, 4, 5}) EXPECT_TRUE(TaskSettings::DateItemsForKind(kind).empty()) << kind;
  EXPECT_EQ(TaskSettings::kTimes.front(), "1:00");
  EXPECT_EQ(TaskSettings::kTimes.back(), "24:00");
}

TEST(TaskTimeTest, TimeTextChoosesTheFirstItemItBegins) {
  const struct {
    const char* text;
    int item;
  } cases[] = {{"1", 0}, {"1:00", 0}, {"2", 1}, {"12:", 11}, {"24", 23}, {"7:30", -1}, {"", -1}, {"0:00", -1}};
  // Returns the first of the 24 time items that begins with the text. For example, "1" matches
  // "1:00" at index 0 before "10:00", and "12:" matches index 11. Text that no item begins with,
  // such as "7:30", gives -1, and so does the empty text.
  for (const auto& c : cases) EXPECT_EQ(TaskSettings::MatchTimeItem(c.text), c.item) << c.text;
}

TEST_F(TaskSettingsTest, LoadReadsFieldsAndDateBox) {
  const struct {
    const char* name;
    std::string source;
    int timeon, radio, style, date, chosen_date;
    std::size_t date_items;
    std::string kind_text, time;
  } cases[] = {
      {"nothing stored: check chosen, no kind, empty date box", "", 0, 0, -1, 0, -1, 0, "", ""},
      {"weekly on Sunday",
       Section({"m_checktimeon=1", "m_combotimestyle=1", "m_combodate=6", "m_radioscanontime=1",
                "m_combotime=7:30"}),
       1, 1, 1, 6, 6, 7, Gbk("每周一次"), "7:30"},
      {"monthly on the 31st", Section({"m_combotimestyle=2", "m_combodate=30"}), 0, 0, 2, 30, 30, 31,
       Gbk("每月一次"), ""},
      {"monthly past the last day", Section({"m_combotimestyle=2", "m_combodate=31"}), 0, 0, 2, 31, -1, 31,
       Gbk("每月一次"), ""},
      {"daily keeps the date box empty", Section({"m_combotimestyle=0", "m_combodate=3"}), 0, 0, 0, 3, -1, 0,
       Gbk("每天一次"), ""},
      {"an unknown kind has no text", Section({"m_combotimestyle=7", "m_radioscanontime=-1"}), 0, -1, 7, 0, -1, 0,
       "", ""},
  };
  // ChosenDate is the box's selection, not the field. A stored m_combodate=31 in a monthly box of
  // items 0..30 selects nothing (-1), and a daily kind leaves the box empty while the field keeps
  // 3.
  for (const auto& c : cases) {
    TaskSettings page = Loaded(c.source);
    EXPECT_EQ(page.fields.m_checktimeon, c.timeon) << c.name;
    EXPECT_EQ(page.fields.m_radioscanontime, c.radio) << c.name;
    EXPECT_EQ(page.fields.m_combotimestyle, c.style) << c.name;
    EXPECT_EQ(page.fields.m_combodate, c.date) << c.name;
    EXPECT_EQ(page.ChosenDate(), c.chosen_date) << c.name;
    EXPECT_EQ(page.date_items().size(), c.date_items) << c.name;
    EXPECT_EQ(page.fields.kind_text, c.kind_text) << c.name;
    EXPECT_EQ(page.fields.m_combotime, c.time) << c.name;
  }
}

TEST_F(TaskSettingsTest, SaveWritesFieldsThenPathsThenDate) {
  std::vector<std::string> full;
  for (char c = 'a'; c <= 'z'; ++c) full.push_back(std::string("C:\\scan\\") + c);
  const std::string chinese = Gbk("D:\\病毒库");
  const std::string fields_of_fresh =
      "m_checktimeon=0\r\nm_combotime=\r\nm_combotimestyle=-1\r\nm_checkstartusprite=0\r\nm_radioscanontime=0\r\n";
  const struct {
    const char* name;
    std::string source, target_before, target_after;
  } cases[] = {
      {"nothing stored", "", "", "[proppage4]\r\n" + fields_of_fresh + "a=\r\nm_combodate=-1\r\n"},
      {"a stored schedule comes back unchanged",
       Section({"m_checktimeon=1", "m_combotime=7:30", "m_combotimestyle=1", "m_checkstartusprite=1",
                "m_radioscanontime=1", "a=" + chinese, "b=", "m_combodate=6"}),
       "",
       Section({"m_checktimeon=1", "m_combotime=7:30", "m_combotimestyle=1", "m_checkstartusprite=1",
                "m_radioscanontime=1", "a=" + chinese, "b=", "m_combodate=6"})},
      {"a gap at b ends the list; the target's c stays", Section({"a=C:\\one", "c=C:\\three"}),
       Section({"c=C:\\old"}),
       "[proppage4]\r\nc=C:\\old\r\n" + fields_of_fresh + "a=C:\\one\r\nb=\r\nm_combodate=-1\r\n"},
      {"26 entries end with an empty '{'", "[proppage4]\r\n" + PathKeys(full), "",
       "[proppage4]\r\n" + fields_of_fresh + PathKeys(full) + "{=\r\nm_combodate=-1\r\n"},
      {"two entries over five leave d and e", Section({"a=A", "b=B"}),
       Section({"a=1", "b=2", "c=3", "d=4", "e=5"}),
       Section({"a=A", "b=B", "c=", "d=4", "e=5", "m_checktimeon=0", "m_combotime=", "m_combotimestyle=-1",
                "m_checkstartusprite=0", "m_radioscanontime=0", "m_combodate=-1"})},
  };
  // Save order is fields, then paths, then one empty terminator key, then m_combodate. Keys the
  // target already holds are overwritten in place; in the last case "c=" becomes the terminator,
  // and d and e stay but are never read back.
  for (const auto& c : cases) EXPECT_EQ(LoadThenSave(c.source, c.target_before), c.target_after) << c.name;
}

TEST_F(TaskSettingsTest, KindChangesRefillTheDateBox) {
  TaskSettings page = Loaded(Section({"m_checktimeon=1", "m_combotimestyle=2", "m_combodate=9"}));
  EXPECT_EQ(page.ChosenDate(), 9);

  // Moving from monthly to weekly refills the box with 7 items and clears the choice, so the save
  // writes m_combodate=-1.
  page.ChooseKind(TaskSettings::kWeekly);  // from monthly to weekly
  EXPECT_EQ(page.date_items().size(), 7u);
  EXPECT_EQ(page.ChosenDate(), -1) << "a refilled box has no choice";
  EXPECT_EQ(page.fields.kind_text, Gbk("每周一次"));
  EXPECT_EQ(Written("", [&](ProfileSession& f) { page.SaveSettings(f); }),
            "[proppage4]\r\nm_checktimeon=1\r\nm_combotime=\r\nm_combotimestyle=1\r\nm_checkstartusprite=0\r\n"
            "m_radioscanontime=0\r\na=\r\nm_combodate=-1\r\n");

  page.ChooseDate(3);
  // Kinds with no date items keep the previous box and its choice; only a kind with items refills
  // it.
  page.ChooseKind(TaskSettings::kAtStartUp);  // keeps the box and its choice, disabled
  EXPECT_EQ(page.date_items().size(), 7u);
  EXPECT_EQ(page.ChosenDate(), 3);
  page.ChooseKind(TaskSettings::kMonthly);
  EXPECT_EQ(page.date_items().size(), 31u);
  EXPECT_EQ(page.ChosenDate(), -1);
}

TEST(TaskControlStatesTest, TaskSwitchThenKindRule) {
  const struct {
    int timeon, kind;
    bool schedule, date, time;
  } cases[] = {
      {0, 1, false, false, false}, {1, 0, true, false, true},  {1, 1, true, true, true},  {1, 2, true, true, true},
      {1, 3, true, false, false},  {1, 4, true, false, false}, {1, -1, true, true, true}, {2, 0, true, false, true},
  };
  // Any nonzero m_checktimeon enables the schedule. Date is disabled for kind 0 and for kinds 3
  // and 4, time only for kinds 3 and 4, and kind -1 enables both. With the switch at 0, everything
  // is off.
  for (const auto& c : cases) {
    TaskSettings page;
    page.fields.m_checktimeon = c.timeon;
    page.fields.m_combotimestyle = c.kind;
    TaskControlStates s = page.ControlStates();
    EXPECT_EQ(s.schedule_enabled, c.schedule) << c.timeon << " " << c.kind;
    EXPECT_EQ(s.date_enabled, c.date) << c.timeon << " " << c.kind;
    EXPECT_EQ(s.time_enabled, c.time) << c.timeon << " " << c.kind;
  }
}

TEST(TaskPathListTest, AddDeleteClear) {
  TaskSettings page;
  EXPECT_FALSE(page.AddPath("")) << "an empty entry would end the stored list";
  // At most 26 paths fit, one per key from "a" to "z"; the 27th is refused.
  for (int i = 0; i < 26; ++i) ASSERT_TRUE(page.AddPath("p" + std::to_string(i)));
  EXPECT_FALSE(page.AddPath("p26"));
  EXPECT_EQ(page.paths().size(), 26u);

  EXPECT_FALSE(page.DeletePath(-1));
  EXPECT_FALSE(page.DeletePath(26));
  // Deleting index 1 moves later entries down, so "p2" takes its place and a new path is added at
  // the end.
  EXPECT_TRUE(page.DeletePath(1));
  EXPECT_EQ(page.paths()[1], "p2");
  EXPECT_EQ(page.paths().size(), 25u);
  EXPECT_TRUE(page.AddPath("again"));
  EXPECT_EQ(page.paths().back(), "again");

  page.ClearPaths();
  EXPECT_TRUE(page.paths().empty());
  EXPECT_FALSE(page.DeletePath(0));
}

TEST_F(TaskSettingsTest, SaveWithoutWindowCarriesPathsAndDateOver) {
  // These fields come from a default-constructed page, whose m_radioscanontime is -1, not the 0
  // that a load of nothing gives.
  const std::string initial =
      "m_checktimeon=0\r\nm_combotime=\r\nm_combotimestyle=-1\r\nm_checkstartusprite=0\r\nm_radioscanontime=-1\r\n";
  const struct {
    const char* name;
    std::string source, target;
  } cases[] = {
      {"nothing stored", "", "[proppage4]\r\n" + initial + "a=\r\nm_combodate=-1\r\n"},
      {"paths up to the gap, the date text as stored",
       Section({"m_checktimeon=1", "a=A", "b=B", "d=D", "m_combodate=5x"}),
       "[proppage4]\r\n" + initial + "a=A\r\nb=B\r\nc=\r\nm_combodate=5x\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(c.source, [](ProfileSession& f) { TaskSettings().SaveSettingsWithoutWindow(f); }), c.target)
        << c.name;
  }
}

TEST_F(TaskSettingsTest, TransferCopiesWithItsOwnEmptyValues) {
  std::vector<std::string> full;
  for (char c = 'a'; c <= 'z'; ++c) full.push_back(std::string(1, c));
  const struct {
    const char* name;
    std::string source, target;
  } cases[] = {
      {"nothing stored",
       "",
       "[proppage4]\r\nm_checktimeon=\r\nm_checkstartusprite=\r\nm_combodate=\r\nm_radioscanontime=\r\n"
       "m_combotime= \r\nm_combotimestyle=-1\r\na=\r\n"},
      {"numbers as leading numbers, time as text, paths up to the gap",
       Section({"m_checktimeon=2x", "m_checkstartusprite=abc", "m_combodate=6", "m_radioscanontime=-1",
                "m_combotime=7:30", "m_combotimestyle= 4", "a=" + Gbk("D:\\病毒"), "b=E:\\", "d=F:\\"}),
       "[proppage4]\r\nm_checktimeon=2\r\nm_checkstartusprite=0\r\nm_combodate=6\r\nm_radioscanontime=-1\r\n"
       "m_combotime=7:30\r\nm_combotimestyle=4\r\na=" +
           Gbk("D:\\病毒") + "\r\nb=E:\\\r\nc=\r\n"},
      {"all 26 paths, then an empty '{'",
       "[proppage4]\r\n" + PathKeys(full) + "{=beyond\r\n",
       "[proppage4]\r\nm_checktimeon=\r\nm_checkstartusprite=\r\nm_combodate=\r\nm_radioscanontime=\r\n"
       "m_combotime= \r\nm_combotimestyle=-1\r\n" +
           PathKeys(full) + "{=\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(c.source, [](ProfileSession& f) { TaskSettings().TransferSettings(f); }), c.target) << c.name;
  }
}

// Whatever list the target held before, the page reads back exactly the
// source's list after a transfer or a save without a window.
TEST_F(TaskSettingsTest, TargetReadsBackTheCopiedListOnly) {
  std::vector<std::string> full;
  for (char c = 'a'; c <= 'z'; ++c) full.push_back(std::string("C:\\") + c);
  // A four-entry list already in the target, so the terminator must hide whatever old entries lie
  // past the copied list.
  const std::string old_list = Section({"a=C:\\old1", "b=C:\\old2", "c=C:\\old3", "d=C:\\old4"});
  const struct {
    const char* name;
    std::string source;
    std::vector<std::string> paths;
  } cases[] = {
      {"no list", "", {}},
      {"one folder", Section({"a=C:\\new"}), {"C:\\new"}},
      {"up to the gap", Section({"a=A", "b=B", "d=D"}), {"A", "B"}},
      {"an empty first key", Section({"a=", "b=B"}), {}},
      {"26 folders", "[proppage4]\r\n" + PathKeys(full), full},
  };
  const struct {
    const char* name;
    // Both writers are const members that take the session, so one pointer type covers them.
    void (TaskSettings::*op)(ProfileSession&) const;
  } ops[] = {{"transfer", &TaskSettings::TransferSettings},
             {"save without a window", &TaskSettings::SaveSettingsWithoutWindow}};
  for (const auto& op : ops) {
    for (const auto& c : cases) {
      // The target starts with old_list, and then the written text is loaded again as the source
      // of a new page.
      const std::string target = Written(c.source, [&](ProfileSession& f) { (TaskSettings().*op.op)(f); }, old_list);
      TaskSettings reread;
      // Only the reloaded list matters, so the target path of this session is never written.
      ProfileSession files(MakeFile("reread.ini", target), Path("unused.ini"));
      reread.LoadSettings(files);
      EXPECT_EQ(reread.paths(), c.paths) << op.name << ": " << c.name;
    }
  }
}

}  // namespace
}  // namespace nuv
