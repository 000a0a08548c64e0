/*
 * Tests RealtimeSettings, a page stored in section proppage2. The checks cover how LoadSettings
 * and ReadSettings fill its fields from a source profile, the bytes SaveSettings then writes,
 * which controls its enable queries report after loading and after clicks, and what its click
 * handlers store. Transfer runs one read step and a save on a single ProfileSession through the
 * fixture's Written helper. Target builds the expected section with its thirteen keys in save
 * order.
 */
#include "core/pages/protection/realtime_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "test_files.h"

namespace nuv {
namespace {

class RealtimeSettingsTest : public test::TempDirTest {
 protected:
  // Runs `read` on `source` (nullopt: no source file), saves, returns the target's bytes.
  template <class ReadStep>
  std::string Transfer(const std::optional<std::string>& source, RealtimeSettings& page, ReadStep read) {
    // The read and the save share one session, so the save writes exactly the values just read.
    return Written(source, [&](ProfileSession& files) {
      read(page, files);
      page.SaveSettings(files);
    });
  }
};

// These free functions wrap the two member calls so that Transfer can take either one as its
// ReadStep.
void Load(RealtimeSettings& page, ProfileSession& files) { page.LoadSettings(files); }
void Read(RealtimeSettings& page, ProfileSession& files) { page.ReadSettings(files); }

// The target in the save order, values given in that order.
std::string Target(const std::array<std::string_view, 13>& v) {
  return test::IniSection("proppage2", {{"m_checkbootstart", v[0]},
                                        {"m_checkbackup", v[1]},
                                        {"m_checkzipfile", v[2]},
                                        {"m_stop_extrafile_write_sharepath", v[3]},
                                        {"allfileext", v[4]},
                                        {"specialfileext", v[5]},
                                        {"progofficefileext", v[6]},
                                        {"m_checkkillnet", v[7]},
                                        {"m_delaystart", v[8]},
                                        {"m_checkfloppy_whenlogoff", v[9]},
                                        {"m_checkunknowmacro", v[10]},
                                        {"m_findvirus", v[11]},
                                        {"m_start_protect_sharepath", v[12]}});
}

TEST_F(RealtimeSettingsTest, LoadAndTransferDifferOnlyInTheEmptyAction) {
  const struct {
    const char* name;
    std::optional<std::string> source;
    std::string loaded;  // LoadSettings, then SaveSettings
    std::string read;    // ReadSettings, then SaveSettings: the silent transfer
  } cases[] = {
      {"missing file", std::nullopt, Target({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "0"}),
       Target({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})},
      {"empty values", "[proppage2]\r\nm_findvirus=\r\nm_stop_extrafile_write_sharepath=\r\nallfileext=\r\n",
       Target({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "0"}),
       Target({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"})},
      {"every key in the reading order",
       "[proppage2]\r\nm_checkbootstart=1\r\nm_checkbackup=1\r\nm_checkzipfile= 2\r\nallfileext=1\r\n"
       "specialfileext=1\r\nprogofficefileext=0\r\nm_checkkillnet=1\r\nm_delaystart=1\r\n"
       "m_start_protect_sharepath=1\r\nm_findvirus=3\r\nm_stop_extrafile_write_sharepath=1\r\n"
       "m_checkunknowmacro=1\r\nm_checkfloppy_whenlogoff=abc\r\n",
       Target({"1", "1", "2", "1", "1", "1", "0", "1", "1", "0", "1", "3", "1"}),
       Target({"1", "1", "2", "1", "1", "1", "0", "1", "1", "0", "1", "3", "1"})},
      {"indexes are stored as they are",
       "[proppage2]\r\nm_stop_extrafile_write_sharepath=-1\r\nm_findvirus=7\r\nspecialfileext=3\r\n",
       Target({"0", "0", "0", "-1", "0", "3", "0", "0", "0", "0", "0", "7", "0"}),
       Target({"0", "0", "0", "-1", "0", "3", "0", "0", "0", "0", "0", "7", "0"})},
  };
  // In the first two cases the two paths differ only in the twelfth value, m_findvirus: -1 after
  // LoadSettings and 0 after ReadSettings. With values stored, both give the same bytes. The third
  // case shows " 2" read as 2 and "abc" read as 0. The fourth shows -1, 3 and 7 stored unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each path gets its own page, so no field from one transfer carries into the other.
    RealtimeSettings loaded, read;
    EXPECT_EQ(Transfer(c.source, loaded, Load), c.loaded);
    EXPECT_EQ(Transfer(c.source, read, Read), c.read);
  }
}

TEST_F(RealtimeSettingsTest, InitialFieldsSaveNoRuleAndNoAction) {
  RealtimeSettings page;
  // A default page saves -1 for the rule (fourth) and for the action (twelfth) values, and 0 for
  // all other keys.
  EXPECT_EQ(Transfer(std::nullopt, page, [](auto&, auto&) {}),
            Target({"0", "0", "0", "-1", "0", "0", "0", "0", "0", "0", "0", "-1", "0"}));
}

TEST_F(RealtimeSettingsTest, EnablingAfterLoading) {
  const struct {
    const char* source;
    // nullopt means the query leaves the control as it is; true or false is the state it sets.
    std::optional<bool> ext_list, delay, share_rules;
  } cases[] = {
      // Nothing stored: "<<", the delay box and both rule buttons are disabled.
      {"", false, false, false},
      {"specialfileext=1\r\nm_checkbootstart=1\r\nm_start_protect_sharepath=1\r\n", true, std::nullopt, true},
      {"specialfileext=0\r\nm_checkbootstart=0\r\nm_start_protect_sharepath=0\r\n", false, false, false},
      // Values beyond the boxes and buttons leave the controls as they are.
      {"specialfileext=2\r\nm_checkbootstart=2\r\nm_start_protect_sharepath=2\r\n", std::nullopt, std::nullopt,
       std::nullopt},
  };
  // m_checkbootstart=1 leaves the delay box untouched while 0 disables it, so the delay query
  // answers only for 0. The other two queries answer for both 0 and 1. Missing keys act as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    ProfileSession files(MakeFile("source.ini", std::string("[proppage2]\r\n") + c.source), Path("target.ini"));
    RealtimeSettings page;
    page.LoadSettings(files);
    EXPECT_EQ(page.ExtListButtonEnabled(), c.ext_list);
    EXPECT_EQ(page.DelayStartEnabledOnLoad(), c.delay);
    EXPECT_EQ(page.ShareRuleButtonsEnabledOnLoad(), c.share_rules);
  }
}

TEST(RealtimeHandlersTest, ClicksFollowTheBoxes) {
  RealtimeSettings page;
  // After a click, every non-zero value, including 2 and -1, enables the controls, unlike the load
  // queries above.
  for (int value : {0, 1, 2, -1}) {
    page.fields.m_checkbootstart = value;
    page.fields.m_start_protect_sharepath = value;
    EXPECT_EQ(page.DelayStartEnabledOnClick(), value != 0);
    EXPECT_EQ(page.ShareRuleButtonsEnabledOnClick(), value != 0);
  }
}

TEST(RealtimeHandlersTest, ScopeClickLeavesExactlyOneChosen) {
  using Scope = RealtimeSettings::FileScope;
  RealtimeSettings page;
  page.fields.allfileext = 0;
  page.fields.specialfileext = 0;  // two chosen, as a file may store
  const struct {
    Scope scope;
    int all, special, executables;
    bool ext_list;
  } clicks[] = {
      {Scope::kExecutables, -1, -1, 0, false},
      {Scope::kSpecified, -1, 0, -1, true},
      {Scope::kAllFiles, 0, -1, -1, false},
  };
  // The chosen scope stores 0 and the other two store -1, so the double choice set above is
  // cleared by the first click. Only kSpecified enables the extension list button.
  for (const auto& c : clicks) {
    page.ChooseFileScope(c.scope);
    EXPECT_EQ(page.fields.allfileext, c.all);
    EXPECT_EQ(page.fields.specialfileext, c.special);
    EXPECT_EQ(page.fields.progofficefileext, c.executables);
    EXPECT_EQ(page.ExtListButtonEnabled(), c.ext_list);
  }
}

TEST(RealtimeHandlersTest, RuleClickChoosesAndOpensItsList) {
  RealtimeSettings page;
  page.fields.m_stop_extrafile_write_sharepath = 1;
  // kOnlyListed returns 3 and stores 0, kForbidListed returns 2 and stores 1. The return value
  // stays the same when the rule was already chosen.
  EXPECT_EQ(page.ChooseShareRule(RealtimeSettings::ShareRule::kOnlyListed), 3);
  EXPECT_EQ(page.fields.m_stop_extrafile_write_sharepath, 0);
  EXPECT_EQ(page.ChooseShareRule(RealtimeSettings::ShareRule::kOnlyListed), 3);  // again, when already chosen
  EXPECT_EQ(page.ChooseShareRule(RealtimeSettings::ShareRule::kForbidListed), 2);
  EXPECT_EQ(page.fields.m_stop_extrafile_write_sharepath, 1);
}

TEST(RealtimeHandlersTest, ActionTextFollowsTheIndex) {
  EXPECT_EQ(RealtimeSettings::ActionItemText(0), "仅仅通知，不处理");
  EXPECT_EQ(RealtimeSettings::ActionItemText(3), "自动清除病毒，弹出防火墙");
  // Indexes outside 0 to 3, such as -1 and 4, have no text.
  EXPECT_EQ(RealtimeSettings::ActionItemText(-1), "");
  EXPECT_EQ(RealtimeSettings::ActionItemText(4), "");
  RealtimeSettings page;
  page.ChooseAction(3);
  EXPECT_EQ(page.fields.m_findvirus, 3);
}

}  // namespace
}  // namespace nuv
