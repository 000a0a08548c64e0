#include "core/platform/file_io.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>

#include "core/platform/windows_text.h"

namespace nuv {
namespace {

using windows::Wide;

constexpr std::string_view kNotRegular = "not a regular file";
constexpr std::string_view kTooLarge = "larger than 256 MiB, not a settings file";
constexpr std::string_view kLocked = "locked by another process";
constexpr std::string_view kHardLinked = "the file has other names (hard links); a replace would split them";

HANDLE Native(const FileHandle& handle) { return reinterpret_cast<HANDLE>(handle.get()); }
FileHandle Own(HANDLE handle) { return FileHandle(reinterpret_cast<FileHandle::Native>(handle)); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The system's message; a missing file or folder and a folder where a file
// belongs are told in the C library's words, as on other systems, so that
// the suite's callers see one message for them everywhere.
std::string SystemReason(DWORD error) {
  if (Missing(error)) return std::strerror(ENOENT);
  return windows::SystemReason(error);
}
std::string FolderReason() { return std::strerror(EISDIR); }

// Opens for looking only: no read or write access, so that neither a sharing
// mode nor the file's own protection stands in the way.
FileHandle OpenToLook(const std::string& path) {
  return Own(::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

long long Ns(const LARGE_INTEGER& ticks) { return ticks.QuadPart * 100; }  // 100 ns ticks

FileStamp StampOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return {};
  FileStamp stamp;
  stamp.device = info.dwVolumeSerialNumber;
  stamp.inode = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp.size = static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  FILE_BASIC_INFO basic{};
  if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
    stamp.modified_ns = Ns(basic.LastWriteTime);
    stamp.changed_ns = Ns(basic.ChangeTime);
  } else {
    stamp.modified_ns = static_cast<long long>((static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime)
                                                << 32) |
                                               info.ftLastWriteTime.dwLowDateTime) *
                        100;
  }
  return stamp;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t LastSeparator(const std::string& file) {
  std::size_t at = std::string::npos;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (IsSeparator(file[i]) || (i == 1 && file[i] == ':')) at = i;
  }
  return at;
}

// The folder part with its separator ("C:\dir\", "C:"), empty for a bare name.
std::string FolderPrefix(const std::string& file) {
  const std::size_t at = LastSeparator(file);
  return at == std::string::npos ? std::string() : file.substr(0, at + 1);
}

std::string LeafOf(const std::string& file) {
  const std::size_t at = LastSeparator(file);
  return at == std::string::npos ? file : file.substr(at + 1);
}

// Lock and temporary files beside the target, named as on other systems by a
// hash of the target's name, so that a later commit finds what a killed one
// left. File names are compared ignoring case here, so the hash is too.
std::string SideName(const std::string& file, std::string_view suffix) {
  std::wstring leaf = Wide(LeafOf(file));
  if (!leaf.empty()) ::CharLowerBuffW(leaf.data(), static_cast<DWORD>(leaf.size()));
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (unsigned char c : windows::Narrow(leaf)) hash = (hash ^ c) * 1099511628211ULL;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = FolderPrefix(file) + ".nuvconf-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0xF];
  name += suffix;
  return name;
}

// A target reached through a symbolic link is replaced where the link ends,
// so that the link stays a link.
std::string ResolvedTarget(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  FileHandle handle = OpenToLook(path);
  if (!handle.valid()) return path;
  std::wstring final_path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetFinalPathNameByHandleW(Native(handle), final_path.data(),
                                                static_cast<DWORD>(final_path.size()), FILE_NAME_NORMALIZED);
    if (n == 0) return path;
    if (n < final_path.size()) {
      final_path.resize(n);
      break;
    }
    final_path.resize(n + 1);
  }
  return windows::Narrow(final_path);
}

// What may not be replaced: checked before the lock is taken and again under it.
std::optional<std::string> TargetRefusal(const std::string& file, DWORD& attributes, bool& exists) {
  attributes = ::GetFileAttributesW(Wide(file).c_str());
  exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists) {
    const DWORD error = ::GetLastError();
    return Missing(error) ? std::nullopt : std::optional(SystemReason(error));
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FolderReason();
  // Replacing would bypass the file's own write protection; said as on other
  // systems for a file one may not write.
  if (attributes & FILE_ATTRIBUTE_READONLY) return std::string(std::strerror(EACCES));
  FileHandle handle = OpenToLook(file);
  if (!handle.valid()) return SystemReason(::GetLastError());
  if (::GetFileType(Native(handle)) != FILE_TYPE_DISK) return std::string(kNotRegular);
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(Native(handle), &info) && info.nNumberOfLinks > 1) return std::string(kHardLinked);
  return std::nullopt;
}

