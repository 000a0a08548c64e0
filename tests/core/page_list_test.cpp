/*
 * Tests ParsePageList, which turns the stored page string into tab numbers. It also tests
 * ReadPageList, which reads that string from the strategy profile. Names match in any letter case,
 * the value is trimmed, and a missing file gives "$".
 */
#include "core/settings/page_list.h"

#include <gtest/gtest.h>

#include "core/settings/profile_session.h"
#include "test_files.h"

namespace nuv {
namespace {

// Only the first nine characters count. Digits 1 to 8 are taken in order with repeats dropped, and
// the first other character ends the list, so "0123" and "$" give none.
TEST(PageListTest, DigitsOneToEightInOrderUntilAnyOtherCharacter) {
  const struct {
    std::string_view text;
    std::vector<int> pages;
  } cases[] = {
      {"15$7", {1, 5}},
      {"51", {5, 1}},
      {"12345678", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"$", {}},
      {"", {}},
      {"0123", {}},
      {"19", {1}},
      {"4 5", {4}},
      {"1121", {1, 2}},                // a page is one tab, saved once
      {"123456781", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"1111111112", {1}},             // only nine characters count
      {"876543218", {8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePageList(c.text), c.pages) << '"' << c.text << '"';
}

class PageListFileTest : public test::TempDirTest {};

TEST_F(PageListFileTest, ReadsTheStoredListOrTheDollarDefault) {
  // An empty target path is enough here, since these sessions are only read from.
  ProfileSession stored(MakeFile("a.ini", "[strategy configrations]\r\nserial nmber = 2714 \r\n"), "");
  EXPECT_EQ(ReadPageList(stored), "2714");
  ProfileSession empty(MakeFile("b.ini", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=\r\n"), "");
  // A present but empty value reads as "", not as the "$" default.
  EXPECT_EQ(ReadPageList(empty), "");
  ProfileSession missing(Path("none.ini"), "");
  EXPECT_EQ(ReadPageList(missing), "$");
}

}  // namespace
}  // namespace nuv
