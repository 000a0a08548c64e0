#include "core/settings/profile_session.h"

#include <filesystem>
#include <utility>

#include "core/settings/gbk.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

constexpr std::string_view kBrokenFile = "not a readable profile file (broken UTF-16 text)";

// The target as it is on disk under the lock; a missing one reads as empty.
std::optional<FileError> ReadTarget(const WriteLock& lock, ProfileDocument& doc, bool& exists) {
  FileContents current;
  if (auto error = ReadWholeFile(lock, current)) return error;
  exists = current.exists;
  if (!current.exists) return std::nullopt;
  auto parsed = ProfileDocument::Parse(std::move(current.bytes));
  if (!parsed) return FileError{lock.path(), std::string(kBrokenFile)};
  doc = std::move(*parsed);
  return std::nullopt;
}

}  // namespace

ProfileSession::ProfileSession(std::string source_path, std::string target_path)
    : source_path_(std::move(source_path)), target_path_(std::move(target_path)) {}

void ProfileSession::LoadSource() {
  if (committed_) AdoptCommitted();
  if (source_loaded_) return;
  source_loaded_ = true;
  source_ = ProfileDocument();
  FileContents file;
  source_error_ = ReadWholeFile(source_path_, file);
  source_exists_ = file.exists;
  source_read_ = file.exists ? file.stamp : FileStamp{};
  if (!source_error_ && file.exists) {
    if (auto doc = ProfileDocument::Parse(std::move(file.bytes))) {
      source_ = std::move(*doc);
    } else {
      source_error_ = FileError{source_path_, std::string(kBrokenFile)};
    }
  }
  // When source and target are one file, reads must see the writes not yet committed.
  if (!writes_.empty() && SameFile()) {
    for (const PendingWrite& w : writes_) {
      const ProfileDocument::Write write = Pending(w);
      source_.Set(write.section, write.key, write.value);
    }
  }
}

bool ProfileSession::SameFile() {
  if (!same_file_) same_file_ = SameFileOnDisk();
  return *same_file_;
}

bool ProfileSession::SameFileOnDisk() const {
  if (source_path_.empty() || target_path_.empty()) return false;
  // The file the reads come from, when they come from one read from disk.
  if (source_read_.size >= 0) {
    const FileStamp target = StampOf(target_path_);
    if (target.size >= 0) return target.device == source_read_.device && target.inode == source_read_.inode;
  } else if (std::optional<bool> same = IsSameFile(source_path_, target_path_)) {
    return *same;
  }
  // A file not yet on disk is the same when both names lead to one place.
  std::error_code e1, e2;
  fs::path pa = fs::weakly_canonical(fs::absolute(source_path_, e1), e1);
  fs::path pb = fs::weakly_canonical(fs::absolute(target_path_, e2), e2);
  return !e1 && !e2 && pa == pb;
}

std::string ProfileSession::Read(std::string_view section, std::string_view key, std::string_view default_value,
                                 std::size_t buffer_length) {
  LoadSource();
  return source_.Get(section, key, default_value, buffer_length);
}

bool ProfileSession::SourceExists() {
  LoadSource();
  return source_exists_;
}

const std::optional<FileError>& ProfileSession::SourceError() {
  LoadSource();
  return source_error_;
}

void ProfileSession::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (auto why = ProfileDocument::CheckWrite(section, key, value)) {
    if (!refused_) {
      refused_ = FileError{target_path_, "refused to write key \"" + std::string(key) + "\" of section \"" +
                                             std::string(section) + "\": " + *why};
    }
    return;
  }
  if (SameFile()) {
    LoadSource();
    source_.Set(section, key, value);
  }
  if (writes_.empty()) {  // a page's worth without regrowth
    writes_.reserve(64);
    pending_bytes_.reserve(2048);
  }
  writes_.push_back({pending_bytes_.size(), section.size(), key.size(), value.size()});
  pending_bytes_.append(section).append(key).append(value);
}

ProfileDocument::Write ProfileSession::Pending(const PendingWrite& w) const {
  const std::string_view bytes = std::string_view(pending_bytes_).substr(w.at);
  return {bytes.substr(0, w.section_size), bytes.substr(w.section_size, w.key_size),
          bytes.substr(w.section_size + w.key_size, w.value_size)};
}

void ProfileSession::ClearWrites() {
  writes_.clear();
  pending_bytes_.clear();
}

void ProfileSession::WriteInt(std::string_view section, std::string_view key, long long value) {
  Write(section, key, std::to_string(value));
}

std::optional<FileError> ProfileSession::Commit() {
  if (refused_) return DropRefusedBatch();
  if (writes_.empty()) return std::nullopt;
  if (target_path_.empty()) return FileError{"(no target file)", "the command line names no target file"};

  WriteLock lock;
  if (auto error = LockForWriting(target_path_, lock)) return error;
  ProfileDocument doc;
  bool existed = false;
  if (auto error = ReadTarget(lock, doc, existed)) return error;
  bool changed = false;
  if (auto error = ApplyWrites(doc, changed)) return error;
  if (!changed && existed) {  // an equal file is left alone, stamp and all
    ClearWrites();
    return std::nullopt;
  }
  if (auto error = ReplaceAtomically(lock, doc.Pieces())) return error;
  ClearWrites();
  same_file_.reset();  // the target may have become another file while unlocked
  source_read_ = {};   // and the reads may come from the commit from now on
  committed_ = std::move(doc);
  return std::nullopt;
}

// The operation is incomplete: none of its writes may land, and reads of the
// same file must no longer show them.
std::optional<FileError> ProfileSession::DropRefusedBatch() {
  ClearWrites();
  committed_.reset();
  source_read_ = {};
  source_loaded_ = false;
  return std::exchange(refused_, std::nullopt);
}

std::optional<FileError> ProfileSession::ApplyWrites(ProfileDocument& doc, bool& changed) const {
  std::vector<ProfileDocument::Write> batch;
  batch.reserve(writes_.size());
  for (const PendingWrite& pending : writes_) {
    const ProfileDocument::Write w = Pending(pending);
    if (doc.IsUtf16() && (!gbk::ToUtf8(w.section) || !gbk::ToUtf8(w.key) || !gbk::ToUtf8(w.value))) {
      return FileError{target_path_, "key \"" + std::string(w.key) + "\" holds bytes that are not GBK text"};
    }
    batch.push_back(w);
  }
  changed = doc.Apply(batch);
  return std::nullopt;
}

// Reads of the committed file answer from what was just written, without
// reading it again. Settled at the next read, not at the commit: a silent
// transfer ends with its commit and needs not look at the files again.
void ProfileSession::AdoptCommitted() {
  ProfileDocument committed = std::move(*committed_);
  committed_.reset();
  if (!SameFile()) return;
  source_ = std::move(committed);
  source_loaded_ = true;
  source_exists_ = true;
  source_error_.reset();
}

}  // namespace nuv