bool WriteAll(HANDLE handle, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = data.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(data.size());
    DWORD written = 0;
    if (!::WriteFile(handle, data.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      // A write that takes nothing would take nothing again.
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data.remove_prefix(written);
  }
  return true;
}

// The pieces in order. Windows has no gathering write for ordinary buffers:
// small pieces are collected into one block so that a file of many short
// lines still takes few calls; large ones are written as they are.
bool WriteAll(HANDLE handle, std::span<const std::string_view> pieces) {
  constexpr std::size_t kBlock = 64 * 1024;
  std::string block;
  block.reserve(kBlock);
  for (std::string_view piece : pieces) {
    if (block.size() + piece.size() > kBlock && !block.empty()) {
      if (!WriteAll(handle, block)) return false;
      block.clear();
    }
    if (piece.size() >= kBlock / 4) {
      if (!WriteAll(handle, piece)) return false;
    } else {
      block.append(piece);
    }
  }
  return WriteAll(handle, block);
}

// Ctrl+C, Ctrl+Break and closing the console wait while a lock is held, so
// that a commit ends with the old file or the new one. The system runs the
// handler on its own thread; once the commits are done the default handler
// ends the process as usual.
std::mutex stop_mutex;
std::condition_variable stop_released;
int held_locks = 0;

BOOL WINAPI WaitForCommits(DWORD) {
  std::unique_lock<std::mutex> guard(stop_mutex);
  stop_released.wait_for(guard, std::chrono::milliseconds(kLockWaitMs * 2), [] { return held_locks == 0; });
  return FALSE;
}

void DeferStopRequests() {
  static std::once_flag installed;
  std::call_once(installed, [] { ::SetConsoleCtrlHandler(WaitForCommits, TRUE); });
  std::lock_guard<std::mutex> guard(stop_mutex);
  ++held_locks;
}

void AllowStopRequests() {
  {
    std::lock_guard<std::mutex> guard(stop_mutex);
    --held_locks;
  }
  stop_released.notify_all();
}

}  // namespace

void FileHandle::Reset(Native native) {
  // kNone is INVALID_HANDLE_VALUE; a null handle is no open file either.
  if (native_ != kNone && native_ != 0) ::CloseHandle(reinterpret_cast<HANDLE>(native_));
  native_ = native;
}

FileStamp StampOf(const std::string& path) {
  FileHandle handle = OpenToLook(path);
  return handle.valid() ? StampOfHandle(Native(handle)) : FileStamp{};
}

std::optional<bool> IsSameFile(const std::string& a, const std::string& b) {
  FileHandle ha = OpenToLook(a), hb = OpenToLook(b);
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (!ha.valid() || !hb.valid() || !::GetFileInformationByHandle(Native(ha), &ia) ||
      !::GetFileInformationByHandle(Native(hb), &ib)) {
    return std::nullopt;
  }
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

std::optional<FileError> ReadWholeFile(const std::string& path, FileContents& out) {
  out = {};
  const std::wstring wide = Wide(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (Missing(error)) return std::nullopt;
    // Devices (CON, NUL, COM1) have no attributes to give on some systems.
    if (error != ERROR_INVALID_PARAMETER && error != ERROR_INVALID_NAME) return FileError{path, SystemReason(error)};
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return FileError{path, FolderReason()};
  }
  FileHandle file = Own(::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (Missing(error)) return std::nullopt;
    return FileError{path, SystemReason(error)};
  }
  // A console, a pipe or a device would block or never end.
  if (::GetFileType(Native(file)) != FILE_TYPE_DISK) return FileError{path, std::string(kNotRegular)};
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Native(file), &size)) return FileError{path, SystemReason(::GetLastError())};
  if (size.QuadPart > kMaxProfileBytes) return FileError{path, std::string(kTooLarge)};
  out.exists = true;
  out.stamp = StampOfHandle(Native(file));
  // Sized by the file, one byte more to see its end in the same read; a
  // file that grows meanwhile is moved to a buffer twice as large.
  ByteBuffer& bytes = out.bytes;
  bytes = ByteBuffer::ToFill(static_cast<std::size_t>(size.QuadPart) + 1);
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
    const std::size_t room = bytes.capacity() - used;
    DWORD n = 0;
    if (!::ReadFile(Native(file), bytes.data() + used, room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room), &n,
                    nullptr)) {
      const DWORD error = ::GetLastError();
      out = {};
      return FileError{path, SystemReason(error)};
    }
    if (n == 0) break;
    used += n;
  }
  bytes.set_size(used);
  return std::nullopt;
}

