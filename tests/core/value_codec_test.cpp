/*
 * Checks the number rules for settings values and the GBK helpers. LeadingNumber reads a C-style
 * leading integer and clamps it to the int range. DecodeNumber and EncodeNumber turn stored text
 * into a page value and back for each Encoding. The gbk functions convert between GBK, UTF-8 and
 * UTF-16LE and scan GBK text without splitting a two-byte character.
 */
#include "core/settings/value_codec.h"

#include "core/settings/gbk.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace nuv {
namespace {

// Blanks are only the six C whitespace bytes, and the sign must touch the digits ("+-1" and "- 1"
// give 0). Reading stops at the first non-digit, no digits gives 0, and a value past the int range
// is clamped to INT_MAX or INT_MIN rather than wrapped.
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

// kCheck and kIndex give empty_value only for the empty text, otherwise the leading number ("yes"
// gives 0). kRadio1 stores a 1-based position with 0 for none: the index is the number minus one,
// 0 or no number gives -1, and INT_MIN stays INT_MIN instead of wrapping.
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
  // kRadio1 writes the position, the index plus one, so none (-1) becomes "0".
  EXPECT_EQ(EncodeNumber(Encoding::kRadio1, 0), "1");
  EXPECT_EQ(EncodeNumber(Encoding::kRadio1, -1), "0");
  EXPECT_EQ(EncodeNumber(Encoding::kIndex, -1), "-1");
  EXPECT_EQ(EncodeNumber(Encoding::kNumber, INT_MIN), "-2147483648");
  // Decoding with empty_value 42 shows that no encoding writes an empty text for these values; an
  // empty text would give 42 back.
  for (Encoding e : {Encoding::kCheck, Encoding::kRadio1, Encoding::kIndex, Encoding::kNumber}) {
    for (int v : {-1, 0, 1, 7, 65535}) EXPECT_EQ(DecodeNumber(e, EncodeNumber(e, v), 42), v);
  }
}

// Conversions run one after another in a process; a refused one must not
// leave anything behind for the next.
TEST(ValueCodecTest, ConversionsStartAfreshAfterARefusal) {
  // Each refusal is followed by a conversion of the same kind that must succeed, and the last step
  // checks that an empty input gives an empty output rather than a refusal.
  enum Kind { kToUtf8, kFromUtf8, kUtf16ToUtf8, kUtf8ToUtf16 };
  const struct {
    Kind kind;
    std::string_view in;
    std::optional<std::string> out;
  } steps[] = {
      {kToUtf8, "\xD6\xD0\xCE\xC4", "\u4E2D\u6587"},
      {kToUtf8, "ab\xD6", std::nullopt},  // a lead byte with nothing after it
      {kToUtf8, "\xD6\xD0", "\u4E2D"},
      {kFromUtf8, "\xF0\x9F\x98\x80", std::nullopt},  // no GBK character
      {kFromUtf8, "\u6587x", "\xCE\xC4x"},
      {kFromUtf8, "\xE4\xB8", std::nullopt},  // cut UTF-8
      {kFromUtf8, "a", "a"},
      {kUtf16ToUtf8, std::string_view("\x2D\x4E\x00", 3), std::nullopt},  // odd byte count
      {kUtf16ToUtf8, std::string_view("\x2D\x4E\x61\x00", 4), "\u4E2Da"},
      {kUtf8ToUtf16, "\xFF", std::nullopt},
      {kUtf8ToUtf16, "\u4E2D", std::string("\x2D\x4E", 2)},
      {kToUtf8, "", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::PrintToString(std::string(step.in)));
    std::optional<std::string> out;
    switch (step.kind) {
      case kToUtf8: out = gbk::ToUtf8(step.in); break;
      case kFromUtf8: out = gbk::FromUtf8(step.in); break;
      case kUtf16ToUtf8: out = gbk::Utf16LeToUtf8(step.in); break;
      case kUtf8ToUtf16: out = gbk::Utf8ToUtf16Le(step.in); break;
    }
    EXPECT_EQ(out, step.out);
  }
}

// The reads of names and section headers rest on these: an ASCII byte after
// a lead byte is part of that character, never a "]" or a letter of its own.
TEST(ValueCodecTest, AsciiBytesCountOnlyWhereTheyAreCharacters) {
  // FindAscii treats a lead byte as taking the next byte with it. In "\x81]x]" the first ']' is a
  // trail byte, so the answer is 3, and a lead byte at the very end forms no character, so nothing
  // is found.
  constexpr std::size_t kNone = std::string_view::npos;
  const struct {
    std::string_view text;
    std::size_t bracket;
  } finds[] = {
      {"ab]c", 2},
      {"\x81]x]", 3},
      {"\x81\x81]", 2},
      {"a\xFE]]", 3},
      {"\x81", kNone},
      {"x\x81", kNone},
      {"", kNone},
  };
  for (const auto& c : finds) EXPECT_EQ(gbk::FindAscii(c.text, ']'), c.bracket) << c.text;

  // EqualsIgnoreCase folds only ASCII letters that stand as characters of their own. A letter
  // right after a lead byte is compared exactly, while the letter after it folds again. '[' and
  // '{' differ by the same bit as a case pair, but they are not letters, so they stay unequal.
  const struct {
    std::string_view a, b;
    bool equal;
  } folds[] = {
      {"Key", "kEY", true},
      {"\x81" "a", "\x81" "A", false},
      {"\x81" "ab", "\x81" "aB", true},
      {"a\x81", "A\x81", true},
      {"ab", "abc", false},
      {"a[", "A{", false},
  };
  for (const auto& c : folds) {
    EXPECT_EQ(gbk::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    // Each pair is also compared reversed, so the result must not depend on which side is scanned.
    EXPECT_EQ(gbk::EqualsIgnoreCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace nuv
