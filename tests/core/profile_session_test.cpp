/*
 * Exercises ProfileSession, which answers reads from a source profile and collects writes for a
 * target profile that reach the disk only on Commit. Each test builds files in the fixture's
 * temporary folder, runs one or more sessions, then compares the target's exact bytes, its stamp,
 * mode, owner and inode, and the folder listing, so that a commit leaves no extra entry behind.
 * Commit returns a value that tests false on success; on failure its path and reason are checked,
 * the reason against strerror text. Permission and concurrency cases fork children, so that
 * changes of uid and parallel commits stay out of the test process.
 */
#include "core/settings/profile_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

using test::FolderNames;
using test::ReadFile;

// Runs `body` in a child process and returns its exit status (-1 when it did
// not exit normally). The child never returns into the test framework.
int InChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  // The child leaves through _exit, which skips atexit handlers and static destructors, so the
  // framework's state is never torn down or reported twice.
  if (pid == 0) ::_exit(body());
  int status = 0;
  // A failed fork, a failed wait and a child ended by a signal all give -1, which no body can
  // produce because exit codes range from 0 to 255.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Used as both uid and gid when a root child drops its rights, and as the owner root gives to
// files it chowns.
constexpr uid_t kNobody = 65534;

class ProfileSessionTest : public test::TempDirTest {};

TEST_F(ProfileSessionTest, CommitAppliesTheBatchAndLeavesAnEqualFileAlone) {
  // The original mixes LF and CRLF endings, and it has a comment line, spaces around '=', a
  // trailing space after a value, a blank line and no final line break, so any rewrite would be
  // visible.
  const std::string original = "; keep me\n[s]\nk = 1 \n\n[t]\r\nx=1";
  const std::string path = MakeFile("a.ini", original);
  const FileStamp before = StampOf(path);

  // Source and target are the same file. The second write spells section and key in another case
  // ("T", "X" for "t", "x"), so all three keys already hold these values and Commit must leave the
  // file alone.
  ProfileSession same(path, path);
  same.Write("s", "k", "1");
  same.Write("T", "X", "1");
  ASSERT_FALSE(same.Commit());
  EXPECT_EQ(ReadFile(path), original);
  // An equal stamp shows the file was not replaced by an identical copy.
  EXPECT_EQ(StampOf(path), before) << "an unchanged file must not be rewritten";
  EXPECT_FALSE(same.HasPendingWrites());

  // The target is the existing file, read through a different source, so the writes are merged
  // into the target's own text.
  ProfileSession session(Path("other.ini"), path);
  session.Write("s", "k", "2");
  session.Write("u", "n", "3");
  session.Write("s", "j", "4");
  EXPECT_EQ(ReadFile(path), original) << "nothing reaches the disk before Commit";
  ASSERT_FALSE(session.Commit());
  // Tracing the expected bytes: "k =2" keeps the key's spelling and the space before '=' but drops
  // the old trailing space. The new j is appended after k's line with CRLF. The blank line and the
  // LF line endings before [t] stay as they were. The unterminated "x=1" gains CRLF, and the new
  // section [u] comes last.
  EXPECT_EQ(ReadFile(path), "; keep me\n[s]\nk =2\nj=4\r\n\n[t]\r\nx=1\r\n[u]\r\nn=3\r\n");
  EXPECT_FALSE(session.HasPendingWrites());
  // Only a.ini remains: the commit left no temporary entry, and the source path other.ini was
  // never created.
  EXPECT_EQ(FolderNames(dir()), std::vector<std::string>{"a.ini"});
}

