#pragma once
// One operation on the settings files: reads from the source file, writes
// collected for the target file and committed at once.
//
// The source is read from disk when first needed and again whenever the file
// on disk has changed since. Writes are applied in memory and reach the disk
// only through Commit, which replaces the target atomically under an exclusive
// lock, so a crash leaves the old file or the new one and two processes
// committing to one file lose neither's keys. When source and target are the
// same file, reads see the session's own pending writes too.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/profile_document.h"

namespace nuv {

// Buffer lengths of the profile reads: every value, and the extension lists.
inline constexpr std::size_t kValueBuffer = 100;
inline constexpr std::size_t kExtListBuffer = 1000;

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

class ProfileSession {
 public:
  ProfileSession(std::string source_path, std::string target_path);

  const std::string& source_path() const { return source_path_; }
  const std::string& target_path() const { return target_path_; }

  // GetPrivateProfileStringA on the source file (GBK in, GBK out).
  std::string Read(std::string_view section, std::string_view key, std::string_view default_value = "",
                   std::size_t buffer_length = kValueBuffer);

  // Whether the source file exists as a file, by its exact name.
  bool SourceExists();
  // Why the source could not be read; nullopt when it was read or is simply missing.
  const std::optional<FileError>& SourceError();

  // Queues WritePrivateProfileStringA on the target. A write that would break
  // the file structure is refused: the session remembers the first refusal,
  // and Commit then fails without touching the target and drops the batch.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, long long value);

  bool HasPendingWrites() const { return !writes_.empty(); }

  // Applies every queued write to the current target file in one atomic step.
  // On success the queue is emptied; on failure the target is unchanged and
  // the queue is kept for another try (except after a refusal, above).
  std::optional<FileError> Commit();

 private:
  struct PendingWrite {
    std::string section, key, value;
  };
  void LoadSource();
  bool SameFile() const;
  void ApplyPendingToSource();

  std::string source_path_;
  std::string target_path_;
  bool source_loaded_ = false;
  bool source_exists_ = false;
  std::optional<FileError> source_error_;
  FileStamp source_stamp_;
  ProfileDocument source_;
  std::vector<PendingWrite> writes_;
  std::optional<FileError> refused_;
};

// Reads a whole file. A missing file is no error: `exists` stays false.
struct FileBytes {
  bool exists = false;
  std::string bytes;
  FileStamp stamp;  // of the bytes read
};
std::optional<FileError> ReadWholeFile(const std::string& path, FileBytes& out);

}  // namespace nuv
