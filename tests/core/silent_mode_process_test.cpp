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

#include "test_files.h"

namespace nuv {
namespace {

struct ProcessRun {
  int status = -1;
  std::string err;
};

// Runs the executable with `args`, the environment less DISPLAY and
// QT_QPA_PLATFORM, optionally as an unprivileged user.
ProcessRun RunNuvconf(const std::vector<std::string>& args, bool as_nobody = false) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_fds[1], STDERR_FILENO);
    ::close(pipe_fds[0]);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    std::vector<std::string> argv_text;
    if (as_nobody) argv_text = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    argv_text.push_back(NUVCONF_EXE);
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  ProcessRun run;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0) run.err.append(buf, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
}

class SilentModeProcessTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    test::TempDirTest::SetUp();
    source_ = MakeFile("source.ini", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=7\r\n[proppage5]\r\nm_report =1\r\n");
  }
  std::string source_;
};

TEST_F(SilentModeProcessTest, CopiesTheStrategyWithNoDisplay) {
  const std::string target = Path("target.ini");
  ProcessRun run = RunNuvconf({"3", source_, target});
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

  ProcessRun missing = RunNuvconf({"3", Path("missing.ini"), target});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(Path("missing.ini")), std::string::npos) << missing.err;
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
  EXPECT_EQ(test::ReadFile(target), original);

  // A target the process may not write: a read-only file in a read-only folder.
  ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(source_.c_str(), 0644), 0);
  const std::string locked_dir = Path("locked");
  ASSERT_EQ(::mkdir(locked_dir.c_str(), 0755), 0);
  const std::string locked = locked_dir + "/target.ini";
  test::WriteFile(locked, original);
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(locked_dir.c_str(), 0555), 0);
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

}  // namespace
}  // namespace nuv
