#include "core/platform/program_io.h"

#include "core/platform/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace nuv {
namespace {

// Writes UTF-8 text to a console as UTF-16, whole characters only, so that
// a character split between two writes still shows.
class ConsoleOut final : public TextSink {
 public:
  explicit ConsoleOut(HANDLE console) : console_(console) {}
  void Write(std::string_view text) override {
    pending_.append(text);
    // Hold back the start of a character whose bytes are still to come.
    std::size_t whole = pending_.size();
    std::size_t back = 0;
    while (back < 4 && back < whole && (static_cast<unsigned char>(pending_[whole - 1 - back]) & 0xC0) == 0x80) ++back;
    if (back < whole) {
      const auto lead = static_cast<unsigned char>(pending_[whole - 1 - back]);
      const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (needed > back + 1) whole -= back + 1;
    }
    const std::wstring wide = windows::Wide(std::string_view(pending_).substr(0, whole));
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!::WriteConsoleW(console_, wide.data() + done, chunk, &written, nullptr) || written == 0) break;
      done += written;
    }
    pending_.erase(0, whole);
  }

 private:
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

TextSink& Standard(std::FILE* file, DWORD which) {
  // Never freed: messages may still be written while statics go away.
  if (HANDLE console = ConsoleOf(which)) return *new ConsoleOut(console);
  // Files and pipes get the bytes as written, lines ended by "\n" as on
  // other systems, so that callers see the same messages everywhere.
  ::_setmode(::_fileno(file), _O_BINARY);
  return *new FileSink(file);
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

TextSink& StandardOutput() {
  static TextSink& out = Standard(stdout, STD_OUTPUT_HANDLE);
  return out;
}

TextSink& StandardError() {
  static TextSink& err = Standard(stderr, STD_ERROR_HANDLE);
  return err;
}

bool DesktopAlwaysThere() { return true; }

}  // namespace nuv
