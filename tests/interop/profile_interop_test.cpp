// The engine against the platform's own profile functions: a Windows program
// (profile_probe.exe) calls GetPrivateProfileStringA and
// WritePrivateProfileStringA under Wine with the ANSI code page 936, over the
// table of interop_cases.h. All platform calls of the run go through one
// start of the probe, as Wine takes seconds to start.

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
#include "interop/interop_cases.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

using interop::Cases;
using interop::InteropCase;
using interop::kDefault;
using interop::kWriteBackBuffer;
using interop::Read;
using interop::Write;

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
