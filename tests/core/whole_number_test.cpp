/*
 * Checks ParseWholeNumber on a table of strings: spaces, tabs and one sign are accepted, and the
 * int limits parse exactly. Empty or sign-only text, letters or blanks inside the number, and
 * values one past either limit give nullopt.
 */
#include "core/settings/whole_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace nuv {
namespace {

TEST(WholeNumberTest, AcceptsOnlyASignedRunOfDigitsWithinRange) {
  const struct {
    std::string_view text;
    std::optional<int> value;
  } cases[] = {
      {"512", 512},
      {"\t 64  ", 64},
      {"-5", -5},
      {"+0", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"a12", std::nullopt},
      {"1 2", std::nullopt},
      {"- 1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"100000000000000000000", std::nullopt},
  };
  // The text is quoted in the failure message so that an empty or blank case can be told apart in
  // the output.
  for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace nuv
