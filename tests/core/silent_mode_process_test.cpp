// The executable run as the suite runs it: mode "3" as a separate process.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "process_run.h"
#include "test_files.h"

namespace nuv {
namespace {

using test::ProcessRun;

// Lets cases pass only the argument list. The suite sets as_nobody only when the test process
// itself has effective user id zero.
ProcessRun RunNuvconf(const std::vector<std::string>& args, bool as_nobody = false) {
  return test::RunNuvconf(args, {.as_nobody = as_nobody});
}

class SilentModeProcessTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    test::TempDirTest::SetUp();
    // The source's page list names one page, and its [proppage5] holds m_report =1, so a
    // successful run leaves that exact line in the target.
    source_ = MakeFile("source.ini", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=7\r\n[proppage5]\r\nm_report =1\r\n");
  }
  std::string source_;
};

TEST_F(SilentModeProcessTest, CopiesTheStrategyWithNoDisplay) {
  const std::string target = Path("target.ini");
  ProcessRun run = RunNuvconf({"3", source_, target});
  // Exit status 0 together with an empty stderr is what running with no display looks like from
  // outside the process.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(test::ReadFile(target).find("m_report =1\r\n"), std::string::npos);
  // Six arguments: the target is the fifth; "3" followed by more characters is still mode 3.
  const std::string target6 = Path("target6.ini");
  EXPECT_EQ(RunNuvconf({"3x", source_, "12", "c", target6}).status, 0);
  EXPECT_NE(test::ReadFile(target6).find("m_report =1\r\n"), std::string::npos);
}

TEST_F(SilentModeProcessTest, FailuresNameTheFileAndLeaveTheTargetAlone) {
  const std::string original = "[keep]\r\nk=v\r\n";
  const std::string target = MakeFile("target.ini", original);

  // A missing source must give status 1 and exactly one stderr line that names the missing path.
  // The target that already existed must stay unchanged byte for byte.
  ProcessRun missing = RunNuvconf({"3", Path("missing.ini"), target});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(Path("missing.ini")), std::string::npos) << missing.err;
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
  EXPECT_EQ(test::ReadFile(target), original);

  // A target the process may not write: a read-only file in a read-only folder.
  ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
  // Makes the folder and the source readable by other users, so that a run switched to nobody can
  // still reach the source.
  ASSERT_EQ(::chmod(source_.c_str(), 0644), 0);
  const std::string locked_dir = Path("locked");
  ASSERT_EQ(::mkdir(locked_dir.c_str(), 0755), 0);
  const std::string locked = locked_dir + "/target.ini";
  test::WriteFile(locked, original);
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  // The target file and its folder are both read-only, so the write cannot go around the file's
  // mode by replacing it inside the folder.
  ASSERT_EQ(::chmod(locked_dir.c_str(), 0555), 0);
  // Root ignores mode bits, so when the suite runs as root the run is done as nobody; otherwise
  // the write would succeed.
  ProcessRun denied = RunNuvconf({"3", source_, locked}, ::geteuid() == 0);
  ::chmod(locked_dir.c_str(), 0755);
  EXPECT_EQ(denied.status, 1) << denied.err;
  EXPECT_NE(denied.err.find(locked), std::string::npos) << denied.err;
  EXPECT_EQ(test::ReadFile(locked), original);
}

TEST_F(SilentModeProcessTest, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 0 is expected for no arguments and 2 for each usage error. Every status-2 case must
  // also write something to stderr.
  const Case cases[] = {
      {{}, 0},                        // no arguments: nothing happens
      {{"3", source_}, 2},            // no target
      {{"3"}, 2},                     // no source
      {{"3", ""}, 2},                 // empty source
  };
  for (const auto& c : cases) {
    ProcessRun run = RunNuvconf(c.args);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args) << run.err;
    if (c.status == 2) {
      EXPECT_FALSE(run.err.empty());
    }
  }
}

// Nothing to move is still a success, told in one line that names the source.
TEST_F(SilentModeProcessTest, ATransferOfNothingSaysSo) {
  // One source has no page list section, and the other's list is "$". Both must exit 0 with a
  // single stderr line starting "nuvconf: <source>: nothing transferred: ".
  const char* sources[] = {"[proppage5]\r\nm_report =1\r\n", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=$\r\n"};
  for (const char* text : sources) {
    const std::string source = MakeFile("nothing.ini", text);
    ProcessRun run = RunNuvconf({"3", source, Path("target.ini")});
    EXPECT_EQ(run.status, 0) << run.err;
    // rfind with position 0 succeeds only at index 0, so this is a prefix check.
    EXPECT_EQ(run.err.rfind("nuvconf: " + source + ": nothing transferred: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace nuv