WriteLock::~WriteLock() {
  if (!handle_.valid()) return;
  // The lock file was opened to be deleted on its last close: it goes with
  // the last writer that holds or waits for it, also when a process is killed.
  handle_ = FileHandle();
  AllowStopRequests();
}

std::optional<FileError> LockForWriting(const std::string& path, WriteLock& lock, int wait_ms) {
  std::string real = ResolvedTarget(path);
  DWORD attributes = 0;
  bool exists = false;
  if (auto refused = TargetRefusal(real, attributes, exists)) return FileError{path, *refused};

  const std::string lock_file = SideName(real, ".lock");
  const std::wstring wide_lock = Wide(lock_file);
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(wait_ms);
  DWORD pause_ms = 1;
  FileHandle handle;
  while (true) {
    // Every writer opens it shared and to be deleted on close, so the file
    // lives as long as someone holds or waits for it; the byte-range lock
    // on it is the turn.
    handle = Own(::CreateFileW(wide_lock.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!handle.valid()) {
      const DWORD error = ::GetLastError();
      // Access is denied for a moment while the last holder's close deletes it.
      if (error == ERROR_ACCESS_DENIED && ::GetTickCount64() < deadline) {
        ::Sleep(pause_ms);
        continue;
      }
      return FileError{path, SystemReason(error)};
    }
    OVERLAPPED range{};
    if (::LockFileEx(Native(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) break;
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return FileError{path, SystemReason(error)};
    if (::GetTickCount64() >= deadline) return FileError{path, std::string(kLocked)};
    ::Sleep(pause_ms);
    if (pause_ms < 50) pause_ms *= 2;
  }
  DeferStopRequests();
  lock.path_ = path;
  lock.file_ = std::move(real);
  lock.lock_file_ = lock_file;
  lock.handle_ = std::move(handle);
  // Under the lock nobody else is replacing this file: a temporary file of
  // its name was left by a commit that was killed.
  ::DeleteFileW(Wide(SideName(lock.file_, ".tmp")).c_str());
  // The file may have changed meanwhile.
  if (auto refused = TargetRefusal(lock.file_, attributes, exists)) return FileError{path, *refused};
  return std::nullopt;
}

std::optional<FileError> ReplaceAtomically(const WriteLock& lock, std::span<const std::string_view> pieces) {
  const std::string& real = lock.file_;
  auto fail = [&](DWORD error) { return FileError{lock.path_, SystemReason(error)}; };

  DWORD attributes = 0;
  bool had_file = false;
  if (auto refused = TargetRefusal(real, attributes, had_file)) return FileError{lock.path_, *refused};

  // Beside the target, so that the rename stays on one volume.
  const std::wstring temp_name = Wide(SideName(real, ".tmp"));
  const std::wstring target = Wide(real);
  ::DeleteFileW(temp_name.c_str());
  FileHandle temp = Own(::CreateFileW(temp_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN, nullptr));
  if (!temp.valid()) return fail(::GetLastError());
  auto abandon = [&](DWORD error) {
    temp = FileHandle();
    ::DeleteFileW(temp_name.c_str());
    return fail(error);
  };
  if (!WriteAll(Native(temp), pieces)) return abandon(::GetLastError());
  if (!::FlushFileBuffers(Native(temp))) return abandon(::GetLastError());
  temp = FileHandle();
  // The new file takes the old one's attributes (hidden, system, archive);
  // a new file gets the usual ones.
  const DWORD keep = had_file ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                              : FILE_ATTRIBUTE_ARCHIVE;
  if (!::SetFileAttributesW(temp_name.c_str(), keep ? keep : FILE_ATTRIBUTE_NORMAL)) return abandon(::GetLastError());
  // An existing file is replaced in place, keeping its security settings and
  // creation time; a missing one is created by the rename.
  if (had_file) {
    if (!::ReplaceFileW(target.c_str(), temp_name.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr)) {
      return abandon(::GetLastError());
    }
  } else if (!::MoveFileExW(temp_name.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return abandon(::GetLastError());
  }
  return std::nullopt;
}

// Large pages on Windows need a privilege that users lack: small pages it is.
void PrepareToFill(char*, std::size_t) {}

}  // namespace nuv
