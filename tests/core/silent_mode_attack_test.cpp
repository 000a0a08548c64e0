// Mode "3" attacked as a separate process: targets and sources that are no
// plain files, a lock held by others, limits, signals and odd names. Every
// refusal must be one line naming the file and the reason, exit status 1,
// the folder exactly as before, and never a hang.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/platform/file_io.h"
#include "process_run.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

using test::ProcessRun;
using test::RunNuvconf;
using test::RunOptions;

constexpr uid_t kNobody = 65534;
// The line "m_report =1" keeps its space in the target, so tests search for that exact text to
// confirm a commit went through.
constexpr std::string_view kSource = "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=7\r\n[proppage5]\r\nm_report =1\r\n";
// Content a refused run must leave untouched.
constexpr std::string_view kTarget = "[keep]\r\nk=v\r\n";

bool IsRoot() { return ::geteuid() == 0; }

// Every entry below `dir`: its kind and size, and the bytes of small files.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // symlink_status does not follow links, and only regular files are opened, so a FIFO or a link
    // to one never blocks the snapshot.
    const fs::file_status st = entry.symlink_status();
    std::string what = std::to_string(static_cast<int>(st.type()));
    if (st.type() == fs::file_type::regular) {
      const auto size = fs::file_size(entry.path());
      what += " " + std::to_string(size);
      // Contents are recorded only below 1 MiB, so the sparse file just over the size limit is
      // measured but not read.
      if (size < (1 << 20)) what += " " + test::ReadFile(entry.path());
    }
    // Keys are relative paths, so two snapshots of the same folder compare equal.
    entries[fs::relative(entry.path(), dir).string()] = what;
  }
  return entries;
}

// Runs `body` in a child process that holds on until the returned function
// is called; returns that function, or an empty one when the child failed.
std::function<void()> HoldInChild(const std::function<bool()>& body) {
  int ready[2], release[2];
  if (::pipe(ready) != 0 || ::pipe(release) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    if (!body()) ::_exit(1);
    // Signals the parent only after body succeeded, and then holds whatever body took until
    // released.
    if (::write(ready[1], "R", 1) != 1) ::_exit(2);
    char byte;
    // Blocks until the parent closes the release pipe, when read returns 0.
    [[maybe_unused]] ssize_t n = ::read(release[0], &byte, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char byte;
  // If the child exits without writing, its end of the pipe closes and read returns 0, so ok is
  // false.
  const bool ok = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  // Closing the release end lets the child's read return, and waitpid then reaps it, freeing
  // everything it held.
  auto finish = [pid, fd = release[1]] {
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
  };
  // Even on failure the child is reaped before an empty function is returned.
  if (!ok) {
    finish();
    return {};
  }
  return finish;
}

class SilentModeAttackTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    test::TempDirTest::SetUp();
    // The folder is opened to all so that runs and children acting as nobody can reach the files
    // in it.
    ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
    source_ = MakeFile("source.ini", kSource);
  }

  // Runs mode 3 and expects the sound refusal, naming `named`.
  void ExpectRefused(const std::string& what, const std::string& source, const std::string& target,
                     const std::string& named, const std::string& reason, const RunOptions& options = {}) {
    const auto before = Snapshot(dir());
    const auto start = std::chrono::steady_clock::now();
    const ProcessRun run = RunNuvconf({"3", source, target}, options);
    EXPECT_FALSE(run.timed_out) << what << ": hangs";
    // The 15-second bound catches a run that waits too long even when it does not time out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << what;
    EXPECT_EQ(run.status, 1) << what << " (signal " << run.signal << "): " << run.err;
    // Exactly one line break: the whole refusal fits on one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    // The name is looked up in its escaped form, so a path holding a line break still yields one
    // line.
    EXPECT_NE(run.err.find(FileError::Escaped(named) + ": "), std::string::npos) << what << ": " << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << what << ": " << run.err;
    EXPECT_EQ(Snapshot(dir()), before) << what;
  }

  std::string source_;
};