TEST_F(ProfileSessionTest, CommitCreatesAMissingFileWithTheUsualMode) {
  const std::string path = Path("new.ini");
  // Mode 0666 with the umask bits 027 cleared is 0640, the mode expected below.
  const mode_t old_mask = ::umask(027);
  ProfileSession session(Path("source.ini"), path);
  session.WriteInt("s", "k", -7);
  // The umask is restored right after Commit, before any ASSERT can return early and leave the
  // process mask changed.
  auto error = session.Commit();
  ::umask(old_mask);
  ASSERT_FALSE(error) << error->Message();
  // A created file gets CRLF endings, and WriteInt writes -7 in plain decimal.
  EXPECT_EQ(ReadFile(path), "[s]\r\nk=-7\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ProfileSessionTest, ReadsOfTheTargetSeeEveryEarlierWrite) {
  const std::string path = MakeFile("same.ini", "[s]\r\nk=old\r\n");
  // Another spelling of the same path, and a link to it, are the same file.
  fs::create_symlink(path, Path("link.ini"));
  // A plain path, a path with a "." component and a symlink name all refer to the same file. With
  // each as target, reads through the source must see the session's pending writes.
  const std::string spellings[] = {path, (dir() / "." / "same.ini").string(), Path("link.ini")};
  for (const std::string& target : spellings) {
    // The file is reset each round because the previous round committed into it.
    test::WriteFile(path, "[s]\r\nk=old\r\n");
    ProfileSession files(path, target);
    EXPECT_EQ(files.Read("s", "k"), "old");
    files.Write("s", "k", "pending");
    files.Write("t", "n", "1");
    EXPECT_EQ(files.Read("s", "k"), "pending") << target;
    EXPECT_EQ(files.Read("t", "n"), "1") << target;

    // Another session's operation lands meanwhile: this operation keeps the
    // file as it read it, and its commit keeps both.
    ProfileSession other(path, path);
    // This commit reaches the disk while `files` still holds a batch.
    other.Write("s", "j", "theirs");
    ASSERT_FALSE(other.Commit());
    // The session keeps the copy it read first, so j, written on disk by the other session, is not
    // visible yet.
    EXPECT_EQ(files.Read("s", "j"), "") << target;
    EXPECT_EQ(files.Read("s", "k"), "pending") << target;

    // Commit merges the batch into the file as it now stands, keeping the other session's j.
    ASSERT_FALSE(files.Commit());
    EXPECT_EQ(files.Read("s", "k"), "pending") << target;
    EXPECT_EQ(files.Read("s", "j"), "theirs") << target << ": after the commit, reads see the file committed";
    // k stays in place with its new value, the other session's j follows it, and the new section
    // [t] comes last.
    EXPECT_EQ(ReadFile(path), "[s]\r\nk=pending\r\nj=theirs\r\n[t]\r\nn=1\r\n") << target;
  }
}

// A source rewritten while an operation runs must not give it values of two
// versions: the operation reads the file once.
TEST_F(ProfileSessionTest, ReadsTheSourceOncePerOperation) {
  const std::string source = MakeFile("source.ini", "[s]\r\na=1\r\nb=1\r\n");
  ProfileSession files(source, Path("target.ini"));
  EXPECT_EQ(files.Read("s", "a"), "1");
  test::WriteFile(source, "[s]\r\na=2\r\nb=2\r\nc=2\r\n");  // rewritten in place
  EXPECT_EQ(files.Read("s", "b"), "1");
  const std::string replacement = MakeFile("replacement.ini", "[s]\r\nb=3\r\n");
  // After the rename the path names a different file. The session must still answer from its first
  // read, where b is 1 and c does not exist.
  fs::rename(replacement, source);  // replaced
  EXPECT_EQ(files.Read("s", "b"), "1");
  EXPECT_EQ(files.Read("s", "c"), "");
}

TEST_F(ProfileSessionTest, ALongestLegalTargetNameCommits) {
  // 255 bytes is the longest single name common Linux file systems allow, so no longer name can
  // sit beside it in the folder. The commit must still succeed and leave only this one entry.
  const std::string path = Path(std::string(255, 'n'));
  ProfileSession files(Path("source.ini"), path);
  files.Write("s", "k", "1");
  const auto error = files.Commit();
  EXPECT_FALSE(error) << error->Message();
  EXPECT_EQ(ReadFile(path), "[s]\r\nk=1\r\n");
  EXPECT_EQ(FolderNames(dir()), std::vector<std::string>{std::string(255, 'n')});
}

TEST_F(ProfileSessionTest, ReadsOfAnotherFileDoNotSeeTheWrites) {
  const std::string source = MakeFile("source.ini", "[s]\r\nk=src\r\n");
  ProfileSession files(source, Path("target.ini"));
  files.Write("s", "k", "written");
  // Read goes to the source, which this session never writes; its writes go to target.ini only.
  EXPECT_EQ(files.Read("s", "k"), "src");
  ASSERT_FALSE(files.Commit());
  EXPECT_EQ(files.Read("s", "k"), "src");
  EXPECT_EQ(ReadFile(source), "[s]\r\nk=src\r\n");
}

TEST_F(ProfileSessionTest, SourceProblems) {
  // A missing source is no error: reads return the caller's default, and SourceError stays empty.
  ProfileSession missing(Path("missing.ini"), "");
  EXPECT_EQ(missing.Read("STRATEGY CONFIGRATIONS", "SERIAL NMBER", "$"), "$");
  EXPECT_FALSE(missing.SourceExists());
  EXPECT_FALSE(missing.SourceError());

  fs::create_directory(Path("folder.ini"));
  ProfileSession folder(Path("folder.ini"), "");
  // A folder as source gives the default too, but with an error that carries the path and
  // strerror(EISDIR).
  EXPECT_EQ(folder.Read("s", "k", "d"), "d");
  ASSERT_TRUE(folder.SourceError());
  EXPECT_EQ(folder.SourceError()->path, Path("folder.ini"));
  EXPECT_EQ(folder.SourceError()->reason, std::strerror(EISDIR));

  // These three bytes cannot be read as a profile, so the default is returned and the error is
  // set.
  ProfileSession broken(MakeFile("broken.ini", std::string("\xFF\xFE[\0", 3)), "");
  EXPECT_EQ(broken.Read("s", "k", "d"), "d");
  EXPECT_TRUE(broken.SourceError());
}

TEST_F(ProfileSessionTest, ARefusedWriteFailsTheWholeCommit) {
  const std::string original = "[s]\r\nk=1\r\n";
  const std::string path = MakeFile("t.ini", original);
  ProfileSession files(path, path);
  files.Write("s", "k", "2");
  // This value holds a line break followed by a section header. The session refuses it, and Commit
  // reports the key by name.
  files.Write("s", "bad", "x\r\n[evil]");
  files.Write("s", "j", "3");
  EXPECT_EQ(files.Read("s", "bad"), "") << "a refused write is never applied";

  auto error = files.Commit();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->path, path);
  // The reason names the refused key in double quotes.
  EXPECT_NE(error->reason.find("\"bad\""), std::string::npos) << error->reason;
  EXPECT_EQ(ReadFile(path), original);
  // The batch is gone: reads no longer show it and a later commit writes nothing.
  EXPECT_FALSE(files.HasPendingWrites());
  // With the batch dropped, k reads from the unchanged file again, even though its write came
  // before the refused one.
  EXPECT_EQ(files.Read("s", "k"), "1");
  EXPECT_FALSE(files.Commit());
  EXPECT_EQ(ReadFile(path), original);
}

