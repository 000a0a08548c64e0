#include "core/platform/library_loader.h"

#include "core/platform/windows_text.h"

namespace nuv {

std::filesystem::path ExecutableFolder() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0) return ".";
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  return std::filesystem::path(self).parent_path();
}

LibraryHandle LoadLibraryForRun(const std::string& path, std::string& reason) {
  // The library's own folder is searched for the libraries it needs (Qt's
  // DLLs deployed beside it), not the folders of the caller.
  HMODULE handle = ::LoadLibraryExW(windows::Wide(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!handle) reason = windows::SystemReason(::GetLastError());
  return reinterpret_cast<LibraryHandle>(handle);
}

void* FindFunction(LibraryHandle library, const char* name) {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace nuv
