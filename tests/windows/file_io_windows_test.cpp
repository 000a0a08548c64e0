// The Windows implementation of the file layer: what it refuses, the lock
// between writers, and the replace that keeps the target's attributes and
// leaves nothing behind.
#include "core/platform/file_io.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

class FileIoWindowsTest : public test::TempDirTest {
 protected:
  static DWORD Attributes(const std::string& path) { return ::GetFileAttributesW(fs::path(path).c_str()); }
  // Locks `path`, waiting up to `wait_ms`, then replaces it. The first error is returned, and the
  // lock is released when `lock` goes out of scope.
  static std::optional<FileError> Replace(const std::string& path, std::string_view bytes, int wait_ms = 1000) {
    WriteLock lock;
    if (auto error = LockForWriting(path, lock, wait_ms)) return error;
    return ReplaceAtomically(lock, bytes);
  }
};

TEST_F(FileIoWindowsTest, ReadsRegularFilesOnly) {
  const std::string file = MakeFile("t.ini", "[s]\r\nk=v\r\n");
  FileBytes read;
  // ReadWholeFile returns no error on success.
  EXPECT_FALSE(ReadWholeFile(file, read));
  EXPECT_TRUE(read.exists);
  EXPECT_EQ(read.bytes, "[s]\r\nk=v\r\n");
  EXPECT_EQ(read.stamp, StampOf(file));
  // Five bytes for "[s]\r\n" plus five for "k=v\r\n" make 10.
  EXPECT_EQ(read.stamp.size, 10);

  struct Case {
    const char* name;
    std::string path;
    std::optional<std::string> reason;  // nullopt: no error, and no file
  };
  fs::create_directory(Path("folder"));
  // A missing file or folder is not an error, only a file that does not exist. A directory or the
  // NUL device is refused with a reason.
  const std::vector<Case> cases = {
      {"missing file", Path("missing.ini"), std::nullopt},
      {"missing folder", Path("nowhere\\t.ini"), std::nullopt},
      {"folder", Path("folder"), "Is a directory"},
      {"device", "NUL", "not a regular file"},
  };
  for (const Case& c : cases) {
    FileBytes out;
    // Preset to true so the test sees the read clear it.
    out.exists = true;
    const std::optional<FileError> error = ReadWholeFile(c.path, out);
    EXPECT_FALSE(out.exists) << c.name;
    ASSERT_EQ(error.has_value(), c.reason.has_value()) << c.name;
    if (error) {
      // Errors read as the path, a colon and the reason.
      EXPECT_EQ(error->Message(), c.path + ": " + *c.reason) << c.name;
    }
  }
}