struct FailureCase {
  const char* name;
  std::string target;  // inside the temporary folder unless empty
  int error;           // the expected system reason; 0 for the missing target
};

TEST_F(ProfileSessionTest, FailedCommitsNameThePathAndReasonAndChangeNothing) {
  MakeFile("plain.ini", "[s]\r\nk=1\r\n");
  fs::create_directory(Path("folder.ini"));
  const FailureCase cases[] = {
      {"empty target path", "", 0},
      {"missing folder", Path("no/such/t.ini"), ENOENT},
      {"target is a folder", Path("folder.ini"), EISDIR},
      {"a file used as a folder", Path("plain.ini/t.ini"), ENOTDIR},
  };
  for (const FailureCase& c : cases) {
    const auto before = FolderNames(dir());
    ProfileSession files(Path("source.ini"), c.target);
    files.Write("s", "k", "2");
    auto error = files.Commit();
    ASSERT_TRUE(error) << c.name;
    // The empty path has no system error to compare against, so only a non-empty reason is
    // checked.
    if (c.error) {
      EXPECT_EQ(error->path, c.target) << c.name;
      EXPECT_EQ(error->reason, std::strerror(c.error)) << c.name;
    } else {
      EXPECT_FALSE(error->reason.empty()) << c.name;
    }
    // Unlike the refused value above, a failure from the file system keeps the batch, so a later
    // Commit can retry it.
    EXPECT_TRUE(files.HasPendingWrites()) << c.name << ": the batch is kept for another try";
    // Nothing may be created anywhere: not in the folder, not inside folder.ini, and plain.ini
    // keeps its bytes.
    EXPECT_EQ(FolderNames(dir()), before) << c.name;
    EXPECT_TRUE(fs::is_empty(Path("folder.ini"))) << c.name;
    EXPECT_EQ(ReadFile(Path("plain.ini")), "[s]\r\nk=1\r\n") << c.name;
  }
}

