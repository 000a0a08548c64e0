#pragma once
// Where the executable finds the window library: beside itself in the build
// tree, in the private library folder of an installed tree.

#include <array>
#include <filesystem>
#include <string_view>

namespace nuv {

// Relative to the executable's folder, in the order tried. An installed tree
// keeps the executable in bin/ and the library out of the linker's path.
inline constexpr std::array<std::string_view, 2> kWindowLibraryFolders{".", "../lib/nuvconf"};

// The first of those folders that holds the library; the last one when none
// does, so that the load error names where an install puts it.
std::filesystem::path LocateWindowLibrary(const std::filesystem::path& executable_folder);

}  // namespace nuv
