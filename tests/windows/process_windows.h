#pragma once
// Runs nuvconf.exe as the suite's programs start it on Windows: a command
// line of wide arguments, standard output and error caught in files.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "test_files.h"

namespace nuv::test {

struct WindowsRun {
  DWORD status = static_cast<DWORD>(-1);  // -1 when it did not end in time
  std::string out, err;                   // the bytes as written
};

inline std::wstring WideText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// One argument as CommandLineToArgvW splits it back: quoted, with the
// backslashes before a quote doubled.
inline std::wstring QuotedArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

// Runs `exe` with the UTF-8 arguments `args`; `scratch` holds the output files.
inline WindowsRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                             const std::filesystem::path& scratch, DWORD timeout_ms = 60000) {
  std::wstring command = QuotedArgument(WideText(exe));
  for (const std::string& arg : args) command += L" " + QuotedArgument(WideText(arg));

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Files of their own per run: a console host that Wine starts for the
  // child may keep the last run's handles open a moment longer.
  static int runs = 0;
  const std::string stem = "run" + std::to_string(++runs);
  const std::filesystem::path out_path = scratch / (stem + ".out"), err_path = scratch / (stem + ".err");
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE out = ::CreateFileW(out_path.wstring().c_str(), GENERIC_WRITE, kShareAll, &inherit, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE err = ::CreateFileW(err_path.wstring().c_str(), GENERIC_WRITE, kShareAll, &inherit, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) return {};
  // Nothing to read, whatever the test runner's own input is.
  HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, kShareAll, &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  WindowsRun run;
  // Detached: no console, so no console host to start and wait for.
  if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                       &process)) {
    if (::WaitForSingleObject(process.hProcess, timeout_ms) == WAIT_OBJECT_0) {
      ::GetExitCodeProcess(process.hProcess, &run.status);
    } else {
      ::TerminateProcess(process.hProcess, 99);
      ::WaitForSingleObject(process.hProcess, 10000);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  if (in != INVALID_HANDLE_VALUE) ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  std::error_code ignored;
  std::filesystem::remove(out_path, ignored);
  std::filesystem::remove(err_path, ignored);
  return run;
}

}  // namespace nuv::test
