// The file layer on its own: what the session's commits do not show, such as
// a replace that fails halfway, the lock seen from another process and reads
// of files that are not there.
#include "core/platform/file_io.h"
#include "core/platform/remove_tree.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

using test::FolderNames;
using test::ReadFile;

// Takes the lock of `path` and replaces the file by `bytes`; the lock is
// released before it returns, as a commit releases it.
std::optional<FileError> LockAndReplace(const std::string& path, std::string_view bytes,
                                        int wait_ms = kLockWaitMs) {
  WriteLock lock;
  std::optional<FileError> error = LockForWriting(path, lock, wait_ms);
  if (!error) error = ReplaceAtomically(lock, bytes);
  return error;
}

// Locks `path` and replaces it by `bytes`, in a child process whose files may
// grow to at most `size_limit` bytes, so that the write itself fails there.
// Returns the error as "path: reason", or "" when the replace succeeded.
std::string ReplaceInChild(const std::string& path, const std::string& bytes, rlim_t size_limit) {
  int out[2];
  if (::pipe(out) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    ::signal(SIGXFSZ, SIG_IGN);  // the write reports EFBIG instead of killing the process
    const rlimit limit{size_limit, size_limit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    const std::optional<FileError> error = LockAndReplace(path, bytes);
    const std::string message = error ? error->Message() : "";
    ::_exit(::write(out[1], message.data(), message.size()) == static_cast<ssize_t>(message.size()) ? 0 : 3);
  }
  ::close(out[1]);
  std::string message;
  char buf[256];
  ssize_t n;
  while ((n = ::read(out[0], buf, sizeof buf)) > 0) message.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "child failed with status " + std::to_string(status);
  }
  return message;
}

constexpr uid_t kNobody = 65534;

class FileIoTest : public test::TempDirTest {
 protected:
  // "t.ini" with `mode`, owned by nobody when `other_owner` (only root may give it away).
  std::string MakeTarget(mode_t mode, bool other_owner) {
    fs::remove(Path("t.ini"));  // a new file, so that it is ours unless given away
    const std::string target = MakeFile("t.ini", "[s]\r\n");
    if (other_owner) {
      EXPECT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
    }
    EXPECT_EQ(::chmod(target.c_str(), mode), 0);
    return target;
  }
  // What the folder holds beside "t.ini".
  std::vector<std::string> NamesBesideTarget() {
    std::vector<std::string> others = FolderNames(dir());
    std::erase(others, "t.ini");
    return others;
  }
  // The name of the lock file of "t.ini": the one file that its lock makes beside it.
  std::string LockFileName() {
    WriteLock lock;
    EXPECT_FALSE(LockForWriting(Path("t.ini"), lock));
    const std::vector<std::string> others = NamesBesideTarget();
    EXPECT_EQ(others.size(), 1u);
    return others.empty() ? "" : others[0];
  }
};

TEST_F(FileIoTest, AFailedReplaceLeavesTheTargetAndTheFolderAsTheyWere) {
  const std::string original = "[s]\r\nk=1\r\n";
  const std::string file = MakeFile("t.ini", original);
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  fs::create_directory(Path("folder.ini"));
  MakeFile("folder.ini/inside", "x");

  struct Case {
    const char* name;
    std::string target;
    rlim_t size_limit;
    int error;
  };
  const Case cases[] = {
      {"the write runs out of room", file, 4, EFBIG},
      {"the target is a folder", Path("folder.ini"), RLIM_INFINITY, EISDIR},
  };
  for (const Case& c : cases) {
    const auto before = FolderNames(dir());
    EXPECT_EQ(ReplaceInChild(c.target, std::string(4096, 'x'), c.size_limit),
              c.target + ": " + std::strerror(c.error))
        << c.name;
    EXPECT_EQ(FolderNames(dir()), before) << c.name << ": no temporary file is left behind";
    EXPECT_EQ(ReadFile(file), original) << c.name;
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0604)) << c.name;
    EXPECT_EQ(FolderNames(Path("folder.ini")), std::vector<std::string>{"inside"}) << c.name;
  }
  // The same replace with room to write succeeds, so the limit was what failed it.
  EXPECT_EQ(ReplaceInChild(file, "[s]\r\nk=2\r\n", RLIM_INFINITY), "");
  EXPECT_EQ(ReadFile(file), "[s]\r\nk=2\r\n");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0604));
}