TEST_F(FileIoWindowsTest, RefusesFilesBeyondTheLimitWithoutReadingThem) {
  const std::string file = Path("huge.ini");
  HANDLE handle = ::CreateFileW(fs::path(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = kMaxProfileBytes + 1;
  // Moving the end of the file past the limit makes it one byte too large without writing any
  // data.
  EXPECT_TRUE(::SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle));
  ::CloseHandle(handle);
  FileBytes out;
  const std::optional<FileError> error = ReadWholeFile(file, out);
  ASSERT_TRUE(error);
  EXPECT_NE(error->reason.find("larger than 256 MiB"), std::string::npos);
  // The size alone refuses the file; out.bytes stays empty.
  EXPECT_TRUE(out.bytes.empty());
}

TEST_F(FileIoWindowsTest, ReplacesAndKeepsTheTargetsAttributes) {
  const std::string file = MakeFile("t.ini", "old");
  ASSERT_TRUE(::SetFileAttributesW(fs::path(file).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  const FileStamp before = StampOf(file);
  ASSERT_FALSE(Replace(file, "new bytes"));
  EXPECT_EQ(test::ReadFile(file), "new bytes");
  // The hidden attribute survives the replace, and the result is not read-only.
  EXPECT_EQ(Attributes(file) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), DWORD{FILE_ATTRIBUTE_HIDDEN});
  EXPECT_NE(StampOf(file), before);

  // A missing file is created, in pieces as the engine hands them over.
  const std::string created = Path("new.ini");
  // Locking a file that does not exist yet succeeds.
  WriteLock lock;
  ASSERT_FALSE(LockForWriting(created, lock));
  const std::string large(100000, 'x');
  // An empty piece and a 100000-byte piece are written in order as one file.
  const std::vector<std::string_view> pieces = {"[s]\r\n", "", large, "\r\nk=v\r\n"};
  ASSERT_FALSE(ReplaceAtomically(lock, pieces));
  EXPECT_EQ(test::ReadFile(created), "[s]\r\n" + large + "\r\nk=v\r\n");
  // A new file gets no hidden attribute.
  EXPECT_EQ(Attributes(created) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(FileIoWindowsTest, RefusalsLeaveTheTargetAndTheFolderAsTheyWere) {
  const std::string read_only = MakeFile("read-only.ini", "keep");
  ASSERT_TRUE(::SetFileAttributesW(fs::path(read_only).c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string linked = MakeFile("linked.ini", "keep");
  // The file system may not support hard links, so that case is added only when the link was made.
  const bool hard_links = ::CreateHardLinkW(fs::path(Path("other-name.ini")).c_str(), fs::path(linked).c_str(), nullptr);
  fs::create_directory(Path("folder"));
  struct Case {
    const char* name;
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"read-only file", read_only, "Permission denied"},
      {"folder", Path("folder"), "Is a directory"},
      {"missing folder", Path("nowhere\\t.ini"), "No such file or directory"},
  };
  if (hard_links) cases.push_back({"hard link", linked, "the file has other names (hard links); a replace would split them"});
  // A refused replace may leave no lock or temporary file in the folder.
  const std::vector<std::string> names_before = test::FolderNames(dir());
  for (const Case& c : cases) {
    const std::optional<FileError> error = Replace(c.path, "new");
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->Message(), c.path + ": " + c.reason) << c.name;
  }
  EXPECT_EQ(test::ReadFile(read_only), "keep");
  EXPECT_EQ(test::ReadFile(linked), "keep");
  EXPECT_EQ(test::FolderNames(dir()), names_before);
  ::SetFileAttributesW(fs::path(read_only).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Names are compared ignoring case, so a writer that spells the target
// otherwise still waits; the lock file goes with its last holder.
TEST_F(FileIoWindowsTest, TheLockKeepsOutAWriterThatSpellsTheNameOtherwise) {
  const std::string file = MakeFile("Target.ini", "x");
  {
    WriteLock first;
    ASSERT_FALSE(LockForWriting(file, first));
    // The same name, all capitals, and a path through "." all name the same file and must wait.
    for (const std::string& name : {file, Path("TARGET.INI"), (dir() / "." / "target.ini").string()}) {
      WriteLock second;
      // A wait of 100 ms, so each refusal comes quickly.
      const std::optional<FileError> error = LockForWriting(name, second, 100);
      ASSERT_TRUE(error) << name;
      EXPECT_EQ(error->Message(), name + ": locked by another process");
    }
  }
  // The first holder's scope has ended, so its lock and lock file are gone and another spelling
  // succeeds.
  WriteLock again;
  EXPECT_FALSE(LockForWriting(Path("TARGET.INI"), again, 100));
  EXPECT_TRUE(IsSameFile(file, Path("TARGET.INI")).value_or(false));
}

// A killed commit leaves its temporary file beside the lock file, of the
// same name but for the ending; the next commit removes it.
TEST_F(FileIoWindowsTest, ACommitRemovesWhatAKilledOneLeft) {
  const std::string file = MakeFile("t.ini", "old");
  const std::vector<std::string> before = test::FolderNames(dir());
  std::string lock_name;
  {
    WriteLock lock;
    ASSERT_FALSE(LockForWriting(file, lock));
    for (const std::string& name : test::FolderNames(dir())) {
      // The lock file is the folder entry starting with ".nuvconf-".
      if (name.starts_with(".nuvconf-")) lock_name = name;
    }
  }
  ASSERT_TRUE(lock_name.ends_with(".lock")) << lock_name;
  // Once the lock is released the folder is as it was.
  EXPECT_EQ(test::FolderNames(dir()), before);
  // The leftover is named after the lock file with ".tmp" in place of ".lock", whose five
  // characters are cut off.
  test::WriteFile(Path(lock_name.substr(0, lock_name.size() - 5) + ".tmp"), "half a commit");
  ASSERT_FALSE(Replace(file, "new"));
  EXPECT_EQ(test::ReadFile(file), "new");
  // The commit removed the leftover as well as its own files.
  EXPECT_EQ(test::FolderNames(dir()), before);
}

TEST_F(FileIoWindowsTest, IsSameFileComparesFilesNotNames) {
  const std::string file = MakeFile("t.ini", "x");
  const std::string other = MakeFile("u.ini", "x");
  // The result is true, false, or nullopt when a file is missing; names differing only in case are
  // one file.
  EXPECT_EQ(IsSameFile(file, Path("T.INI")), true);
  EXPECT_EQ(IsSameFile(file, other), false);
  EXPECT_EQ(IsSameFile(file, Path("missing.ini")), std::nullopt);
  // A hard link is another name for the same file, so it compares equal.
  if (::CreateHardLinkW(fs::path(Path("hard.ini")).c_str(), fs::path(file).c_str(), nullptr)) {
    EXPECT_EQ(IsSameFile(file, Path("hard.ini")), true);
  }
}

}  // namespace
}  // namespace nuv
