#include "core/platform/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace nuv {
namespace {

std::string SystemReason(int err) { return std::strerror(err); }

constexpr std::string_view kNotRegular = "not a regular file";
constexpr std::string_view kTooLarge = "larger than 256 MiB, not a settings file";
constexpr std::string_view kLocked = "locked by another process";
constexpr std::string_view kHardLinked = "the file has other names (hard links); a replace would split them";
constexpr std::string_view kPlantedLink =
    "reached through a link in a folder others may write, to a file of another owner";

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

// Settings live in regular files. A folder is refused with the reason the
// system itself gives for writing to one; a device or FIFO would be replaced
// by a file, or block.
std::optional<std::string> KindRefusal(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return SystemReason(EISDIR);
  if (!S_ISREG(st.st_mode)) return std::string(kNotRegular);
  return std::nullopt;
}

std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

std::string LeafOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The lock and temporary files of a target are named by a hash of its name:
// short, so that a target name of the longest legal length still has room,
// and fixed, so that a later commit finds what a killed one left.
std::string SideName(const std::string& file, std::string_view suffix) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (unsigned char c : LeafOf(file)) hash = (hash ^ c) * 1099511628211ULL;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = FolderOf(file) + "/.nuvconf-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0xF];
  name += suffix;
  return name;
}

// The file a chain of symbolic links ends at, so that a linked target stays a
// link. A link that sits in a folder others may write is followed only when it
// is ours or belongs to the owner of the file it ends at: otherwise anyone
// could steer a privileged commit onto a file of theirs.
std::optional<FileError> ResolveTarget(const std::string& path, std::string& real) {
  std::vector<uid_t> doubtful_owners;
  std::string p = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (hops == 40) return FileError{path, SystemReason(ELOOP)};
    struct stat folder {};
    if (::stat(FolderOf(p).c_str(), &folder) == 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 &&
        st.st_uid != ::geteuid()) {
      doubtful_owners.push_back(st.st_uid);
    }
    std::string next(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), next.data(), next.size());
    if (n < 0) return FileError{path, SystemReason(errno)};
    if (static_cast<std::size_t>(n) == next.size()) return FileError{path, SystemReason(ENAMETOOLONG)};
    next.resize(static_cast<std::size_t>(n));
    p = next.starts_with('/') || p.find('/') == std::string::npos ? next : FolderOf(p) + "/" + next;
  }
  if (!doubtful_owners.empty()) {
    struct stat end {};
    const bool exists = ::stat(p.c_str(), &end) == 0;
    for (uid_t owner : doubtful_owners) {
      if (!exists || end.st_uid != owner) return FileError{path, std::string(kPlantedLink)};
    }
  }
  real = std::move(p);
  return std::nullopt;
}

// What may not be replaced: checked before the lock is taken and again under it.
std::optional<std::string> TargetRefusal(const std::string& file, struct stat& st, bool& exists) {
  exists = ::stat(file.c_str(), &st) == 0;
  if (!exists) return std::nullopt;
  if (auto refused = KindRefusal(st)) return refused;
  if (st.st_nlink > 1) return std::string(kHardLinked);
  // Replacing by rename would bypass the file's own write protection.
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return SystemReason(errno);
  return std::nullopt;
}

