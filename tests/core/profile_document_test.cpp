/*
 * Tests ProfileDocument, which parses profile text held as GBK bytes or as UTF-16LE with a
 * byte-order mark, answers reads, applies writes and returns bytes. Get trims blanks, folds only
 * ASCII letter case and lets the first matching section and key win. It strips one pair of like
 * quotes and cuts to buffer minus one bytes without splitting a GBK character. Set and Apply
 * change only the lines a write needs, and CheckWrite refuses names or values that would break the
 * line structure. Untouched bytes serialize as they came, and the key lines a first read keeps
 * must still see later writes.
 */
#include "core/settings/profile_document.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_files.h"

namespace nuv {
namespace {

// GBK bytes of the characters used below.
const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文
const std::string kXin = "\xD0\xC2";    // 新
// Two characters whose second byte is an ASCII character: ']' and 'a'.
const std::string kTrailBracket = "\x81\x5D";
// kTrailUpperA differs from this only in the letter case of that second byte, and reads must treat
// the two as different names.
const std::string kTrailLowerA = "\x81\x61";
const std::string kTrailUpperA = "\x81\x41";

// Builds long inputs from copies of a piece: for example, Repeat("ab", 3) gives "ababab".
std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Records a failure when the bytes are no profile, then returns an empty document so the remaining
// checks still run.
ProfileDocument Parsed(std::string_view bytes) {
  auto doc = ProfileDocument::Parse(bytes);
  EXPECT_TRUE(doc.has_value()) << "file does not parse";
  return doc.value_or(ProfileDocument());
}

// One read: Get(section, key, default_value, buffer) on the parsed file must return expected. Most
// cases keep the default "DEF" and the buffer of 100.
struct ReadCase {
  const char* name;
  std::string file;
  std::string section, key;
  std::string expected;
  std::string default_value = "DEF";
  // Counts room for a terminator, so a value is cut to buffer - 1 bytes. For example, 150 bytes in
  // a buffer of 100 give 99, and a buffer of 1 gives nothing.
  std::size_t buffer = 100;
};

TEST(ProfileDocumentTest, ReadsAsThePlatformDoes) {
  // In the GBK cut cases each character takes two bytes and 99 are free. "a" plus 49 characters
  // fills all 99, while 49 characters alone fill 98 and a 50th would need 100. In the UTF-16LE
  // cut, a buffer of 4 leaves 3 bytes, room for one character. UTF-16LE text reads back as GBK,
  // and the emoji case shows one '?' per UTF-16 unit GBK lacks.
  const ReadCase cases[] = {
      {"CR LF lines", "[s]\r\nk=v\r\n", "s", "k", "v"},
      {"LF lines", "[s]\nk=v\n", "s", "k", "v"},
      {"bare CR lines", "[s]\rk=v\rj=w\r", "s", "j", "w"},
      {"runs of CR and LF, no final line end", "[s]\r\r\n\n\rk=v", "s", "k", "v"},
      {"blanks trimmed around lines, names and values", " \t[ s ]\x0B\r\n \x1A k \t=\t v \x0C\r\n", "s", "k", "v"},
      {"lookup names are trimmed too", "[s]\r\nk=v\r\n", " s\t", " k ", "v"},
      {"section header without ']'", "[s\r\nk=v\r\n", "s", "k", "v"},
      {"text after ']' is ignored", "[s] junk ] more\r\nk=v\r\n", "s", "k", "v"},
      {"keys before the first section are never found", "k=v\r\n[s]\r\n", "", "k", "DEF"},
      {"...nor in the first section", "k=v\r\n[s]\r\n", "s", "k", "DEF"},
      {"a comment is no key", "[s]\r\n;k=v\r\n", "s", ";k", "DEF"},
      {"a line without '=' has no value", "[s]\r\nk\r\n", "s", "k", "DEF"},
      {"a valueless first line hides a later value", "[s]\r\nk\r\nk=v\r\n", "s", "k", "DEF"},
      {"'k=' is empty, not missing", "[s]\r\nk=\r\n", "s", "k", ""},
      {"missing key", "[s]\r\nk=v\r\n", "s", "x", "DEF"},
      {"missing section", "[s]\r\nk=v\r\n", "t", "k", "DEF"},
      {"trailing spaces of the default are dropped", "", "s", "k", "d", "d  "},
      {"value keeps its inner '='", "[s]\r\nk==v=\r\n", "s", "k", "=v="},
      {"names ignore ASCII letter case", "[SeC]\r\nKeY=v\r\n", "sEc", "kEy", "v"},
      {"a key written with a trailing blank is found again", "[s]\r\nm_account =1\r\n", "s", "m_account ", "1"},
      {"the first duplicate key wins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
      {"the first matching section wins", "[s]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n", "s", "j", "DEF"},
      {"double quotes are stripped", "[s]\r\nk=\"a b\"\r\n", "s", "k", "a b"},
      {"single quotes are stripped", "[s]\r\nk='a b'\r\n", "s", "k", "a b"},
      {"quotes after trimming, blanks inside kept", "[s]\r\nk= \" a \" \r\n", "s", "k", " a "},
      {"unlike quotes stay", "[s]\r\nk=\"ab'\r\n", "s", "k", "\"ab'"},
      {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "\""},
      {"two quotes make an empty value", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
      {"150 bytes in a 100 buffer", "[s]\r\nk=" + std::string(150, 'x') + "\r\n", "s", "k", std::string(99, 'x')},
      {"buffer of one", "[s]\r\nk=v\r\n", "s", "k", "", "DEF", 1},
      {"the default is cut too", "", "s", "k", "ab", "abc", 3},
      {"GBK cut between characters", "[s]\r\nk=a" + Repeat(kZhong, 80) + "\r\n", "s", "k", "a" + Repeat(kZhong, 49)},
      {"GBK cut never inside a character", "[s]\r\nk=" + Repeat(kZhong, 80) + "\r\n", "s", "k", Repeat(kZhong, 49)},
      {"GBK names and values", "[" + kZhong + "]\r\n" + kWen + "=" + kXin + "\r\n", kZhong, kWen, kXin},
      {"']' as second byte does not end a section name", "[" + kTrailBracket + "x]\r\nk=v\r\n", kTrailBracket + "x",
       "k", "v"},
      {"a second byte is no letter to fold", "[s]\r\n" + kTrailLowerA + "=v\r\n", "s", kTrailUpperA, "DEF"},
      {"long names ignore letter case in every byte", "[Strategy Configrations]\r\nSerial_Number_Of_Pages=v\r\n",
       "STRATEGY configRATIONS", "serial_number_of_PAGES", "v"},
      {"...every letter of them", "[s]\r\nthe_quick_brown_fox_jumps_over_a_lazy_dog=v\r\n", "S",
       "THE_QUICK_BROWN_FOX_JUMPS_OVER_A_LAZY_DOG", "v"},
      {"long names: a second byte is no letter to fold, wherever the character starts",
       "[abcdefgh" + kTrailLowerA + "]\r\nabcdefg" + kTrailLowerA + "x=v\r\n", "ABCDEFGH" + kTrailUpperA,
       "ABCDEFG" + kTrailLowerA + "X", "DEF"},
      {"...and its first byte no reason to miss the name", "[abcdefgh" + kTrailLowerA + "]\r\nabcdefg" + kTrailLowerA +
       "x=v\r\n", "ABCDEFGH" + kTrailLowerA, "ABCDEFG" + kTrailLowerA + "X", "v"},
      {"UTF-16LE values come back as GBK",
       test::Utf16File(u"[s]\r\nk=\u4E2D\u6587\r\n"), "s", "k", kZhong + kWen},
      {"UTF-16LE names in GBK, letter case after a CJK character",
       test::Utf16File(u"[\u4E2Da]\r\nK=\"v\"\r\n"), kZhong + "A", "k", "v"},
      {"UTF-16LE GBK cut", test::Utf16File(u"[s]\r\nk=\u4E2D\u6587\r\n"), "s", "k", kZhong, "DEF", 4},
      {"UTF-16LE characters GBK lacks read as '?'",
       test::Utf16File(u"[s]\r\nk=\u00E9\U0001F600x\r\n"), "s", "k", "\xA8\xA6??x"},
      {"UTF-16LE bare CR lines", test::Utf16File(u"[s]\rk=v\r"), "s", "k", "v"},
      {"a stored NUL ends the value", std::string("[s]\r\nk=ab\0cd\r\n", 14), "s", "k", "ab"},
      {"...after the quotes are dropped", std::string("[s]\r\nk=\"a\0b\"\r\n", 14), "s", "k", "a"},
      {"...and may leave it empty", std::string("[s]\r\nk=\0v\r\n", 11), "s", "k", ""},
      {"a line that begins with '=' holds the empty name", "[s]\r\n \t=v\r\n", "s", "", "v"},
      {"a key far into a long section, behind lines of every end",
       "[s]\r\n" + Repeat("a=1\r\nb=2\nc=3\r\r\n ;d\r\x0B\r", 80) + "\x0B K=v\r\n[t]\r\nj=w\r\n", "s", "k", "v"},
      {"a long section: letter case folded behind blanks",
       "[s]\r\n" + Repeat(";pad pad pad\r\n", 100) + " \tkEY =v\r\n=e\r\n", "s", "Key", "v"},
      {"a long section: the empty name", "[s]\r\n" + Repeat("k=1\r\n", 300) + " =e\r\n", "s", "", "e"},
      {"a long section: a name that only begins alike", "[s]\r\n" + Repeat("key2=1\r\n", 200), "s", "key", "DEF"},
      {"the first of many alike, case folded", "[s]\r\n" + Repeat("kEy=2\r\nKEY=3\r\n", 50), "s", "key", "2"},
      {"a section too long to keep its key lines", "[s]\r\n" + Repeat("pad=1\r\n", 10000) + "K=v\r\nk=w\r\n", "s", "k", "v"},
  };
  // Each file is parsed afresh, so key lines kept for one case cannot serve another.
  for (const ReadCase& c : cases) {
    ProfileDocument doc = Parsed(c.file);
    // The first read of a section keeps its key lines; later reads use them.
    for (int read = 1; read <= 2; ++read) {
      EXPECT_EQ(doc.Get(c.section, c.key, c.default_value, c.buffer), c.expected) << c.name << ", read " << read;
    }
  }
}

// Key lines kept by the first reads of "s" must follow later writes: a replaced value, keys
// appended to the section, and case-folded names.
TEST(ProfileDocumentTest, ReadsOfASectionReadBeforeSeeItsWrites) {
  ProfileDocument doc = Parsed("[s]\r\na=1\r\nb=2\r\nA=shadowed\r\n[t]\r\nc=3\r\n");
  EXPECT_EQ(doc.Get("s", "a", "", 100), "1");
  EXPECT_EQ(doc.Get("s", "b", "", 100), "2");
  // Replaces the first line whose name folds to "a", keeping the spelling "a". The later
  // "A=shadowed" stays untouched and hidden.
  ASSERT_TRUE(doc.Set("S", "A", "one"));
  // New keys go after the section's last entry line, ahead of "[t]", as the serialized text below
  // shows.
  ASSERT_TRUE(doc.Set("s", "new", "x"));
  ASSERT_TRUE(doc.Set("s", "newer", "y"));
  const std::pair<const char*, const char*> reads[] = {
      {"a", "one"}, {"B", "2"}, {"NEW", "x"}, {"newer", "y"}, {"missing", "DEF"}};
  // Two rounds, so reads served from the kept key lines agree with the first ones.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [key, value] : reads) EXPECT_EQ(doc.Get("s", key, "DEF", 100), value) << key;
  }
  EXPECT_EQ(doc.Serialize(), "[s]\r\na=one\r\nb=2\r\nA=shadowed\r\nnew=x\r\nnewer=y\r\n[t]\r\nc=3\r\n");
}

// Writes are applied in order to before, and after is the whole expected file.
struct WriteCase {
  const char* name;
  std::string before;
  std::vector<std::vector<std::string>> writes;  // section, key, value
  std::string after;
};

// A replaced line keeps everything before '=' and loses the value's blanks, so "  Key = old  "
// becomes "  Key =new". Added lines end in CR LF whatever the file uses. A value equal after
// trimming leaves the file unchanged.
TEST(ProfileDocumentTest, WritesChangeOnlyTheLinesTheyMust) {
  const WriteCase cases[] = {
      {"replacing keeps the name's spelling and every other byte",
       "; head\n[S]\n  Key = old  \n\n[t]\rx=1", {{"s", "key", "new"}}, "; head\n[S]\n  Key =new\n\n[t]\rx=1"},
      {"equal value: nothing changes", "[s]\r\nk = v \r\n", {{"s", "k", "v"}}, "[s]\r\nk = v \r\n"},
      {"equal up to the blanks a read drops", "[s]\r\nk=v\r\n", {{"s", "k", " v "}}, "[s]\r\nk=v\r\n"},
      {"new key after the section's last entry line, before blank lines",
       "[s]\na=1\n\n[t]\nb=2\n", {{"s", "n", "1"}}, "[s]\na=1\nn=1\r\n\n[t]\nb=2\n"},
      {"new key after a comment ending the section",
       "[s]\r\na=1\r\n; note\r\n\r\n[t]\r\n", {{"s", "n", "1"}}, "[s]\r\na=1\r\n; note\r\nn=1\r\n\r\n[t]\r\n"},
      {"new key in an empty last section without a line end", "[s]", {{"s", "n", "1"}}, "[s]\r\nn=1\r\n"},
      {"new section at the end, no blank line", "[s]\r\na=1\r\n", {{"t", "n", "1"}},
       "[s]\r\na=1\r\n[t]\r\nn=1\r\n"},
      {"new section after a last line without a line end", "[s]\na=1", {{"t", "n", "1"}},
       "[s]\na=1\r\n[t]\r\nn=1\r\n"},
      {"new file", "", {{"s", "k", "v"}, {"s", "j", "w"}}, "[s]\r\nk=v\r\nj=w\r\n"},
      {"names are written as given", "", {{"proppage5", "m_account ", "1"}}, "[proppage5]\r\nm_account =1\r\n"},
      {"a key written with a trailing blank replaces its own line", "[s]\r\nm_account =1\r\n",
       {{"s", "m_account ", "2"}}, "[s]\r\nm_account =2\r\n"},
      {"a line without '=' gets the value", "[s]\r\nk\r\n", {{"s", "k", "v"}}, "[s]\r\nk=v\r\n"},
      {"only the first duplicate is replaced", "[s]\r\nk=1\r\nk=2\r\n", {{"s", "k", "9"}}, "[s]\r\nk=9\r\nk=2\r\n"},
      {"a new key goes to the first of duplicate sections", "[s]\r\na=1\r\n[s]\r\nb=2\r\n", {{"s", "b", "3"}},
       "[s]\r\na=1\r\nb=3\r\n[s]\r\nb=2\r\n"},
      {"a key before the first section is not that key", "k=1\r\n[s]\r\n", {{"s", "k", "2"}},
       "k=1\r\n[s]\r\nk=2\r\n"},
      {"a comment is not replaced", "[s]\r\n;k=1\r\n", {{"s", "k", "2"}}, "[s]\r\n;k=1\r\nk=2\r\n"},
      {"section found through text after ']'", "[s] old\r\nk=1\r\n", {{"s", "k", "2"}}, "[s] old\r\nk=2\r\n"},
      {"GBK section with ']' as second byte", "[" + kTrailBracket + "]\r\nk=1\r\n", {{kTrailBracket, "k", "2"}},
       "[" + kTrailBracket + "]\r\nk=2\r\n"},
      {"writes apply in order", "", {{"s", "k", "1"}, {"s", "k", "2"}}, "[s]\r\nk=2\r\n"},
      {"sections stay found after lines are added before them", "[a]\r\nx=1\r\n[b]\r\ny=1\r\n",
       {{"a", "n", "1"}, {"b", "y", "2"}, {"b", "m", "3"}, {"c", "z", "4"}, {"a", "o", "5"}, {"c", "w", "6"},
        {"b", "y", "7"}},
       "[a]\r\nx=1\r\nn=1\r\no=5\r\n[b]\r\ny=7\r\nm=3\r\n[c]\r\nz=4\r\nw=6\r\n"},
      {"a section is found again by any spelling of its name, also one the writes added",
       "[Abc]\r\nx=1\r\n", {{"ABC", "x", "2"}, {"abc", "y", "3"}, {"New", "z", "4"}, {"NEW", "z", "5"}, {"aBC", "w", "6"}},
       "[Abc]\r\nx=2\r\ny=3\r\nw=6\r\n[New]\r\nz=5\r\n"},
      {"UTF-16LE stays UTF-16LE", test::Utf16File(u"[s]\r\nk=1\r\n"), {{"s", "k", kXin}, {"t", "a", "b"}},
       test::Utf16File(u"[s]\r\nk=\u65B0\r\n[t]\r\na=b\r\n")},
      {"UTF-16LE text GBK lacks survives an edit elsewhere", test::Utf16File(u"[s]\n\u00E9=\U0001F600\nk=1\n"),
       {{"s", "k", "2"}}, test::Utf16File(u"[s]\n\u00E9=\U0001F600\nk=2\n")},
      {"a long section: its first key replaced, a new one after its last entry line",
       "[s]\r\n" + Repeat("a=1\r\nb=2\nc=3\r\r\n ;d\r", 40) + "\r\n[t]\r\n",
       {{"s", "C", "9"}, {"s", "n", "1"}, {"t", "c", "2"}},
       "[s]\r\na=1\r\nb=2\nc=9\r\r\n ;d\r" + Repeat("a=1\r\nb=2\nc=3\r\r\n ;d\r", 39) +
           "n=1\r\n\r\n[t]\r\nc=2\r\n"},
  };
  for (const WriteCase& c : cases) {
    ProfileDocument doc = Parsed(c.before);
    bool changed = false;
    std::vector<ProfileDocument::Write> batch;
    for (const auto& w : c.writes) {
      // CheckWrite gives no reason for any write in these cases, so each one is valid.
      ASSERT_FALSE(ProfileDocument::CheckWrite(w[0], w[1], w[2])) << c.name;
      // Set reports whether the bytes changed, so the combined flag must match whether before and
      // after differ.
      changed |= doc.Set(w[0], w[1], w[2]);
      batch.push_back({w[0], w[1], w[2]});
    }
    EXPECT_EQ(doc.Serialize(), c.after) << c.name;
    EXPECT_EQ(changed, c.before != c.after) << c.name;
    // The same writes as one batch, and the file written from its pieces.
    ProfileDocument batched = Parsed(c.before);
    // Apply on the whole batch must report a change exactly when the separate Set calls did.
    EXPECT_EQ(batched.Apply(batch), changed) << c.name;
    std::string pieces;
    // The pieces must join to the same bytes as Serialize.
    for (std::string_view piece : batched.Pieces()) pieces += piece;
    EXPECT_EQ(pieces, c.after) << c.name;
    // What was written reads back as written.
    const auto& last = c.writes.back();
    // Reads drop surrounding blanks, so a written " v " is expected back as "v". The buffer of
    // 1000 keeps any cut out of the check.
    std::string_view expected = last[2];
    while (!expected.empty() && expected.front() == ' ') expected.remove_prefix(1);
    while (!expected.empty() && expected.back() == ' ') expected.remove_suffix(1);
    EXPECT_EQ(doc.Get(last[0], last[1], "DEF", 1000), expected) << c.name;
  }
}

// Parsing and serializing with no writes must return every byte unchanged. That includes bare CRs,
// control bytes, a last line without an end, bytes that are no GBK text, and UTF-16LE text.
TEST(ProfileDocumentTest, UntouchedFilesSerializeByteForByte) {
  const std::string files[] = {
      "",
      "no section\r\n\r\n\r\n",
      "[a]\r\r\n\n\rk = v \x1A\r\n;c\n[b\n",
      "[s]\r\nk=" + Repeat(kZhong, 3) + "\xFF\x80",  // bytes that are no GBK text pass as they are
      test::Utf16File(u"[s]\r\nk=\u4E2D\rx\n"),
  };
  for (const std::string& file : files) EXPECT_EQ(Parsed(file).Serialize(), file);
}

// Text opening with a UTF-16LE byte-order mark must be whole. An odd byte count or a lone
// surrogate makes Parse return nothing.
TEST(ProfileDocumentTest, BrokenUtf16IsNoProfile) {
  EXPECT_FALSE(ProfileDocument::Parse(std::string("\xFF\xFE[\0s\0]", 7)).has_value()) << "odd length";
  EXPECT_FALSE(ProfileDocument::Parse(std::string("\xFF\xFE\x00\xDC", 4)).has_value()) << "lone surrogate";
}

struct RefusalCase {
  const char* name;
  std::string section, key, value;
};

// CheckWrite returns a reason for a refused write and nothing for an accepted one. Refused cases
// are CR, LF or NUL anywhere, '=' in a key, or a key opening with ';' or '[' after blanks. Also
// refused are a blank-only key, ']' in a section, an empty section, and a GBK lead byte without a
// valid second byte.
TEST(ProfileDocumentTest, RefusesWritesThatWouldBreakTheStructure) {
  const RefusalCase refused[] = {
      {"CR in a value", "s", "k", "a\rb=1"},
      {"LF in a value", "s", "k", "a\n[t]"},
      {"NUL in a value", "s", "k", std::string("a\0b", 3)},
      {"LF in a key", "s", "k\nj", "1"},
      {"NUL in a key", "s", std::string("k\0", 2), "1"},
      {"'=' in a key", "s", "a=b", "1"},
      {"';' opening a key", "s", ";k", "1"},
      {"';' opening a key after blanks", "s", "  ;k", "1"},
      {"'[' opening a key", "s", "[k", "1"},
      {"empty key", "s", " ", "1"},
      {"']' in a section", "a]b", "k", "1"},
      {"CR in a section", "a\rb", "k", "1"},
      {"empty section", "", "k", "1"},
      {"a section ending in a lone GBK lead byte", "s\x81", "k", "1"},
      {"a key ending in a lone GBK lead byte", "s", "k\xD6", "1"},
      {"a GBK lead byte followed by a blank", "\xD6 s", "k", "1"},
  };
  for (const RefusalCase& c : refused) {
    auto why = ProfileDocument::CheckWrite(c.section, c.key, c.value);
    // A refusal must carry a reason, not an empty string.
    ASSERT_TRUE(why.has_value()) << c.name;
    EXPECT_FALSE(why->empty()) << c.name;
  }
  // Structure characters are allowed where a read cannot take them as structure. These are '=' and
  // ';' inside a value, ';', '[' and ']' inside a key, and ']' as a GBK second byte.
  const RefusalCase allowed[] = {
      {"'=' and ';' inside a value", "s", "k", "a=b;c"},
      {"';' inside a key", "s", "k;j", "1"},
      {"']' as the second byte of a GBK section", kTrailBracket, "k", "1"},
      {"'[' and ']' in a key", "s", "a[1]", "1"},
      {"trailing blank key", "proppage5", "m_account ", ""},
      {"GBK names", kZhong + kWen, kXin + "a", "1"},
  };
  for (const RefusalCase& c : allowed) {
    EXPECT_FALSE(ProfileDocument::CheckWrite(c.section, c.key, c.value)) << c.name;
  }
}

}  // namespace
}  // namespace nuv
