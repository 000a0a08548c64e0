#include "core/platform/program_io.h"

#include "core/platform/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <streambuf>

namespace nuv {
namespace {

// Collects UTF-8 bytes and writes them to a console as UTF-16, whole
// characters only, so that a character split between two writes still shows.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type ch) override {
    if (ch != traits_type::eof()) {
      pending_ += static_cast<char>(ch);
      if (ch == '\n' || pending_.size() >= 4096) Flush();
    }
    return traits_type::not_eof(ch);
  }
  std::streamsize xsputn(const char* data, std::streamsize n) override {
    pending_.append(data, static_cast<std::size_t>(n));
    if (pending_.find('\n') != std::string::npos || pending_.size() >= 4096) Flush();
    return n;
  }
  int sync() override {
    Flush();
    return 0;
  }

 private:
  void Flush() {
    // Hold back the start of a character whose bytes are still to come.
    std::size_t whole = pending_.size();
    std::size_t back = 0;
    while (back < 4 && back < whole && (static_cast<unsigned char>(pending_[whole - 1 - back]) & 0xC0) == 0x80) ++back;
    if (back < whole) {
      const auto lead = static_cast<unsigned char>(pending_[whole - 1 - back]);
      const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (needed > back + 1) whole -= back + 1;
    }
    const std::wstring text = windows::Wide(std::string_view(pending_).substr(0, whole));
    for (std::size_t done = 0; done < text.size();) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
      if (!::WriteConsoleW(console_, text.data() + done, chunk, &written, nullptr) || written == 0) break;
      done += written;
    }
    pending_.erase(0, whole);
  }

  HANDLE console_;
  std::string pending_;
};

// The console of a standard handle; null when it goes to a file or a pipe.
HANDLE ConsoleOf(DWORD which) {
  HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_CHAR ||
      !::GetConsoleMode(handle, &mode)) {
    return nullptr;
  }
  return handle;
}

// Files and pipes get the bytes as written, lines ended by "\n" as on other
// systems, so that callers see the same messages everywhere.
std::ostream& Utf8Stream(std::ostream& stream, FILE* file, DWORD which) {
  ::_setmode(::_fileno(file), _O_BINARY);
  // Never freed: the stream flushes into it at the very end of the run.
  if (HANDLE console = ConsoleOf(which)) stream.rdbuf(new ConsoleBuffer(console));
  return stream;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv, NamesFile names_file) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::unique_ptr<wchar_t*, void (*)(wchar_t**)> guard(wide, [](wchar_t** list) { ::LocalFree(list); });
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(count));
  const std::string first = count > 1 ? windows::Narrow(wide[1], CP_ACP) : std::string();
  for (int i = 0; i < count; ++i) {
    // The program itself is a path too.
    const bool file = i == 0 || names_file(i, count, first);
    args.push_back(windows::Narrow(wide[i], file ? CP_UTF8 : CP_ACP));
  }
  return args;
}

std::ostream& StandardOutput() {
  static std::ostream& stream = Utf8Stream(std::cout, stdout, STD_OUTPUT_HANDLE);
  return stream;
}

std::ostream& StandardError() {
  static std::ostream& stream = Utf8Stream(std::cerr, stderr, STD_ERROR_HANDLE);
  return stream;
}

bool DesktopAlwaysThere() { return true; }

}  // namespace nuv