TEST_F(SilentModeAttackTest, RefusesTargetsThatAreNoPlainFile) {
  ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0644), 0);
  fs::create_symlink("fifo.ini", Path("fifo-link.ini"));
  const std::string linked = MakeFile("linked.ini", kTarget);
  // The second name raises the file's link count to 2, and such a target is refused.
  fs::create_hard_link(linked, Path("other-name.ini"));
  struct Case {
    const char* name;
    std::string target, reason;
  };
  std::vector<Case> cases = {
      {"a FIFO", Path("fifo.ini"), "not a regular file"},
      {"a link to a FIFO", Path("fifo-link.ini"), "not a regular file"},
      {"a file with a second name", linked, "hard links"},
  };
  if (IsRoot()) {
    // Only root may create a device node, so the device cases are added only for root.
    ASSERT_EQ(::mknod(Path("null.ini").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    fs::create_symlink("null.ini", Path("null-link.ini"));
    cases.push_back({"a device", Path("null.ini"), "not a regular file"});
    cases.push_back({"a link to a device", Path("null-link.ini"), "not a regular file"});
  }
  for (const Case& c : cases) ExpectRefused(c.name, source_, c.target, c.target, c.reason);
}

TEST_F(SilentModeAttackTest, RefusesSourcesThatAreNoPlainFile) {
  MakeFile("target.ini", kTarget);
  ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0644), 0);
  {
    const int fd = ::open(Path("huge.ini").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string head(kSource);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // One byte past kMaxProfileBytes, yet sparse, so no disk space is taken.
    ASSERT_EQ(::ftruncate(fd, kMaxProfileBytes + 1), 0);  // sparse: no disk space taken
    ::close(fd);
  }
  struct Case {
    const char* name;
    std::string source, reason;
  };
  const Case cases[] = {
      {"a FIFO", Path("fifo.ini"), "not a regular file"},
      {"a device", "/dev/null", "not a regular file"},
      {"a file beyond the size limit", Path("huge.ini"), "larger than 256 MiB"},
  };
  for (const Case& c : cases) ExpectRefused(c.name, c.source, Path("target.ini"), c.source, c.reason);
}

TEST_F(SilentModeAttackTest, WaitsABoundedTimeForAnotherWriter) {
  const std::string target = MakeFile("target.ini", kTarget);
  auto release = HoldInChild([&] {
    // static keeps the lock object alive after the lambda returns, while the child waits to be
    // released.
    static WriteLock lock;
    // LockForWriting returns a value that tests false when the lock was taken.
    return !LockForWriting(target, lock);
  });
  ASSERT_TRUE(release) << "the other writer could not take the lock";
  // While the other writer holds the lock, the run must give up with this reason instead of
  // waiting without end.
  ExpectRefused("lock held", source_, target, target, "locked by another process");
  release();
  // Once the lock is released, the same command succeeds.
  const ProcessRun run = RunNuvconf({"3", source_, target});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(test::ReadFile(target).find("m_report =1\r\n"), std::string::npos);
}

// A user who may only read the folder and the target must not be able to
// hold commits up with any lock of theirs.
TEST_F(SilentModeAttackTest, AReaderCannotHoldCommitsUp) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to act as another user";
  const std::string target = MakeFile("target.ini", kTarget);
  ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
  auto release = HoldInChild([&] {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return false;
    // As nobody the child may only read the folder and the file. It takes exclusive flock locks on
    // both and a read record lock on the file.
    const int folder = ::open(dir().c_str(), O_RDONLY | O_DIRECTORY);
    const int file = ::open(target.c_str(), O_RDONLY);
    struct flock fl {};
    fl.l_type = F_RDLCK;
    return folder >= 0 && file >= 0 && ::flock(folder, LOCK_EX) == 0 && ::flock(file, LOCK_EX) == 0 &&
           ::fcntl(file, F_SETLK, &fl) == 0;
  });
  ASSERT_TRUE(release) << "the reader could not take its locks";
  // release is called only after the run ends, so the commit has to succeed while all three locks
  // are held.
  const ProcessRun run = RunNuvconf({"3", source_, target}, {.timeout_ms = 15000});
  release();
  EXPECT_FALSE(run.timed_out) << "a reader held the commit up";
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(test::ReadFile(target).find("m_report =1\r\n"), std::string::npos);
}

