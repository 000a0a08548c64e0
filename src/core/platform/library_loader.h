#pragma once
// Loading a shared library at run time, and where the running program lives.

#include <filesystem>
#include <string>

namespace nuv {

// The folder of the running executable; "." when the system does not tell.
std::filesystem::path ExecutableFolder();

// A library loaded for the rest of the run: nothing unloads it.
using LibraryHandle = void*;

// Null when the library cannot be loaded, with the system's reason in `reason`.
LibraryHandle LoadLibraryForRun(const std::string& path, std::string& reason);

// The address of an exported function of `library`; null when it has none by that name.
void* FindFunction(LibraryHandle library, const char* name);

}  // namespace nuv
