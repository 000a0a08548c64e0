#pragma once
// The table of cases on which the engine and the platform's own profile
// functions (GetPrivateProfileStringA, WritePrivateProfileStringA, ANSI code
// page 936) must agree; shared by the test that drives them under Wine from
// Linux and by the one that calls them in-process in the Windows build.
//
// For every case:
//  - the case file is read by the engine and by the platform, and both must
//    give the expected value;
//  - the engine applies the case's writes to a copy, and the platform must
//    read back every written value and agree with the engine on every key;
//  - the platform applies the same writes to another copy, and the engine
//    must read that file as the platform does.
// Kept out of the table because Wine is not Windows there:
//  - "[a]b]": Windows ends a section name at the first "]", Wine at the last.
//  - ";k=1": Windows never finds a comment line; Wine finds it as key ";k".
//  - Keys before the first section: Windows never finds them; Wine finds them
//    under the empty section name.
//  - A file starting with the UTF-8 mark: Wine decodes it as UTF-8; Windows
//    reads its bytes in the ANSI code page.
//  - A quoted value exactly as long as the buffer: Wine drops one character
//    more than the buffer needs.
//  - Values written with leading blanks: Wine drops them when writing.
// One difference stays in the table, spelled out by `wine_unwritten_byte`:
// when the buffer ends inside a double-byte character, Wine copies the whole
// characters that fit but reports one byte more and leaves that byte
// unwritten; Windows ends the text at the last whole character.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/test_files.h"

namespace nuv::interop {

constexpr char kDefault[] = "DEF";
constexpr std::size_t kWriteBackBuffer = 1000;

struct Read {
  std::string section, key;
  std::string expected;
  std::size_t buffer = 100;
  std::string default_value = kDefault;
  bool wine_unwritten_byte = false;
};

struct Write {
  std::string section, key, value;
};

struct InteropCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: there is no file
  std::vector<Read> reads;
  std::vector<Write> writes;
};

inline std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

inline const std::string kZhong = "\xD6\xD0";  // 中
inline const std::string kWen = "\xCE\xC4";    // 文
inline const std::string kXin = "\xD0\xC2";    // 新
inline const std::string kTrailBracket = "\x81\x5D";  // a character whose second byte is ']'

