/*
 * Tests the mail filtration page. LoadSettings reads the section from an optional source profile,
 * and SaveSettings writes all five keys to the target. ActionItemText maps the stored method to
 * its list text, and ParseTime and IsValidTime judge a typed time. Written runs a callback on a
 * session over the given source, where nullopt means no file, and returns the text saved to the
 * target.
 */
#include "core/pages/protection/mail_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "test_files.h"

namespace nuv {
namespace {

class MailSettingsTest : public test::TempDirTest {};

// Builds the expected saved section, with keys in the order the page writes them and values
// exactly as given.
std::string Target(std::string_view appendix, std::string_view filter, std::string_view monitor,
                   std::string_view time, std::string_view method) {
  return test::IniSection("mail filtration", {{"m_appendix", appendix},
                                              {"m_filter", filter},
                                              {"m_monitor", monitor},
                                              {"m_time", time},
                                              {"method", method}});
}

TEST_F(MailSettingsTest, LoadThenSave) {
  // Defaults are 0, with method -1, whose item text is empty. A value that is no number reads as
  // 0, and " 2" reads as 2 because the read trims blanks.
  const struct {
    const char* name;
    std::optional<std::string> source;
    std::string target;
    std::string_view action_text;
  } cases[] = {
      {"missing file", std::nullopt, Target("0", "0", "0", "0", "-1"), ""},
      {"empty values", "[mail filtration]\r\nm_time=\r\nmethod=\r\n", Target("0", "0", "0", "0", "-1"), ""},
      {"every key", "[mail filtration]\r\nmethod=2\r\nm_time=15\r\nm_monitor=1\r\nm_filter=1\r\nm_appendix= 2\r\n",
       Target("2", "1", "1", "15", "2"), "提示处理"},
      // Stored values are not range-checked: they go back as they came.
      {"out of range", "[mail filtration]\r\nm_time=45\r\nmethod=4\r\n", Target("0", "0", "0", "45", "4"), ""},
      {"letters", "[mail filtration]\r\nm_time=abc\r\nmethod=x\r\nm_filter=on\r\n", Target("0", "0", "0", "0", "0"),
       "自动清除邮件病毒"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = Written(c.source, [&](ProfileSession& files) {
      MailSettings page;
      page.LoadSettings(files);
      EXPECT_EQ(MailSettings::ActionItemText(page.fields.method), c.action_text);
      page.SaveSettings(files);
    });
    EXPECT_EQ(target, c.target);
  }
}

// Method 4 has no item text, so choosing it shows the same empty text as -1, but it is saved as 4.
TEST_F(MailSettingsTest, ChoosingTheEmptyItemStoresFour) {
  MailSettings page;
  page.ChooseAction(4);
  EXPECT_EQ(MailSettings::ActionItemText(page.fields.method), "");
  EXPECT_EQ(Written(std::nullopt, [&](ProfileSession& files) { page.SaveSettings(files); }),
            Target("0", "0", "0", "0", "4"));
}

// Accepted times are decimal 0 to 30, with surrounding blanks, a plus sign or leading zeros
// allowed. Out-of-range values, empty text, non-digits, inner blanks and a number far too large
// are rejected. IsValidTime must agree with ParseTime in every case.
TEST(MailTimeTest, TypedTimeIsAWholeNumberFromZeroToThirty) {
  const struct {
    std::string_view text;
    std::optional<int> time;
  } cases[] = {
      {"0", 0},          {"30", 30},         {" 15 ", 15},       {"+7", 7},          {"007", 7},
      {"31", std::nullopt}, {"-1", std::nullopt}, {"45", std::nullopt}, {"", std::nullopt},
      {"abc", std::nullopt}, {"1.5", std::nullopt}, {"1 5", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MailSettings::ParseTime(c.text), c.time) << '"' << c.text << '"';
    EXPECT_EQ(MailSettings::IsValidTime(c.text), c.time.has_value()) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace nuv
