#include "core/settings/profile_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/settings/gbk.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

std::string SystemReason(int err) { return std::strerror(err); }

// Closes a descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The file a chain of symbolic links ends at, so that a linked target stays a link.
fs::path ResolveLinks(fs::path p) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    fs::path next = fs::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

FileStamp StampFromStat(const struct stat& st) {
  FileStamp stamp;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.changed_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return stamp;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return StampFromStat(st);
}

std::optional<FileError> ReadWholeFile(const std::string& path, FileBytes& out) {
  out = {};
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return FileError{path, SystemReason(errno)};
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FileError{path, SystemReason(errno)};
  if (S_ISDIR(st.st_mode)) return FileError{path, SystemReason(EISDIR)};
  out.exists = true;
  out.stamp = StampFromStat(st);
  // Straight into the string, sized by the file; a file that grows meanwhile still reads whole.
  std::size_t used = 0;
  out.bytes.resize(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
  while (true) {
    if (used == out.bytes.size()) out.bytes.resize(out.bytes.size() * 2);
    ssize_t n = ::read(fd.get(), out.bytes.data() + used, out.bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileError{path, SystemReason(errno)};
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  out.bytes.resize(used);
  return std::nullopt;
}

ProfileSession::ProfileSession(std::string source_path, std::string target_path)
    : source_path_(std::move(source_path)), target_path_(std::move(target_path)) {}

void ProfileSession::LoadSource() {
  // Another operation (or program) may have replaced the file since it was read.
  if (source_loaded_ && StampOf(source_path_) == source_stamp_) return;
  source_loaded_ = true;
  source_ = ProfileDocument();
  FileBytes file;
  source_error_ = ReadWholeFile(source_path_, file);
  source_exists_ = file.exists;
  source_stamp_ = file.stamp;
  if (!source_error_ && file.exists) {
    if (auto doc = ProfileDocument::Parse(std::move(file.bytes))) {
      source_ = std::move(*doc);
    } else {
      source_error_ = FileError{source_path_, "not a readable profile file (broken UTF-16 text)"};
    }
  }
  ApplyPendingToSource();
}

// When source and target are one file, reads must see the writes not yet committed.
void ProfileSession::ApplyPendingToSource() {
  if (writes_.empty() || !SameFile()) return;
  for (const PendingWrite& w : writes_) source_.Set(w.section, w.key, w.value);
}

bool ProfileSession::SameFile() const {
  if (source_path_.empty() || target_path_.empty()) return false;
  struct stat a {}, b {};
  if (::stat(source_path_.c_str(), &a) == 0 && ::stat(target_path_.c_str(), &b) == 0) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  }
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
  writes_.push_back({std::string(section), std::string(key), std::string(value)});
}

void ProfileSession::WriteInt(std::string_view section, std::string_view key, long long value) {
  Write(section, key, std::to_string(value));
}

std::optional<FileError> ProfileSession::Commit() {
  if (refused_) {
    // The operation is incomplete: none of its writes may land, and reads of
    // the same file must no longer show them.
    writes_.clear();
    source_loaded_ = false;
    return std::exchange(refused_, std::nullopt);
  }
  if (writes_.empty()) return std::nullopt;
  if (target_path_.empty()) return FileError{"(no target file)", "the command line names no target file"};

  const fs::path real = ResolveLinks(fs::path(target_path_));
  const fs::path dir = real.has_parent_path() ? real.parent_path() : fs::path(".");
  auto fail = [&](int err) { return FileError{target_path_, SystemReason(err)}; };

  // The lock lives on the folder: the file itself is replaced by rename, so a
  // lock on it would be lost with the old inode.
  Fd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() < 0) return fail(errno);
  while (::flock(dir_fd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return fail(errno);
  }

  FileBytes current;
  if (auto err = ReadWholeFile(real.string(), current)) return FileError{target_path_, err->reason};
  ProfileDocument doc;
  if (current.exists) {
    auto parsed = ProfileDocument::Parse(std::move(current.bytes));
    if (!parsed) return FileError{target_path_, "not a readable profile file (broken UTF-16 text)"};
    doc = std::move(*parsed);
  }
  bool changed = false;
  for (const PendingWrite& w : writes_) {
    if (doc.IsUtf16() && (!gbk::ToUtf8(w.section) || !gbk::ToUtf8(w.key) || !gbk::ToUtf8(w.value))) {
      return FileError{target_path_, "key \"" + w.key + "\" holds bytes that are not GBK text"};
    }
    changed |= doc.Set(w.section, w.key, w.value);
  }
  if (!changed && current.exists) {
    writes_.clear();
    return std::nullopt;
  }

  struct stat st {};
  const bool had_file = ::stat(real.c_str(), &st) == 0;
  // Replacing by rename would bypass the file's own write protection.
  if (had_file && ::access(real.c_str(), W_OK) != 0) return fail(errno);
  // A hidden name beside the target, so that the rename stays in one file system.
  std::string temp_leaf = ".";
  temp_leaf += real.filename().string();
  temp_leaf += ".XXXXXX";
  std::string temp_name = (dir / temp_leaf).string();
  Fd tmp(::mkstemp(temp_name.data()));
  if (tmp.get() < 0) return fail(errno);
  auto abandon = [&](int err) {
    ::unlink(temp_name.c_str());
    return fail(err);
  };
  const std::string bytes = doc.Serialize();
  if (!WriteAll(tmp.get(), bytes)) return abandon(errno);
  if (::fchmod(tmp.get(), had_file ? (st.st_mode & 07777) : NewFileMode()) != 0) return abandon(errno);
  if (had_file) {
    [[maybe_unused]] int ignored = ::fchown(tmp.get(), st.st_uid, st.st_gid);  // only root may keep another owner
  }
  if (::fsync(tmp.get()) != 0) return abandon(errno);
  if (::close(tmp.release()) != 0) return abandon(errno);
  if (::rename(temp_name.c_str(), real.c_str()) != 0) return abandon(errno);
  ::fsync(dir_fd.get());

  writes_.clear();
  if (SameFile()) {
    source_ = std::move(doc);
    source_loaded_ = true;
    source_exists_ = true;
    source_error_.reset();
    source_stamp_ = StampOf(source_path_);
  }
  return std::nullopt;
}

}  // namespace nuv
