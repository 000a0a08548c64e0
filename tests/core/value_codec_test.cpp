#include "core/settings/value_codec.h"

#include <gtest/gtest.h>

#include <climits>

namespace nuv {
namespace {

TEST(ValueCodecTest, LeadingNumberIsTheRunTimesConversion) {
  const struct {
    std::string_view text;
    int value;
  } cases[] = {
      {"12", 12},
      {" 2", 2},
      {"\t\n\v\f\r 7", 7},
      {"+5", 5},
      {"-5", -5},
      {"  -0012abc", -12},
      {"3.9", 3},
      {"1 2", 1},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-1", 0},
      {"- 1", 0},
      {"\x1A" "1", 0},  // not a blank for the run-time
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", INT_MAX},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999999", INT_MAX},
      {"-99999999999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValueCodecTest, DecodesEachEncoding) {
  const struct {
    Encoding encoding;
    std::string_view stored;
    int empty_value;
    int value;
  } cases[] = {
      {Encoding::kCheck, "", 0, 0},
      {Encoding::kCheck, "", 1, 1},  // a page may name another empty value
      {Encoding::kCheck, " 2", 0, 2},
      {Encoding::kCheck, "yes", 1, 0},  // letters are no empty text
      {Encoding::kRadio1, "", -1, -1},
      {Encoding::kRadio1, "0", -1, -1},
      {Encoding::kRadio1, "1", -1, 0},
      {Encoding::kRadio1, " 2", -1, 1},
      {Encoding::kRadio1, "ab", -1, -1},
      {Encoding::kRadio1, "-2147483648", -1, INT_MIN},  // saturates instead of wrapping
      {Encoding::kIndex, "", 3, 3},
      {Encoding::kIndex, "2", -1, 2},
      {Encoding::kIndex, "-1", 0, -1},
      {Encoding::kNumber, "", 0, 0},
      {Encoding::kNumber, "1080 s", 0, 1080},
      {Encoding::kNumber, "4294967296", 0, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeNumber(c.encoding, c.stored, c.empty_value), c.value)
        << static_cast<int>(c.encoding) << " \"" << c.stored << '"';
  }
}

TEST(ValueCodecTest, EncodesEachEncoding) {
  EXPECT_EQ(EncodeNumber(Encoding::kCheck, 1), "1");
  EXPECT_EQ(EncodeNumber(Encoding::kRadio1, 0), "1");
  EXPECT_EQ(EncodeNumber(Encoding::kRadio1, -1), "0");
  EXPECT_EQ(EncodeNumber(Encoding::kIndex, -1), "-1");
  EXPECT_EQ(EncodeNumber(Encoding::kNumber, INT_MIN), "-2147483648");
  for (Encoding e : {Encoding::kCheck, Encoding::kRadio1, Encoding::kIndex, Encoding::kNumber}) {
    for (int v : {-1, 0, 1, 7, 65535}) EXPECT_EQ(DecodeNumber(e, EncodeNumber(e, v), 42), v);
  }
}

}  // namespace
}  // namespace nuv
