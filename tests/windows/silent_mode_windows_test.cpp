// nuvconf.exe run as the suite runs it on Windows: mode "3" as a separate
// process writes the same target bytes as on Linux (tests/data), with any
// path the command line can carry, and fails with the statuses and one-line
// messages of Linux.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/file_io.h"
#include "process_windows.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

const std::string kExample = NUVCONF_EXAMPLES "/strategy.ini";
const std::string kGolden = NUVCONF_TEST_DATA "/strategy_transferred.ini";

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

class SilentModeWindowsTest : public test::TempDirTest {
 protected:
  // Paths in UTF-8, as the program holds them.
  std::string Utf8Path(std::string_view name) const {
    const std::u8string text = dir().u8string();
    return std::string(text.begin(), text.end()) + "\\" + std::string(name);
  }
  test::WindowsRun Run(const std::vector<std::string>& args) const {
    return test::RunProgram(NUVCONF_EXE, args, dir());
  }
};

TEST_F(SilentModeWindowsTest, WritesTheGoldenTargetUnderAnyPath) {
  const std::string golden = test::ReadFile(kGolden);
  ASSERT_FALSE(golden.empty());
  struct Case {
    const char* name;
    std::string folder;  // under the temporary folder, UTF-8
  };
  const Case cases[] = {
      {"plain names", "plain"},
      {"GBK characters", "\xE7\xAD\x96\xE7\x95\xA5"},                  // 策略
      {"characters no code page of the suite has", "\xF0\x9F\x98\x80 \xC3\xB8"},  // U+1F600, U+00F8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Utf8Path(c.folder);
    fs::create_directories(PathOf(folder));
    const std::string source = folder + "\\source \xE6\xBA\x90.ini";  // 源
    const std::string target = folder + "\\target \xE7\x9B\xAE.ini";  // 目
    test::WriteFile(PathOf(source), test::ReadFile(kExample));
    const test::WindowsRun run = Run({"3", source, target});
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(test::ReadFile(PathOf(target)) == golden) << "the target differs from " << kGolden;
    // Nothing beside it: the lock file and the temporary file are gone.
    EXPECT_EQ(test::FolderNames(PathOf(folder)).size(), 2u);
  }
}

TEST_F(SilentModeWindowsTest, FailuresGiveTheStatusAndLineOfLinux) {
  const std::string original = "[keep]\r\nk=v\r\n";
  const std::string target = Utf8Path("target.ini");
  const std::string read_only = Utf8Path("read-only.ini");
  const std::string missing = Utf8Path("missing.ini");
  const std::string nowhere = Utf8Path("nowhere\\target.ini");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    DWORD status;
    std::string err;  // the whole of standard error
    std::string unchanged;  // a file that keeps `original`
  };
  const std::vector<Case> cases = {
      {"missing source", {"3", missing, target}, 1, "nuvconf: " + missing + ": No such file or directory\n", target},
      {"target in a missing folder", {"3", kExample, nowhere}, 1,
       "nuvconf: " + nowhere + ": No such file or directory\n", target},
      {"read-only target", {"3", kExample, read_only}, 1, "nuvconf: " + read_only + ": Permission denied\n",
       read_only},
      {"no target", {"3", kExample}, 2, "", target},
      {"no source", {"3"}, 2, "", target},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(PathOf(target), original);
    ::SetFileAttributesW(PathOf(read_only).c_str(), FILE_ATTRIBUTE_NORMAL);
    test::WriteFile(PathOf(read_only), original);
    ASSERT_TRUE(::SetFileAttributesW(PathOf(read_only).c_str(), FILE_ATTRIBUTE_READONLY));
    const test::WindowsRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 2) {
      EXPECT_EQ(run.err.rfind("nuvconf: ", 0), 0u) << run.err;  // the reason, then the usage
    } else {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(test::ReadFile(PathOf(c.unchanged)), original);
  }
  ::SetFileAttributesW(PathOf(read_only).c_str(), FILE_ATTRIBUTE_NORMAL);
  // No arguments: nothing happens.
  EXPECT_EQ(Run({}).status, 0u);
}

// Another writer of the target holds its lock for longer than a commit waits.
TEST_F(SilentModeWindowsTest, ALockedTargetFailsAfterTheWait) {
  const std::string original = "[keep]\r\nk=v\r\n";
  const std::string target = Utf8Path("target.ini");
  test::WriteFile(PathOf(target), original);
  WriteLock held;
  ASSERT_FALSE(LockForWriting(target, held));
  const test::WindowsRun run = Run({"3", kExample, target});
  EXPECT_EQ(run.status, 1u);
  EXPECT_EQ(run.err, "nuvconf: " + target + ": locked by another process\n");
  EXPECT_EQ(test::ReadFile(PathOf(target)), original);
}

// Redirected output is UTF-8, as on Linux; the file is named in full Unicode.
TEST_F(SilentModeWindowsTest, OptionsPrintUtf8IntoFiles) {
  const std::string source = Utf8Path("\xE7\xAD\x96\xE7\x95\xA5 \xF0\x9F\x98\x80.ini");  // 策略 U+1F600
  test::WriteFile(PathOf(source), test::ReadFile(kExample));
  const test::WindowsRun run = Run({"--show", source, "4"});
  EXPECT_EQ(run.status, 0u) << run.err;
  EXPECT_EQ(run.out.rfind(source + "\n", 0), 0u) << run.out.substr(0, 200);
  EXPECT_NE(run.out.find("4 \xE5\x8D\x87\xE7\xBA\xA7\xE9\x85\x8D\xE7\xBD\xAE"), std::string::npos);  // 升级配置
  const test::WindowsRun version = Run({"--version"});
  EXPECT_EQ(version.out, "nuvconf " NUVCONF_TEST_VERSION "\n");
}

// --diff works on a private copy in the temporary folder, whose name on
// Windows holds the user's, in any script.
TEST_F(SilentModeWindowsTest, DiffRunsInATemporaryFolderOfAnyName) {
  const std::string temp = Utf8Path("\xE7\x94\xA8\xE6\x88\xB7 \xF0\x9F\x98\x80");  // 用户 U+1F600
  fs::create_directories(PathOf(temp));
  const std::wstring wide_temp = PathOf(temp).wstring();
  wchar_t saved[2][MAX_PATH + 1] = {};
  const wchar_t* names[2] = {L"TMP", L"TEMP"};
  for (int i = 0; i < 2; ++i) {
    ::GetEnvironmentVariableW(names[i], saved[i], MAX_PATH + 1);
    ::SetEnvironmentVariableW(names[i], wide_temp.c_str());
  }
  const test::WindowsRun same = Run({"--diff", kExample, kGolden});
  const std::string changed_target = Utf8Path("changed.ini");
  test::WriteFile(PathOf(changed_target), "[proppage5]\r\nm_report =1\r\n");
  const test::WindowsRun changed = Run({"--diff", kExample, changed_target});
  for (int i = 0; i < 2; ++i) ::SetEnvironmentVariableW(names[i], saved[i][0] ? saved[i] : nullptr);
  EXPECT_EQ(same.status, 0u) << same.err;
  EXPECT_EQ(changed.status, 1u) << changed.err;
  EXPECT_NE(changed.out.find("proppage5 / m_report: \"1\" -> \"0\"\n"), std::string::npos) << changed.out;
  EXPECT_EQ(test::FolderNames(PathOf(temp)).size(), 0u) << "the private copy stays behind";
}

}  // namespace
}  // namespace nuv