// Without write permission a commit fails with EACCES. Root may write
// anywhere, so the commit then runs in a child that has become nobody.
TEST_F(ProfileSessionTest, FailsWithoutPermission) {
  // The child that becomes nobody needs search permission on the temporary folder to reach the
  // files below it.
  ASSERT_EQ(::chmod(dir().c_str(), 0755), 0);
  const std::string locked_dir = Path("locked");
  fs::create_directory(locked_dir);
  const std::string in_locked = MakeFile("locked/t.ini", "[s]\r\nk=1\r\n");
  const std::string open_dir = Path("open");
  fs::create_directory(open_dir);
  const std::string read_only = MakeFile("open/t.ini", "[s]\r\nk=1\r\n");
  const bool root = ::geteuid() == 0;
  // Root owns locked, so 0755 already keeps nobody from writing there. A non-root test needs 0555
  // to take away its own write bit.
  ASSERT_EQ(::chmod(locked_dir.c_str(), root ? 0755 : 0555), 0);
  // open is writable by anyone, so the refusal for read_only must come from the file's own mode
  // 0444, not from its folder.
  ASSERT_EQ(::chmod(open_dir.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(read_only.c_str(), 0444), 0);

  for (const std::string& target : {in_locked, read_only}) {
    int status = InChild([&] {
      // setgid has to come before setuid, because once the uid is no longer root the gid can no
      // longer be changed.
      if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 10;
      ProfileSession files(Path("source.ini"), target);
      files.Write("s", "k", "2");
      auto error = files.Commit();
      if (!error) return 11;
      if (error->path != target || error->reason != std::strerror(EACCES)) return 12;
      return 0;
    });
    EXPECT_EQ(status, 0) << target << " (10: cannot become nobody, 11: commit succeeded, 12: wrong error)";
    EXPECT_EQ(ReadFile(target), "[s]\r\nk=1\r\n") << target;
  }
  // Both folders still hold only t.ini, so a refused commit left no temporary entry. The chmod
  // that follows lets the fixture remove locked.
  EXPECT_EQ(FolderNames(locked_dir), std::vector<std::string>{"t.ini"});
  EXPECT_EQ(FolderNames(open_dir), std::vector<std::string>{"t.ini"});
  ::chmod(locked_dir.c_str(), 0755);
}

TEST_F(ProfileSessionTest, ALinkedTargetStaysALink) {
  fs::create_directory(Path("real"));
  const std::string file = MakeFile("real/t.ini", "[s]\r\nk=1\r\n");
  // Three link kinds are covered: an absolute link, a relative one, and a chain of two links that
  // ends in the relative one.
  fs::create_symlink(file, Path("absolute.ini"));
  fs::create_symlink("real/t.ini", Path("relative.ini"));
  fs::create_symlink("relative.ini", Path("chain.ini"));
  int value = 1;
  for (const char* link : {"absolute.ini", "relative.ini", "chain.ini"}) {
    ProfileSession files(Path("source.ini"), Path(link));
    // ++value gives 2, 3 and 4, so each round writes a value that differs from the one before.
    files.WriteInt("s", "k", ++value);
    ASSERT_FALSE(files.Commit()) << link;
    // The name must still be a link, so the commit wrote the file the link leads to rather than
    // putting a regular file in the link's place.
    EXPECT_TRUE(fs::is_symlink(Path(link))) << link;
    EXPECT_EQ(ReadFile(file), "[s]\r\nk=" + std::to_string(value) + "\r\n") << link;
  }
  // The relative link's text is left as it was, not rewritten to an absolute path.
  EXPECT_EQ(fs::read_symlink(Path("relative.ini")), "real/t.ini");
  EXPECT_EQ(FolderNames(Path("real")), std::vector<std::string>{"t.ini"});
}

TEST_F(ProfileSessionTest, KeepsModeAndOwner) {
  const std::string path = MakeFile("t.ini", "[s]\r\nk=1\r\n");
  // 0604 is a mode a newly created file would not get, so keeping it proves the mode was copied.
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    // Only root can give the file an owner other than the process itself.
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  ProfileSession files(Path("source.ini"), path);
  files.Write("s", "k", "2");
  ASSERT_FALSE(files.Commit());

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "the file is replaced, not rewritten in place";
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(ReadFile(path), "[s]\r\nk=2\r\n");

  // Set-user and set-group bits survive too, although changing the owner clears them.
  ASSERT_EQ(::chmod(path.c_str(), 06755), 0);
  // A second commit on the already replaced file adds the set-user and set-group bits to the
  // earlier mode and owner checks.
  ProfileSession again(Path("source.ini"), path);
  again.Write("s", "k", "3");
  ASSERT_FALSE(again.Commit());
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 06755u);
  EXPECT_EQ(after.st_uid, before.st_uid);
}

