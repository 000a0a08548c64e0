// The engine against the platform's own profile functions: a Windows program
// (profile_probe.exe) calls GetPrivateProfileStringA and
// WritePrivateProfileStringA under Wine with the ANSI code page 936.
//
// For every case of the table below:
//  - the case file is read by the engine and by the platform, and both must
//    give the expected value;
//  - the engine applies the case's writes to a copy, and the platform must
//    read back every written value and agree with the engine on every key;
//  - the platform applies the same writes to another copy, and the engine
//    must read that file as the platform does.
// All platform calls of the run go through one start of the probe, as Wine
// takes seconds to start.
//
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

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/profile_session.h"
#include "core/test_files.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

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

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文
const std::string kXin = "\xD0\xC2";    // 新
const std::string kTrailBracket = "\x81\x5D";  // a character whose second byte is ']'

const std::vector<InteropCase>& Cases() {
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

std::string Hex(std::string_view bytes) {
  if (bytes.empty()) return "-";
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Unhex(const std::string& hex) {
  std::string out;
  if (hex == "-") return out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return out;
}

std::string WindowsPath(const fs::path& path) {
  std::string out = "Z:" + fs::absolute(path).string();
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

// What the platform answered to one get.
struct PlatformRead {
  long count = -1;
  std::string value;
};

// Collects probe commands, runs them in one start of the probe, and hands
// back each answer by the index its command got.
class Probe {
 public:
  explicit Probe(fs::path work) : work_(std::move(work)) {}

  std::size_t Get(const fs::path& file, const std::string& section, const std::string& key,
                  const std::string& default_value, std::size_t buffer) {
    return Add("get " + Hex(WindowsPath(file)) + " " + Hex(section) + " " + Hex(key) + " " + Hex(default_value) +
               " " + std::to_string(buffer));
  }
  std::size_t Put(const fs::path& file, const Write& w) {
    return Add("put " + Hex(WindowsPath(file)) + " " + Hex(w.section) + " " + Hex(w.key) + " " + Hex(w.value));
  }
  std::size_t Acp() { return Add("acp"); }

  // Runs the batch; an empty text on success, else what went wrong.
  std::string Run() {
    const fs::path commands = work_ / "commands.txt";
    std::string text;
    for (const std::string& c : commands_) text += c + "\n";
    test::WriteFile(commands, text);
    ::setenv("WINEPREFIX", NUVCONF_WINE_PREFIX, 1);
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    const std::string command = std::string("'") + NUVCONF_WINE + "' '" + NUVCONF_PROFILE_PROBE + "' batch '" +
                                WindowsPath(commands) + "' 2>'" + (work_ / "wine-stderr.txt").string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "cannot start " + command;
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int status = ::pclose(pipe);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      answers_.push_back(line);
    }
    if (status != 0 || answers_.size() != commands_.size()) {
      return "probe status " + std::to_string(status) + ", " + std::to_string(answers_.size()) + " answers to " +
             std::to_string(commands_.size()) + " commands; stderr:\n" + test::ReadFile(work_ / "wine-stderr.txt");
    }
    return "";
  }

  const std::string& Answer(std::size_t index) const { return answers_.at(index); }
  PlatformRead ReadAnswer(std::size_t index) const {
    std::istringstream in(Answer(index));
    PlatformRead read;
    std::string hex;
    if (!(in >> read.count >> hex)) return {-1, "unreadable answer: " + Answer(index)};
    read.value = Unhex(hex);
    return read;
  }

 private:
  std::size_t Add(std::string command) {
    commands_.push_back(std::move(command));
    return commands_.size() - 1;
  }

  fs::path work_;
  std::vector<std::string> commands_;
  std::vector<std::string> answers_;
};

// One key looked up on one file: what the engine said, and where the platform's answer is.
struct Lookup {
  const InteropCase* c;
  std::string file_kind;
  fs::path file;
  Read read;
  std::string engine;
  std::size_t answer = 0;
  bool expected_known = false;  // false: the platform and the engine must only agree
};

class ProfileInteropTest : public ::testing::Test {
 protected:
  static fs::path Work() { return fs::path(NUVCONF_INTEROP_WORK); }

  static std::string EngineRead(const fs::path& file, const Read& r) {
    ProfileSession files(file.string(), "");
    return files.Read(r.section, r.key, r.default_value, r.buffer);
  }
};

TEST_F(ProfileInteropTest, EngineAndPlatformReadAndWriteAlike) {
  std::error_code ec;
  fs::remove_all(Work(), ec);
  fs::create_directories(Work());
  Probe probe(Work());
  const std::size_t acp = probe.Acp();
  std::vector<Lookup> lookups;
  std::vector<std::pair<const InteropCase*, std::size_t>> puts;

  int number = 0;
  for (const InteropCase& c : Cases()) {
    const std::string stem = "case" + std::to_string(++number);
    const fs::path original = Work() / (stem + ".ini");
    const fs::path by_engine = Work() / (stem + "-engine.ini");
    const fs::path by_platform = Work() / (stem + "-platform.ini");
    if (c.file) {
      test::WriteFile(original, *c.file);
      test::WriteFile(by_engine, *c.file);
      test::WriteFile(by_platform, *c.file);
    }
    // The case file as it stands.
    for (const Read& r : c.reads) {
      lookups.push_back({&c, "case file", original, r, EngineRead(original, r),
                         probe.Get(original, r.section, r.key, r.default_value, r.buffer), true});
    }
    // The engine writes, the platform reads back.
    ProfileSession session("", by_engine.string());
    for (const Write& w : c.writes) session.Write(w.section, w.key, w.value);
    auto error = session.Commit();
    ASSERT_FALSE(error) << c.name << ": " << error->Message();
    // Every key of the case, written or not, read by both on both written files.
    std::vector<Read> keys;
    for (const Write& w : c.writes) keys.push_back({w.section, w.key, w.value, kWriteBackBuffer});
    // The unwritten byte comes with the value; the table writes no key whose read has one.
    for (const Read& r : c.reads) keys.push_back({r.section, r.key, "", r.buffer, r.default_value, r.wine_unwritten_byte});
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // A later write of the same key makes an earlier expectation moot; only the last write is certain.
      bool written_last = i < c.writes.size();
      for (std::size_t j = i + 1; j < c.writes.size(); ++j) {
        if (c.writes[j].section == c.writes[i].section && c.writes[j].key == c.writes[i].key) written_last = false;
      }
      lookups.push_back({&c, "file the engine wrote", by_engine, keys[i], EngineRead(by_engine, keys[i]),
                         probe.Get(by_engine, keys[i].section, keys[i].key, keys[i].default_value, keys[i].buffer),
                         written_last});
    }
    // The platform writes, the engine reads: its reads come after the batch.
    for (const Write& w : c.writes) puts.push_back({&c, probe.Put(by_platform, w)});
    for (std::size_t i = 0; i < keys.size(); ++i) {
      lookups.push_back({&c, "file the platform wrote", by_platform, keys[i], "",
                         probe.Get(by_platform, keys[i].section, keys[i].key, keys[i].default_value, keys[i].buffer),
                         false});
    }
  }

  const std::string failure = probe.Run();
  ASSERT_EQ(failure, "");
  ASSERT_EQ(probe.Answer(acp), "936") << "Wine does not use code page 936: is the zh_CN.UTF-8 locale generated?";
  for (const auto& [c, index] : puts) EXPECT_EQ(probe.Answer(index), "1") << c->name << ": the platform's write failed";

  for (Lookup& l : lookups) {
    if (l.file_kind == "file the platform wrote") l.engine = EngineRead(l.file, l.read);
    const PlatformRead platform = probe.ReadAnswer(l.answer);
    const std::string where = std::string(l.c->name) + ", " + l.file_kind + ", [" + l.read.section + "] " +
                              l.read.key + " with a buffer of " + std::to_string(l.read.buffer);
    if (l.expected_known) {
      EXPECT_EQ(l.engine, l.read.expected) << where << ": the engine";
    }
    if (l.read.wine_unwritten_byte) {
      EXPECT_EQ(platform.value, l.engine + "\xCC") << where << ": the platform";
      EXPECT_EQ(platform.count, static_cast<long>(l.engine.size()) + 1) << where;
    } else {
      EXPECT_EQ(platform.value, l.engine) << where << ": the platform and the engine differ";
      EXPECT_EQ(platform.count, static_cast<long>(platform.value.size())) << where;
    }
  }

  // Both keep a UTF-16LE file UTF-16LE.
  number = 0;
  for (const InteropCase& c : Cases()) {
    const std::string stem = "case" + std::to_string(++number);
    if (!c.file || !c.file->starts_with("\xFF\xFE")) continue;
    EXPECT_TRUE(test::ReadFile(Work() / (stem + "-engine.ini")).starts_with("\xFF\xFE")) << c.name;
    EXPECT_TRUE(test::ReadFile(Work() / (stem + "-platform.ini")).starts_with("\xFF\xFE")) << c.name;
  }
}

}  // namespace
}  // namespace nuv