TEST_F(SilentModeAttackTest, CommitsIntoAFolderItMayWriteButNotRead) {
  if (IsRoot() && !test::HaveSetpriv()) GTEST_SKIP() << "needs setpriv to act as another user";
  ASSERT_EQ(::chmod(source_.c_str(), 0644), 0);
  const std::string folder = Path("drop");
  fs::create_directory(folder);
  const std::string target = MakeFile("drop/target.ini", kTarget);
  if (IsRoot()) {
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
  }
  // 0300 grants write and search but not read, so the folder cannot be listed by the committing
  // user.
  ASSERT_EQ(::chmod(folder.c_str(), 0300), 0);
  // Root ignores permission bits, so as root the run acts as nobody, who owns the folder and the
  // target.
  const ProcessRun run = RunNuvconf({"3", source_, target}, {.as_nobody = IsRoot()});
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(test::ReadFile(target).find("m_report =1\r\n"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Only the target remains, so no leftover entry was created.
  EXPECT_EQ(names, std::vector<std::string>{"target.ini"});
}

TEST_F(SilentModeAttackTest, AFileSizeLimitFailsTheCommitWithItsReason) {
  const std::string target = MakeFile("target.ini", "[pad]\r\nk=" + std::string(64 << 10, 'x') + "\r\n");
  // The target is 64 KiB, twice the 32 KiB limit given to the run, so writing its new version
  // fails with EFBIG.
  ExpectRefused("size limit", source_, target, target, std::strerror(EFBIG), {.size_limit = 32 << 10});
}

TEST_F(SilentModeAttackTest, AFullDiskFailsTheCommitWithItsReason) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to mount a small file system";
  const std::string mount_point = Path("small");
  fs::create_directory(mount_point);
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  // 160 KiB already fills most of a 256 KiB file system, so a second full copy cannot fit and the
  // commit fails with ENOSPC.
  const std::string target = MakeFile("small/target.ini", "[pad]\r\nk=" + std::string(160 << 10, 'x') + "\r\n");
  ExpectRefused("full disk", source_, target, target, std::strerror(ENOSPC));
  ::umount(mount_point.c_str());
}

TEST_F(SilentModeAttackTest, APathWithALineBreakGivesOneLine) {
  // The path is missing and holds a line break; the refusal must still be one line.
  const std::string target = Path("no\nsuch/t.ini");
  ExpectRefused("line break", source_, target, target, std::strerror(ENOENT));
}

// A link in a folder anyone may write, planted by another user, must not
// steer a commit by root onto a file the planter does not own.
TEST_F(SilentModeAttackTest, RefusesALinkPlantedByAnotherUser) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to plant a link as another user";
  const std::string precious = MakeFile("precious.ini", kTarget);
  const std::string shared = Path("shared");
  fs::create_directory(shared);
  // 01777 lets anyone create entries, while the sticky bit keeps them from removing entries owned
  // by others.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string link = shared + "/target.ini";
  fs::create_symlink(precious, link);
  // The link now belongs to nobody, while the file it leads to belongs to root.
  ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
  ExpectRefused("planted link", source_, link, link, "link");
  // The same link is followed when its owner owns the file too.
  ASSERT_EQ(::chown(precious.c_str(), kNobody, kNobody), 0);
  const ProcessRun run = RunNuvconf({"3", source_, link});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(test::ReadFile(precious).find("m_report =1\r\n"), std::string::npos);
}

// A commit stopped at any moment leaves the old file or the new one; a
// killed one may leave its leftovers, which the next commit removes, and a
// stopped one leaves none.
TEST_F(SilentModeAttackTest, AStoppedCommitLeavesTheOldFileOrTheNew) {
  std::string old_text;
  // Over 4 MiB of text, so a commit takes long enough to be stopped part way through.
  for (int i = 0; old_text.size() < (4u << 20); ++i) {
    old_text += "[host" + std::to_string(i) + "]\r\n";
    for (int k = 0; k < 12; ++k) old_text += "key" + std::to_string(k) + "=value " + std::to_string(i) + "\r\n";
  }
  const std::string target = MakeFile("target.ini", old_text);
  const auto start = std::chrono::steady_clock::now();
  // One full run measures the duration and yields the new text every stopped run is compared with.
  ASSERT_EQ(RunNuvconf({"3", source_, target}).status, 0);
  const auto full_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  const std::string new_text = test::ReadFile(target);
  ASSERT_NE(new_text, old_text);
  const std::vector<std::string> clean = {"source.ini", "target.ini"};
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir())) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };

  for (int sig : {SIGTERM, SIGINT, SIGKILL}) {
    for (int step = 1; step <= 5; ++step) {
      test::WriteFile(target, old_text);
      // Stops are placed at 1/6 to 5/6 of the measured time.
      const int after_ms = static_cast<int>(full_ms * step / 6);
      const ProcessRun run = RunNuvconf({"3", source_, target}, {.stop_after_ms = after_ms, .stop_signal = sig});
      const std::string now = test::ReadFile(target);
      // Whatever the moment, the target holds either the old text or the new, never a mix.
      EXPECT_TRUE(now == old_text || now == new_text) << "signal " << sig << " after " << after_ms << " ms: a mix";
      // SIGKILL cannot be caught, so only SIGTERM and SIGINT must leave no leftovers.
      if (sig != SIGKILL) {
        EXPECT_EQ(names(), clean) << "signal " << sig << " after " << after_ms << " ms";
      }
    }
  }
  test::WriteFile(target, old_text);
  // A final full commit must succeed and remove whatever the killed runs left.
  ASSERT_EQ(RunNuvconf({"3", source_, target}).status, 0);
  EXPECT_EQ(test::ReadFile(target), new_text);
  EXPECT_EQ(names(), clean) << "the next commit removes what killed ones left";
}

}  // namespace
}  // namespace nuv
