#pragma once
// The profile engine's file work on the system: owning handles, the lock that
// writers of one file take, whole-file reads, file stamps and the atomic
// replace. Each system has its own implementation of this header, chosen by
// the build; nothing above it calls the system for files.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace nuv {

// A failed file operation: the file and the system's reason.
struct FileError {
  std::string path;
  std::string reason;
  // One line: control characters of a path (a file name may hold a line
  // break) are shown escaped, so that the message cannot pass for two.
  std::string Message() const { return Escaped(path) + ": " + Escaped(reason); }
  static std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c >= 0x20 && c != 0x7F) {  // never the second byte of a GBK character
        out += ch;
      } else {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
    return out;
  }
};

// Larger settings files are refused rather than read: a profile file of the
// suite is a few KiB, and a source without an end (a device) must not take
// all memory.
inline constexpr long long kMaxProfileBytes = 256LL << 20;

// How long a commit waits for another writer of the same file.
inline constexpr int kLockWaitMs = 5000;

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

// Reads a whole regular file. A missing file is no error: `exists` stays
// false. A folder, anything else that is no regular file (a FIFO, a device)
// and a file beyond kMaxProfileBytes are refused without blocking.
struct FileBytes {
  bool exists = false;
  std::string bytes;
  FileStamp stamp;  // of the bytes read
};

// Asks the system to back a buffer that is about to be filled whole with
// memory now, in one call, and with large pages where whole ones fit inside
// it. Otherwise a large read takes one page fault per small page, each in
// the middle of the copy. Only pages inside the range, so that no memory is
// added. A hint: where the system has nothing of the kind, nothing happens.
void PrepareToFill(char* data, std::size_t size);

// Bytes in memory that is not cleared before it is filled: a large file read
// into it is touched once, by the read. A copy copies the bytes.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  // Room for `capacity` bytes, holding none yet.
  explicit ByteBuffer(std::size_t capacity)
      : data_(std::make_unique_for_overwrite<char[]>(capacity > 0 ? capacity : 1)), capacity_(capacity) {}
  // Room for `capacity` bytes that are about to be written whole.
  static ByteBuffer ToFill(std::size_t capacity) {
    ByteBuffer buffer(capacity);
    PrepareToFill(buffer.data(), capacity);
    return buffer;
  }
  static ByteBuffer CopyOf(std::string_view bytes) {
    ByteBuffer buffer = ToFill(bytes.size());
    bytes.copy(buffer.data(), bytes.size());
    buffer.set_size(bytes.size());
    return buffer;
  }
  ByteBuffer(const ByteBuffer& other) : ByteBuffer(CopyOf(other.view())) {}
  ByteBuffer& operator=(const ByteBuffer& other) {
    if (this != &other) *this = CopyOf(other.view());
    return *this;
  }
  ByteBuffer(ByteBuffer&& other) noexcept
      : data_(std::move(other.data_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  void set_size(std::size_t size) { size_ = size < capacity_ ? size : capacity_; }
  // Twice the room, the bytes kept: for a file that grows while it is read.
  void Grow() {
    ByteBuffer larger(capacity_ > 0 ? capacity_ * 2 : 1);
    std::copy_n(data(), size_, larger.data());
    larger.set_size(size_);
    *this = std::move(larger);
  }
  std::string_view view() const { return size_ ? std::string_view(data_.get(), size_) : std::string_view(); }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
};

// ReadWholeFile into a ByteBuffer: the same checks and errors, and the bytes
// land straight in memory sized by the file (a file that grows meanwhile
// still reads whole, up to the limit).
struct FileContents {
  bool exists = false;
  ByteBuffer bytes;
  FileStamp stamp;  // of the bytes read
};
std::optional<FileError> ReadWholeFile(const std::string& path, FileContents& out);

// ReadWholeFile into a string, for callers that keep the bytes as text.
inline std::optional<FileError> ReadWholeFile(const std::string& path, FileBytes& out) {
  FileContents contents;
  std::optional<FileError> error = ReadWholeFile(path, contents);
  out = {};
  out.exists = contents.exists;
  out.bytes.assign(contents.bytes.view());
  out.stamp = contents.stamp;
  return error;
}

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
// object goes. Only those who may write the file can take it, so a reader
// cannot hold commits up. Taking it also settles which file a linked path
// ends at, so that the read and the replace under one lock reach the same file.
class WriteLock {
 public:
  WriteLock() = default;
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock();

  const std::string& path() const { return path_; }  // as the caller named it
  const std::string& file() const { return file_; }  // at the end of its links

 private:
  friend std::optional<FileError> LockForWriting(const std::string& path, WriteLock& lock, int wait_ms);
  friend std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::span<const std::string_view> pieces);
  std::string path_, file_, lock_file_;
  FileHandle handle_;
  // The file as the check under the lock found it, for the replace to give
  // the new file: whether it was there, its owner and its permission bits
  // (where the system has them).
  bool file_existed_ = false;
  unsigned file_owner_ = 0, file_group_ = 0, file_mode_ = 0;
  // Whether the lock file is this lock's own making and untouched, so that
  // it can become the new file, and whether it became the new file.
  mutable bool own_lock_file_ = false, lock_file_replaced_ = false;
  // Whether a commit was killed here (its lock file was left), so that a
  // temporary file of it may be left too: removed by the replace, or else
  // at the release.
  mutable bool temp_may_be_left_ = false;
};

// Refuses a target that is no regular file, has other names (hard links) or
// is reached through a link that someone else could have planted. Waits at
// most `wait_ms` for another writer, then fails with "locked by another
// process". Leftovers of an earlier commit that was killed are removed
// while the lock is held: by the lock itself, the replace, or the release.
std::optional<FileError> LockForWriting(const std::string& path, WriteLock& lock, int wait_ms = kLockWaitMs);

// The locked file, its failures reported under the name it was locked by.
inline std::optional<FileError> ReadWholeFile(const WriteLock& lock, FileBytes& out) {
  std::optional<FileError> error = ReadWholeFile(lock.file(), out);
  if (error) error->path = lock.path();
  return error;
}
inline std::optional<FileError> ReadWholeFile(const WriteLock& lock, FileContents& out) {
  std::optional<FileError> error = ReadWholeFile(lock.file(), out);
  if (error) error->path = lock.path();
  return error;
}

// One replace per lock: the lock file may become the new file, and the next
// writer may start from then on.
//
// Replaces the locked file by `bytes` in one step: a crash leaves the old
// file or the new one. The new file keeps the old one's permissions (set-id
// bits included) and, where the system allows, its owner (a file that was
// missing gets the mode new files get); a linked path stays a link. A folder
// is refused, and a refused or failed replace leaves the file as it was, with
// no temporary file behind: a file-size limit fails the write instead of
// ending the process, and a request to stop waits until the replace is done.
// The new file's bytes are `pieces` one after the other, written as they are
// (with one gathering write where the system has one), never joined first.
std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::span<const std::string_view> pieces);
inline std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::string_view bytes) {
  return ReplaceAtomically(lock, std::span<const std::string_view>(&bytes, 1));
}

}  // namespace nuv