// Writes the pieces in order with as few calls as the system allows.
bool WriteAll(int fd, std::span<const std::string_view> pieces) {
#ifdef IOV_MAX
  constexpr std::size_t kMaxPieces = IOV_MAX;
#else
  constexpr std::size_t kMaxPieces = 16;
#endif
  std::vector<iovec> vec;
  vec.reserve(std::min(pieces.size(), kMaxPieces));
  std::size_t next = 0;  // the first piece not yet in vec
  std::size_t first = 0;  // the first entry of vec not yet written
  while (true) {
    if (first == vec.size()) {
      vec.clear();
      first = 0;
      for (; next < pieces.size() && vec.size() < kMaxPieces; ++next) {
        if (pieces[next].empty()) continue;
        vec.push_back({const_cast<char*>(pieces[next].data()), pieces[next].size()});
      }
      if (vec.empty()) return true;
    }
    const int count = static_cast<int>(vec.size() - first);
    ssize_t n = count == 1 ? ::write(fd, vec[first].iov_base, vec[first].iov_len) : ::writev(fd, &vec[first], count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    auto done = static_cast<std::size_t>(n);
    while (first < vec.size() && done >= vec[first].iov_len) done -= vec[first++].iov_len;
    if (done > 0) {
      vec[first].iov_base = static_cast<char*>(vec[first].iov_base) + done;
      vec[first].iov_len -= done;
    }
  }
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

long long NowMs() {
  timespec ts {};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// An exclusive lock of the open file description: it needs the file open for
// writing, and it goes with the descriptor, also when the process is killed.
bool TryLock(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
#else
  return ::fcntl(fd, F_SETLK, &fl) == 0;
#endif
}

// Stop requests (Ctrl+C, kill) wait while a lock is held, so that a commit
// ends with the old file or the new one and leaves nothing beside them.
thread_local int held_locks = 0;
thread_local sigset_t mask_before_locks;

void DeferStopRequests() {
  if (held_locks++ > 0) return;
  sigset_t stops;
  ::sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaddset(&stops, sig);
  ::pthread_sigmask(SIG_BLOCK, &stops, &mask_before_locks);
}

void AllowStopRequests() {
  if (--held_locks == 0) ::pthread_sigmask(SIG_SETMASK, &mask_before_locks, nullptr);
}

// Stop requests deferred while it lives, or until the lock's release once kept.
class DeferredStops {
 public:
  DeferredStops() { DeferStopRequests(); }
  DeferredStops(const DeferredStops&) = delete;
  DeferredStops& operator=(const DeferredStops&) = delete;
  ~DeferredStops() {
    if (!kept_) AllowStopRequests();
  }
  void KeepUntilUnlocked() { kept_ = true; }

 private:
  bool kept_ = false;
};

// Gives a file made just now (so without set-id bits) `owner`, where one is
// given, and `mode`, each only where it differs: each change updates its
// inode. The owner first: changing it clears set-id bits, which the mode
// then gives. Only root may give a file away; false when the mode failed.
struct Owner {
  uid_t uid;
  gid_t gid;
};
bool GiveOwnerAndMode(int fd, const struct stat& made, const Owner* owner, mode_t mode) {
  if (owner && (made.st_uid != owner->uid || made.st_gid != owner->gid)) {
    [[maybe_unused]] int ignored = ::fchown(fd, owner->uid, owner->gid);
  }
  return (made.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

// Writes the new text into a file made just now beside the target, gives it
// `owner` and `mode`, and flushes it; false, with errno set, on a failure.
bool FillNewFile(int fd, std::span<const std::string_view> pieces, const Owner* owner, mode_t mode) {
  struct stat made {};
  return WriteAll(fd, pieces) && ::fstat(fd, &made) == 0 && GiveOwnerAndMode(fd, made, owner, mode) &&
         ::fsync(fd) == 0;
}

// A rename reaches the disk only with its folder; a folder that cannot be
// read cannot be flushed, and the file is in place all the same.
void FlushFolderOf(const std::string& file) {
  FileHandle folder(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(Fd(folder));
}

// Beyond a file-size limit the system ends the process unless the signal is
// ignored; ignored, the write fails with EFBIG and the temporary file goes.
// A handler the program set stays.
void FailWritesBeyondSizeLimit() {
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  if (::sigaction(SIGXFSZ, &ignore, &before) == 0 && before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    ::sigaction(SIGXFSZ, &before, nullptr);
  }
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

std::optional<FileError> ReadWholeFile(const std::string& path, FileContents& out) {
  out = {};
  // Opening a FIFO or a device may block or act on it: look before opening,
  // and open without blocking in case it changed meanwhile.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return FileError{path, SystemReason(errno)};
  }
  if (auto refused = KindRefusal(st)) return FileError{path, *refused};
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return FileError{path, SystemReason(errno)};
  }
  if (::fstat(Fd(fd), &st) != 0) return FileError{path, SystemReason(errno)};
  if (auto refused = KindRefusal(st)) return FileError{path, *refused};
  if (st.st_size > kMaxProfileBytes) return FileError{path, std::string(kTooLarge)};
  out.exists = true;
  out.stamp = StampFromStat(st);
  // Sized by the file, one byte more to see its end in the same read; a
  // file that grows meanwhile is moved to a buffer twice as large.
  ByteBuffer& bytes = out.bytes;
  bytes = ByteBuffer::ToFill(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
  std::size_t used = 0;
  while (true) {
    if (used == bytes.capacity()) {
      if (used > static_cast<std::size_t>(kMaxProfileBytes)) {
        out = {};
        return FileError{path, std::string(kTooLarge)};
      }
      bytes.set_size(used);
      bytes.Grow();
    }
    ssize_t n = ::read(Fd(fd), bytes.data() + used, bytes.capacity() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      out = {};
      return FileError{path, SystemReason(errno)};
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
    // Short of what was asked, at the size the file had: its end, without
    // another call to learn it.
    if (used < bytes.capacity() && used == static_cast<std::size_t>(st.st_size)) break;
  }
  bytes.set_size(used);
  return std::nullopt;
}

WriteLock::~WriteLock() {
  if (!handle_.valid()) return;
  if (temp_may_be_left_) ::unlink(SideName(file_, ".tmp").c_str());
  // Removed while still held: a writer that opened it meanwhile sees that it
  // is gone once it gets it, and takes the new one instead. One that became
  // the new file is gone from its name already.
  if (!lock_file_replaced_) ::unlink(lock_file_.c_str());
  handle_ = FileHandle();
  AllowStopRequests();
}

std::optional<FileError> LockForWriting(const std::string& path, WriteLock& lock, int wait_ms) {
  std::string real;
  if (auto error = ResolveTarget(path, real)) return error;
  struct stat st {};
  bool exists = false;
  if (auto refused = TargetRefusal(real, st, exists)) return FileError{path, *refused};

  // The lock is a file beside the target with the target's owner and write
  // permissions only: the lock needs it open for writing, so only the
  // target's writers can take it, and readers cannot even open it to hold
  // some other lock on it. A replace writes the new file into it.
  const std::string lock_file = SideName(real, ".lock");
  const mode_t lock_mode = (exists ? st.st_mode : NewFileMode()) & 0222;
  const long long deadline = NowMs() + wait_ms;
  int pause_ms = 1;
  bool left_by_killed = false;
  while (true) {
    // From before the lock file can exist: a stop request cannot leave it behind.
    DeferredStops stops;
    bool created = true;
    FileHandle fd(::open(lock_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, lock_mode));
    if (!fd.valid() && errno == EEXIST) {
      created = false;
      fd = FileHandle(::open(lock_file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
      if (!fd.valid() && errno == ENOENT && NowMs() < deadline) continue;  // its holder just removed it
    }
    if (!fd.valid()) return FileError{path, SystemReason(errno)};
    // Which file this is stays with the descriptor, whatever its owner and mode.
    struct stat held {};
    if (::fstat(Fd(fd), &held) != 0) return FileError{path, SystemReason(errno)};
    if (created) {
      const Owner target_owner{st.st_uid, st.st_gid};
      GiveOwnerAndMode(Fd(fd), held, exists ? &target_owner : nullptr, lock_mode);
    } else if (!S_ISREG(held.st_mode)) {
      return FileError{path, std::string(kLocked)};
    }
    if (TryLock(Fd(fd))) {
      struct stat named {};
      if (::lstat(lock_file.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        // One that a killed commit left goes, under its lock, so that this
        // commit has one of its own to write the new file into. Where only
        // its owner may remove it, or past the wait, it serves as the lock alone.
        left_by_killed |= !created;
        if (!created && NowMs() < deadline && ::unlink(lock_file.c_str()) == 0) continue;
        stops.KeepUntilUnlocked();
        lock.own_lock_file_ = created;
        lock.temp_may_be_left_ = left_by_killed;
        lock.path_ = path;
        lock.file_ = std::move(real);
        lock.lock_file_ = lock_file;
        lock.handle_ = std::move(fd);
        break;
      }
      if (NowMs() < deadline) continue;  // got a lock file that its last holder removed
      return FileError{path, std::string(kLocked)};
    }
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return FileError{path, SystemReason(errno)};
    if (NowMs() >= deadline) return FileError{path, std::string(kLocked)};
    ::usleep(static_cast<useconds_t>(pause_ms) * 1000);
    if (pause_ms < 50) pause_ms *= 2;
  }
  // The file may have changed kind while this process waited.
  if (auto refused = TargetRefusal(lock.file_, st, exists)) return FileError{path, *refused};
  lock.file_existed_ = exists;
  lock.file_owner_ = st.st_uid;
  lock.file_group_ = st.st_gid;
  lock.file_mode_ = st.st_mode & 07777;
  return std::nullopt;
}

std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::span<const std::string_view> pieces) {
  const std::string& real = lock.file_;
  auto fail = [&](int err) { return FileError{lock.path_, SystemReason(err)}; };

  // What the file is was checked under this lock, which no writer passes.
  const bool had_file = lock.file_existed_;
  const mode_t mode = had_file ? static_cast<mode_t>(lock.file_mode_) : NewFileMode();

  if (lock.lock_file_replaced_) return FileError{lock.path_, "the lock was used for a replace already"};
  FailWritesBeyondSizeLimit();
  const Owner target_owner{static_cast<uid_t>(lock.file_owner_), static_cast<gid_t>(lock.file_group_)};
  const Owner* owner = had_file ? &target_owner : nullptr;
  // Once only: after a failure it holds part of a file, and the release removes it.
  if (std::exchange(lock.own_lock_file_, false)) {
    // The lock file is this commit's own, beside the target and open for
    // writing by no reader: it becomes the new file. A writer waiting for it
    // finds its name gone once it gets it, as after a release. Its owner was
    // given when it was made, from a look before the lock.
    if (lock.temp_may_be_left_) ::unlink(SideName(real, ".tmp").c_str());
    lock.temp_may_be_left_ = false;
    if (!FillNewFile(Fd(lock.handle_), pieces, owner, mode)) return fail(errno);
    if (::rename(lock.lock_file_.c_str(), real.c_str()) != 0) return fail(errno);
    lock.lock_file_replaced_ = true;
    FlushFolderOf(real);
    return std::nullopt;
  }
  // Beside the target, so that the rename stays in one file system. For its
  // owner alone until owner and mode are set: until then it may belong to a
  // group that must not read the file, and an open descriptor outlives a
  // change of mode.
  const std::string temp_name = SideName(real, ".tmp");
  auto create = [&] {
    return FileHandle(::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
  };
  FileHandle temp = create();
  if (!temp.valid() && errno == EEXIST) {
    // Under the lock nobody else is replacing this file: a commit that was
    // killed left it.
    ::unlink(temp_name.c_str());
    temp = create();
  }
  lock.temp_may_be_left_ = false;
  if (!temp.valid()) return fail(errno);
  auto abandon = [&](int err) {
    ::unlink(temp_name.c_str());
    return fail(err);
  };
  if (!FillNewFile(Fd(temp), pieces, owner, mode)) return abandon(errno);
  if (::close(static_cast<int>(temp.release())) != 0) return abandon(errno);
  if (::rename(temp_name.c_str(), real.c_str()) != 0) return abandon(errno);
  FlushFolderOf(real);
  return std::nullopt;
}

void PrepareToFill(char* data, std::size_t size) {
  // Below this, the faults cost less than the calls.
  constexpr std::size_t kWorthIt = std::size_t{64} << 10;
  if (size < kWorthIt) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t end = begin + size;
  auto advise = [](std::uintptr_t first, std::uintptr_t last, int advice) {
    if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, advice);
  };
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  advise((begin + kLargePage - 1) & ~(kLargePage - 1), end & ~(kLargePage - 1), MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  advise((begin + page - 1) & ~(page - 1), end & ~(page - 1), MADV_POPULATE_WRITE);
#endif
  (void)advise;
}

}  // namespace nuv
