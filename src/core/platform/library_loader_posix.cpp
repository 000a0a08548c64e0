/*
 * Loads shared libraries with dlopen and finds the executable's folder from the /proc/self/exe
 * link.
 */
#include "core/platform/library_loader.h"

#include <dlfcn.h>

namespace nuv {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(".") : self.parent_path();
}

LibraryHandle LoadLibraryForRun(const std::string& path, std::string& reason) {
  // RTLD_NOW makes an unresolvable symbol fail the load here rather than at its first call, and
  // RTLD_LOCAL keeps this library's symbols from serving libraries loaded later.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    reason = why ? why : "";
  }
  return handle;
}

void* FindFunction(LibraryHandle library, const char* name) { return ::dlsym(library, name); }

}  // namespace nuv
