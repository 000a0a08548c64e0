#include "core/platform/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace nuv {
namespace {

std::string SystemReason(int err) { return std::strerror(err); }

int Fd(const FileHandle& handle) { return static_cast<int>(handle.get()); }

FileStamp StampFromStat(const struct stat& st) {
  FileStamp stamp;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.changed_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return stamp;
}

// Settings live in files: a folder is refused with the reason the system
// itself gives for writing to one. Anything else that opens is read as a file.
int RefusalOf(const struct stat& st) { return S_ISDIR(st.st_mode) ? EISDIR : 0; }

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

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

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

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void FileHandle::Reset(Native native) {
  if (native_ >= 0) ::close(static_cast<int>(native_));
  native_ = native;
}

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return StampFromStat(st);
}

std::optional<bool> IsSameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return std::nullopt;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<FileError> ReadWholeFile(const std::string& path, FileBytes& out) {
  out = {};
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return FileError{path, SystemReason(errno)};
  }
  struct stat st {};
  if (::fstat(Fd(fd), &st) != 0) return FileError{path, SystemReason(errno)};
  if (int refused = RefusalOf(st)) return FileError{path, SystemReason(refused)};
  out.exists = true;
  out.stamp = StampFromStat(st);
  // Straight into the string, sized by the file; a file that grows meanwhile still reads whole.
  std::size_t used = 0;
  out.bytes.resize(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
  while (true) {
    if (used == out.bytes.size()) out.bytes.resize(out.bytes.size() * 2);
    ssize_t n = ::read(Fd(fd), out.bytes.data() + used, out.bytes.size() - used);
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

std::optional<FileError> LockForWriting(const std::string& path, WriteLock& lock) {
  const fs::path real = ResolveLinks(fs::path(path));
  // The lock lives on the folder: the file itself is replaced by rename, so a
  // lock on it would be lost with the old inode.
  FileHandle folder(::open(FolderOf(real).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return FileError{path, SystemReason(errno)};
  while (::flock(Fd(folder), LOCK_EX) != 0) {
    if (errno != EINTR) return FileError{path, SystemReason(errno)};
  }
  lock.path_ = path;
  lock.file_ = real.string();
  lock.handle_ = std::move(folder);
  return std::nullopt;
}

std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::string_view bytes) {
  const fs::path real(lock.file_);
  auto fail = [&](int err) { return FileError{lock.path_, SystemReason(err)}; };

  struct stat st {};
  const bool had_file = ::stat(real.c_str(), &st) == 0;
  // Replacing by rename would bypass the file's own write protection.
  if (had_file && ::access(real.c_str(), W_OK) != 0) return fail(errno);
  if (had_file) {
    if (int refused = RefusalOf(st)) return fail(refused);
  }
  // A hidden name beside the target, so that the rename stays in one file system.
  std::string temp_leaf = ".";
  temp_leaf += real.filename().string();
  temp_leaf += ".XXXXXX";
  std::string temp_name = (FolderOf(real) / temp_leaf).string();
  FileHandle temp(::mkstemp(temp_name.data()));
  if (!temp.valid()) return fail(errno);
  auto abandon = [&](int err) {
    ::unlink(temp_name.c_str());
    return fail(err);
  };
  if (!WriteAll(Fd(temp), bytes)) return abandon(errno);
  if (::fchmod(Fd(temp), had_file ? (st.st_mode & 07777) : NewFileMode()) != 0) return abandon(errno);
  if (had_file) {
    [[maybe_unused]] int ignored = ::fchown(Fd(temp), st.st_uid, st.st_gid);  // only root may keep another owner
  }
  if (::fsync(Fd(temp)) != 0) return abandon(errno);
  if (::close(static_cast<int>(temp.release())) != 0) return abandon(errno);
  if (::rename(temp_name.c_str(), real.c_str()) != 0) return abandon(errno);
  // The rename itself reaches the disk only with its folder.
  ::fsync(Fd(lock.handle_));
  return std::nullopt;
}

}  // namespace nuv
