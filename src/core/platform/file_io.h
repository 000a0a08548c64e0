#pragma once
// The profile engine's file work on the system: owning handles, the lock that
// writers of one file take, whole-file reads, file stamps and the atomic
// replace. Each system has its own implementation of this header, chosen by
// the build; nothing above it calls the system for files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nuv {

// A failed file operation: the file and the system's reason.
struct FileError {
  std::string path;
  std::string reason;
  std::string Message() const { return path + ": " + reason; }
};

// Which version of a file is on disk: a replaced or rewritten file gets
// another stamp. A missing file has the default stamp.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = -1, modified_ns = 0, changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// Whether two paths name one file on disk; nullopt when either cannot be looked up.
std::optional<bool> IsSameFile(const std::string& a, const std::string& b);

// Reads a whole file. A missing file is no error: `exists` stays false. A
// folder is refused.
struct FileBytes {
  bool exists = false;
  std::string bytes;
  FileStamp stamp;  // of the bytes read
};
std::optional<FileError> ReadWholeFile(const std::string& path, FileBytes& out);

// An open file or folder of the system, closed when the handle goes.
class FileHandle {
 public:
  using Native = std::intptr_t;  // wide enough for a descriptor or a system handle
  static constexpr Native kNone = -1;

  FileHandle() = default;
  explicit FileHandle(Native native) : native_(native) {}
  FileHandle(FileHandle&& other) noexcept : native_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) Reset(other.release());
    return *this;
  }
  ~FileHandle() { Reset(kNone); }

  bool valid() const { return native_ != kNone; }
  Native get() const { return native_; }
  Native release() { return std::exchange(native_, kNone); }

 private:
  void Reset(Native native);  // closes the handle held before
  Native native_ = kNone;
};

// Writers of one file take turns: the lock is exclusive and held until the
// object goes. Taking it also settles which file a linked path ends at, so
// that the read and the replace under one lock reach the same file.
class WriteLock {
 public:
  const std::string& path() const { return path_; }  // as the caller named it
  const std::string& file() const { return file_; }  // at the end of its links

 private:
  friend std::optional<FileError> LockForWriting(const std::string& path, WriteLock& lock);
  friend std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::string_view bytes);
  std::string path_, file_;
  FileHandle handle_;
};

// Waits as long as another writer holds the lock.
std::optional<FileError> LockForWriting(const std::string& path, WriteLock& lock);

// The locked file, its failures reported under the name it was locked by.
inline std::optional<FileError> ReadWholeFile(const WriteLock& lock, FileBytes& out) {
  std::optional<FileError> error = ReadWholeFile(lock.file(), out);
  if (error) error->path = lock.path();
  return error;
}

// Replaces the locked file by `bytes` in one step: a crash leaves the old
// file or the new one. The new file keeps the old one's permissions and, where
// the system allows, its owner (a file that was missing gets the mode new
// files get); a linked path stays a link. A folder is refused, and a refused
// or failed replace leaves the file as it was.
std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::string_view bytes);

}  // namespace nuv