TEST_F(ProfileSessionTest, ConcurrentCommitsLoseNoKey) {
  const std::string path = MakeFile("shared.ini", "[s]\r\nfirst=1\r\n");
  constexpr int kChildren = 4;
  constexpr int kCommits = 25;
  int go[2];
  // The pipe acts as a start gate, so that all children commit at the same time.
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      char byte;
      ::close(go[1]);
      // read returns 0 only once every copy of the write end is closed. Each child closes its own
      // copy at once, and the parent closes its copy after all forks, so every child starts
      // together.
      if (::read(go[0], &byte, 1) != 0) ::_exit(3);  // starts when the parent closes the pipe
      for (int i = 0; i < kCommits; ++i) {
        // A new session for every commit, so each commit reads the file as the other children left
        // it.
        ProfileSession files(path, path);
        files.Write("s", "c" + std::to_string(c) + "_" + std::to_string(i), std::to_string(i));
        // All of a child's commits overwrite one counts key, so it ends at kCommits only if the
        // child's last commit survived.
        files.WriteInt("counts", "c" + std::to_string(c), i + 1);
        // A failed commit ends the child with status 4, which the parent's check below reports.
        if (files.Commit()) ::_exit(4);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  }
  // The target path is empty because this session only reads.
  ProfileSession check(path, "");
  EXPECT_EQ(check.Read("s", "first"), "1");
  for (int c = 0; c < kChildren; ++c) {
    // Each child's counter must equal kCommits, 25, and each of its 25 unique keys must be
    // present, so no commit overwrote another's.
    EXPECT_EQ(check.Read("counts", "c" + std::to_string(c)), std::to_string(kCommits));
    for (int i = 0; i < kCommits; ++i) {
      EXPECT_EQ(check.Read("s", "c" + std::to_string(c) + "_" + std::to_string(i)), std::to_string(i));
    }
  }
  // No temporary entry is left by any of the 100 commits.
  EXPECT_EQ(FolderNames(dir()), std::vector<std::string>{"shared.ini"});
}

TEST_F(ProfileSessionTest, AUtf16TargetRefusesBytesThatAreNoGbkText) {
  // Twelve bytes that the test name describes as a UTF-16 file holding section [s].
  const std::string original("\xFF\xFE[\0s\0]\0\r\0\n\0", 12);
  const std::string path = MakeFile("wide.ini", original);
  ProfileSession files(Path("source.ini"), path);
  // The test name says these two bytes are no GBK text, so they cannot be stored in the UTF-16
  // target. The commit fails, names the path, and leaves the bytes alone.
  files.Write("s", "k", "\x80\xFF");
  auto error = files.Commit();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->path, path);
  EXPECT_EQ(ReadFile(path), original);
}

}  // namespace
}  // namespace nuv
