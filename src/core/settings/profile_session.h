#pragma once
// One operation on the settings files: reads from the source file, writes
// collected for the target file and committed at once.
//
// The source is read from disk once, when first needed: a file rewritten
// meanwhile cannot give one operation values of two versions. Writes are
// applied in memory and reach the disk only through Commit, which replaces the
// target atomically under an exclusive lock, so a crash leaves the old file or
// the new one and two processes committing to one file lose neither's keys.
// When source and target are the same file, reads see the session's own
// pending writes too, and after a commit the file as committed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/file_io.h"
#include "core/settings/profile_document.h"

namespace nuv {

// Buffer lengths of the profile reads: every value, and the extension lists.
inline constexpr std::size_t kValueBuffer = 100;
inline constexpr std::size_t kExtListBuffer = 1000;

// Whether `value`, once written, comes back whole through a read with `buffer_length`.
constexpr bool ReadsBackWhole(std::string_view value, std::size_t buffer_length = kValueBuffer) {
  return value.size() < buffer_length;
}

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
  // A queued write. Its section, key and value lie one after the other in
  // pending_bytes_: one buffer for a whole batch, not three strings a write.
  struct PendingWrite {
    std::size_t at = 0, section_size = 0, key_size = 0, value_size = 0;
  };
  ProfileDocument::Write Pending(const PendingWrite& w) const;
  void ClearWrites();
  void LoadSource();
  bool SameFile();
  bool SameFileOnDisk() const;
  std::optional<FileError> DropRefusedBatch();
  std::optional<FileError> ApplyWrites(ProfileDocument& doc, bool& changed) const;
  void AdoptCommitted();

  std::string source_path_;
  std::string target_path_;
  bool source_loaded_ = false;
  bool source_exists_ = false;
  FileStamp source_read_;  // of the source as read from disk, while the reads come from it
  std::optional<FileError> source_error_;
  std::optional<bool> same_file_;  // settled when first needed, and again after a commit
  ProfileDocument source_;
  std::optional<ProfileDocument> committed_;  // the target as last committed
  std::vector<PendingWrite> writes_;
  std::string pending_bytes_;
  std::optional<FileError> refused_;
};

}  // namespace nuv
