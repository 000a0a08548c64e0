/*
 * Tries each candidate folder beside the executable in order and returns the first normalized
 * library path that is a regular file.
 */
#include "core/app/window_library.h"

#include <system_error>

#include "core/app/window_entry.h"

namespace nuv {

std::filesystem::path LocateWindowLibrary(const std::filesystem::path& executable_folder) {
  std::filesystem::path place;
  for (std::string_view folder : kWindowLibraryFolders) {
    place = (executable_folder / folder / kWindowLibraryName).lexically_normal();
    // A failed check, such as a missing folder, counts as not found instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(place, ec)) break;
  }
  return place;
}

}  // namespace nuv