TEST_F(FileIoTest, ReplacingThroughADanglingLinkCreatesTheFileItNames) {
  fs::create_directory(Path("real"));
  fs::create_symlink("real/t.ini", Path("link.ini"));
  {
    WriteLock lock;
    ASSERT_FALSE(LockForWriting(Path("link.ini"), lock));
    EXPECT_EQ(lock.path(), Path("link.ini"));
    ASSERT_FALSE(ReplaceAtomically(lock, "[s]\r\nk=1\r\n"));
  }
  EXPECT_TRUE(fs::is_symlink(Path("link.ini")));
  EXPECT_EQ(fs::read_symlink(Path("link.ini")), "real/t.ini");
  EXPECT_EQ(ReadFile(Path("real/t.ini")), "[s]\r\nk=1\r\n");
  EXPECT_EQ(FolderNames(Path("real")), std::vector<std::string>{"t.ini"});
}

// Polls `fd` for up to `ms` milliseconds; whether a byte can be read.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) == 1;
}

TEST_F(FileIoTest, TheLockKeepsOutAWriterThatNamesTheFileAnotherWay) {
  fs::create_directory(Path("real"));
  const std::string file = MakeFile("real/t.ini", "");
  fs::create_symlink(file, Path("link.ini"));

  // The other writer starts before the lock is taken, so that it shares none of its handles.
  int go[2], got[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(got), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(go[1]);
    ::close(got[0]);
    char byte;
    if (::read(go[0], &byte, 1) != 1) ::_exit(1);
    WriteLock lock;
    if (LockForWriting(file, lock)) ::_exit(2);
    ::_exit(::write(got[1], "L", 1) == 1 ? 0 : 3);
  }
  ::close(go[0]);
  ::close(got[1]);
  auto held = std::make_unique<WriteLock>();
  EXPECT_FALSE(LockForWriting(Path("link.ini"), *held));
  EXPECT_EQ(::write(go[1], "G", 1), 1);
  ::close(go[1]);
  EXPECT_FALSE(Readable(got[0], 300)) << "the other writer got the lock while it was held";
  held.reset();
  EXPECT_TRUE(Readable(got[0], 10000)) << "the other writer never got the lock after its release";
  ::close(got[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

// Only the target's writers may open the lock file, so only they can hold it.
TEST_F(FileIoTest, TheLockFileHasTheTargetsOwnerAndOnlyItsWritePermissions) {
  const bool root = ::geteuid() == 0;
  struct Case {
    mode_t target_mode, mask, lock_mode;
    bool other_owner;
  };
  const Case cases[] = {
      {0644, 022, 0200, false},
      {0664, 022, 0220, false},  // the mask would strip the group's bit
      {0666, 0, 0222, false},
      {0600, 077, 0200, true},
      {0464, 0, 0020, true},
  };
  for (const Case& c : cases) {
    if (c.other_owner && !root) continue;
    const std::string target = MakeTarget(c.target_mode, c.other_owner);
    const mode_t mask_before = ::umask(c.mask);
    WriteLock lock;
    const std::optional<FileError> error = LockForWriting(target, lock);
    ::umask(mask_before);
    ASSERT_FALSE(error) << error->Message();
    const std::vector<std::string> others = NamesBesideTarget();
    ASSERT_EQ(others.size(), 1u) << "target mode " << std::oct << c.target_mode;
    struct stat st {};
    ASSERT_EQ(::stat(Path(others[0]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.lock_mode) << "target mode " << std::oct << c.target_mode;
    EXPECT_EQ(st.st_uid, c.other_owner ? kNobody : ::geteuid()) << "target mode " << std::oct << c.target_mode;
    EXPECT_EQ(st.st_gid, c.other_owner ? kNobody : ::getegid()) << "target mode " << std::oct << c.target_mode;
  }
}

// A killed commit leaves its lock file, with what it had written of the new
// file, and where it wrote into a temporary file of its own, that one too.
// The next holder of the lock removes both, whether it replaces the target
// or ends without a change.
TEST_F(FileIoTest, WhatAKilledCommitLeftGoesWithTheNextLockHolder) {
  const std::string target = MakeTarget(0640, false);
  const std::string lock_name = LockFileName();
  ASSERT_TRUE(lock_name.ends_with(".lock")) << lock_name;
  const std::string temp_name = lock_name.substr(0, lock_name.size() - 5) + ".tmp";
  struct Case {
    bool temp_left, replace, wait;
  };
  std::vector<Case> cases;
  for (const bool temp_left : {false, true}) {
    for (const bool replace : {true, false}) {
      for (const bool wait : {true, false}) cases.push_back({temp_left, replace, wait});
    }
  }
  for (const Case& c : cases) {
    // Without a wait the left lock file is kept as the lock, and a temporary
    // file takes the new text.
    const std::string what = std::string(c.temp_left ? "lock and temporary file" : "lock file") +
                             (c.replace ? ", replaced" : ", not replaced") + (c.wait ? "" : ", no wait");
    ASSERT_EQ(::chmod(MakeFile(lock_name, "[s]\r\nk=ha").c_str(), 0200), 0);
    if (c.temp_left) MakeFile(temp_name, "[s]\r\nk=half");
    {
      WriteLock lock;
      const std::optional<FileError> locked = LockForWriting(target, lock, c.wait ? kLockWaitMs : 0);
      ASSERT_FALSE(locked) << what << ": " << locked->Message();
      if (c.replace) {
        const std::optional<FileError> error = ReplaceAtomically(lock, "[s]\r\nk=2\r\n");
        EXPECT_FALSE(error) << what << ": " << error->Message();
      }
    }
    EXPECT_EQ(FolderNames(dir()), std::vector<std::string>{"t.ini"}) << what;
    EXPECT_EQ(ReadFile(target), "[s]\r\nk=2\r\n") << what;
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640)) << what;
  }
}

// The new file gets the old one's owner and mode, given only where they
// differ: neither the mask nor a change of owner may change them.
TEST_F(FileIoTest, TheReplacedFileKeepsModeAndOwnerWhateverTheMask) {
  const bool root = ::geteuid() == 0;
  struct Case {
    mode_t target_mode, mask;
    bool other_owner;
  };
  const Case cases[] = {
      {0644, 022, false},
      {0666, 022, false},  // the mask would strip the bits of group and others
      {0604, 077, false},
      {06755, 022, false},  // set-id bits, which no new file is made with
      {0600, 077, true},
      {06754, 0, true},  // changing the owner clears the set-id bits
  };
  // The new file is the lock file, or, where the lock is a file that a
  // killed commit left and that is kept (here: no wait to replace it), a
  // temporary file.
  for (const bool left_lock_file : {false, true}) {
    for (const Case& c : cases) {
      if (c.other_owner && !root) continue;
      const std::string target = MakeTarget(c.target_mode, c.other_owner);
      if (left_lock_file) {
        ASSERT_EQ(::chmod(MakeFile(LockFileName(), "").c_str(), 0200), 0);
      }
      const mode_t mask_before = ::umask(c.mask);
      const std::optional<FileError> error = LockAndReplace(target, "[s]\r\nk=1\r\n", left_lock_file ? 0 : kLockWaitMs);
      ::umask(mask_before);
      ASSERT_FALSE(error) << error->Message();
      const std::string what = (left_lock_file ? "left lock file, target mode " : "target mode ");
      struct stat st {};
      ASSERT_EQ(::stat(target.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, c.target_mode) << what << std::oct << c.target_mode;
      EXPECT_EQ(st.st_uid, c.other_owner ? kNobody : ::geteuid()) << what << std::oct << c.target_mode;
      EXPECT_EQ(ReadFile(target), "[s]\r\nk=1\r\n");
      EXPECT_EQ(FolderNames(dir()), std::vector<std::string>{"t.ini"}) << what << std::oct << c.target_mode;
    }
  }
}

// Ignoring the file-size signal is for a program that left it as it was: a
// handler of its own stays.
TEST_F(FileIoTest, AReplaceLeavesAFileSizeHandlerOfTheProgramInPlace) {
  struct sigaction own {}, before {}, after {};
  own.sa_handler = [](int) {};
  ::sigemptyset(&own.sa_mask);
  ASSERT_EQ(::sigaction(SIGXFSZ, &own, &before), 0);
  const std::optional<FileError> error = LockAndReplace(MakeFile("t.ini", "[s]\r\n"), "[s]\r\nk=1\r\n");
  ASSERT_EQ(::sigaction(SIGXFSZ, &before, &after), 0);
  ASSERT_FALSE(error) << error->Message();
  EXPECT_EQ(after.sa_handler, own.sa_handler);
}

TEST_F(FileIoTest, ReadsWholeFilesAndTakesMissingOnesAsNone) {
  // Sizes that take memory made ready in advance, partly in large pages.
  auto pattern = [](std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes;
  };
  const std::string large = pattern(300000), huge = pattern((5u << 20) + 3);
  const std::string small = MakeFile("small.ini", std::string("[s]\0\r\nk=\xB2\xE2\r", 10));
  const std::string big = MakeFile("big.ini", large);
  const std::string bigger = MakeFile("bigger.ini", huge);
  MakeFile("plain.ini", "");
  struct Case {
    std::string path;
    bool exists;
    std::string bytes;
  };
  const Case cases[] = {
      {small, true, std::string("[s]\0\r\nk=\xB2\xE2\r", 10)},
      {big, true, large},
      {bigger, true, huge},
      {Path("missing.ini"), false, ""},
      {Path("missing/t.ini"), false, ""},
      {Path("plain.ini/t.ini"), false, ""},
  };
  for (const Case& c : cases) {
    FileBytes read;
    read.bytes = "stale";
    ASSERT_FALSE(ReadWholeFile(c.path, read)) << c.path;
    EXPECT_EQ(read.exists, c.exists) << c.path;
    EXPECT_TRUE(read.bytes == c.bytes) << c.path << ": " << read.bytes.size() << " bytes read";
    EXPECT_EQ(read.stamp, StampOf(c.path)) << c.path;
  }
  EXPECT_EQ(StampOf(Path("missing.ini")), FileStamp{});
  EXPECT_TRUE(ByteBuffer::CopyOf(huge).view() == huge);
}

TEST_F(FileIoTest, AReadUnderTheLockIsReportedByTheNameTheLockWasTakenBy) {
  const std::string file = MakeFile("t.ini", "");
  fs::create_symlink(file, Path("link.ini"));
  WriteLock lock;
  ASSERT_FALSE(LockForWriting(Path("link.ini"), lock));
  // The file becomes a folder after the lock is taken.
  fs::remove(file);
  fs::create_directory(file);
  FileBytes read;
  const auto error = ReadWholeFile(lock, read);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->path, Path("link.ini"));
  EXPECT_EQ(error->reason, std::strerror(EISDIR));
}

TEST_F(FileIoTest, IsSameFileComparesFilesNotNames) {
  const std::string file = MakeFile("t.ini", "[s]\r\n");
  const std::string copy = MakeFile("copy.ini", "[s]\r\n");
  fs::create_hard_link(file, Path("hard.ini"));
  fs::create_symlink("t.ini", Path("soft.ini"));
  struct Case {
    std::string other;
    std::optional<bool> same;
  };
  const Case cases[] = {
      {(dir() / "." / "t.ini").string(), true},
      {Path("hard.ini"), true},
      {Path("soft.ini"), true},
      {copy, false},
      {Path("missing.ini"), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSameFile(file, c.other), c.same) << c.other;
    EXPECT_EQ(IsSameFile(c.other, file), c.same) << c.other;
  }
}

TEST_F(FileIoTest, RemoveTreeTakesNestedFoldersButNotWhatALinkPointsAt) {
  const fs::path outside = dir() / "outside";
  fs::create_directories(outside);
  test::WriteFile(outside / "kept.ini", "k");
  const fs::path tree = dir() / "tree";
  fs::create_directories(tree / "a" / "b");
  test::WriteFile(tree / "a" / "b" / "deep.ini", "d");
  test::WriteFile(tree / "top.ini", "t");
  fs::create_directory_symlink(outside, tree / "a" / "link");

  RemoveTree(tree);

  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  EXPECT_EQ(test::ReadFile(outside / "kept.ini"), "k");
}

}  // namespace
}  // namespace nuv