inline const std::vector<InteropCase>& Cases() {
  static const std::vector<InteropCase> cases = {
      {"CR LF file", "[s]\r\nk=v\r\nj = w \r\n\r\n[t]\r\nx=1\r\n",
       {{"s", "k", "v"}, {"s", "j", "w"}, {"t", "x", "1"}},
       {{"s", "k", "new"}, {"s", "n", "1"}, {"t", "y", "2"}}},
      {"LF file", "[s]\nk=v\nj = w \n\n[t]\nx=1\n",
       {{"s", "k", "v"}, {"s", "j", "w"}, {"t", "x", "1"}},
       {{"s", "k", "new"}, {"s", "n", "1"}, {"t", "y", "2"}}},
      {"CR-only file", "[s]\rk=v\r[t]\rx=1\r",
       {{"s", "k", "v"}, {"t", "x", "1"}},
       {{"s", "n", "1"}, {"t", "x", "2"}}},
      {"runs of CR and LF, no final line end", "[s]\r\r\n\n\rk=v\n\r[t]\r\n\r\nx=1",
       {{"s", "k", "v"}, {"t", "x", "1"}},
       {{"t", "y", "2"}, {"s", "k", "3"}}},
      {"blanks around lines, names and values", " \t[ s ]\x0B\r\n \x1A k \t=\t v \x0C\r\n",
       {{"s", "k", "v"}, {" s ", "\tk", "v"}},
       {{"s", "k", "w"}}},
      {"trailing-blank keys", "[proppage5]\r\nm_account =1\r\nm_port  = 2\r\n",
       {{"proppage5", "m_account ", "1"}, {"proppage5", "m_account", "1"}, {"proppage5", "m_port ", "2"}},
       {{"proppage5", "m_account ", "7"}, {"proppage5", "m_new ", "8"}}},
      {"letter case", "[SeC]\r\nKeY=v\r\n",
       {{"sec", "KEY", "v"}, {"SEC", "key", "v"}},
       {{"sEC", "kEY", "w"}, {"SEC", "Other", "x"}}},
      {"quotes", "[s]\r\nd=\"a b\"\r\ns='a b'\r\nm=\"a'\r\no=\"\r\ne=\"\"\r\ni= \" a \" \r\n",
       {{"s", "d", "a b"}, {"s", "s", "a b"}, {"s", "m", "\"a'"}, {"s", "o", "\""}, {"s", "e", ""}, {"s", "i", " a "}},
       {{"s", "q", "say \"hi\""}}},
      {"duplicate keys and sections", "[s]\r\nk=1\r\nK=2\r\n[t]\r\n[S]\r\nk=3\r\nj=4\r\n",
       {{"s", "k", "1"}, {"s", "j", kDefault}},
       {{"s", "k", "9"}, {"s", "j", "5"}}},
      {"comments", "; head\r\n[s]\r\n;k=1\r\n  ; indented\r\nk2=2\r\n;end\r\n\r\n[t]\r\n",
       {{"s", "k", kDefault}, {"s", "k2", "2"}},
       {{"s", "k", "3"}}},
      {"lines without '='", "[s]\r\nflag\r\nk=1\r\nlone\r\nlone=2\r\n",
       {{"s", "flag", kDefault}, {"s", "k", "1"}, {"s", "lone", kDefault}},
       {{"s", "flag", "on"}, {"s", "lone", "3"}}},
      {"empty and missing values", "[s]\r\nk=\r\nj= \r\n",
       {{"s", "k", ""}, {"s", "j", ""}, {"s", "x", kDefault}, {"x", "k", kDefault},
        {"s", "x", "d", 100, "d  "}},
       {{"s", "x", "1"}}},
      {"150-byte value with a 100 buffer", "[s]\r\nk=" + std::string(150, 'x') + "\r\n",
       {{"s", "k", std::string(99, 'x')}, {"s", "k", "xx", 3}},
       {{"s", "long", std::string(150, 'y')}}},
      {"GBK names and values", "[" + kZhong + "]\r\n" + kWen + "=" + kXin + "\r\n" + "k=a" + Repeat(kZhong, 80) +
           "\r\nj=" + Repeat(kZhong, 80) + "\r\n",
       {{kZhong, kWen, kXin},
        {kZhong, "k", "a" + Repeat(kZhong, 49)},
        {kZhong, "k", "a" + kZhong, 4},
        {kZhong, "j", Repeat(kZhong, 49), 100, kDefault, true},
        {kZhong, "j", kZhong, 4, kDefault, true}},
       {{kZhong, kWen, kZhong + kWen}, {kXin, kXin, "a" + kWen + "b"}}},
      {"GBK section name with ']' as second byte", "[" + kTrailBracket + "x]\r\nk=1\r\n",
       {{kTrailBracket + "x", "k", "1"}},
       {{kTrailBracket + "x", "k", "2"}, {kTrailBracket, "k", "3"}}},
      {"new key after a comment", "[s]\na=1\n; last\n[t]\nb=2",
       {{"s", "a", "1"}, {"t", "b", "2"}},
       {{"s", "n", "1"}, {"t", "n", "2"}}},
      {"new section in an existing file", "[s]\r\na=1",
       {{"s", "a", "1"}},
       {{"t", "n", "1"}, {"STRATEGY CONFIGRATIONS", "SERIAL NMBER", "15"}}},
      {"no file", std::nullopt,
       {{"s", "k", kDefault}},
       {{"s", "k", "1"}, {"t", "m_account ", "2"}}},
      {"UTF-16LE file", test::Utf16File(u"[s]\r\nk=\u4E2D\u6587\r\nq=\"v\"\r\n[\u4E2Da]\r\nx=1\r\n"),
       {{"s", "k", kZhong + kWen}, {"s", "q", "v"}, {kZhong + "A", "X", "1"}, {"s", "k", kZhong, 3}},
       {{"s", "k", kXin}, {"s", "n", "a b"}, {kXin, kWen, kZhong}}},
      {"UTF-16LE characters GBK lacks", test::Utf16File(u"[s]\nk=\u00E9\U0001F600x\n"),
       {{"s", "k", "\xA8\xA6??x"}},
       {{"s", "j", "1"}}},
  };
  return cases;
}

}  // namespace nuv::interop
