#pragma once
// Removing a folder with everything in it, once.

#include <filesystem>
#include <system_error>
#include <vector>

namespace nuv {

// Removes `folder` and what it holds, as far as it can, and leaves what it
// cannot. std::filesystem::remove_all of MinGW's library retries a file
// that another process still holds open (a console host, a virus scanner)
// for as long as it is held, which can be forever.
inline void RemoveTree(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Listed first, removed after: a listing does not stay valid while its folder changes.
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  for (const fs::directory_entry& entry : entries) {
    // A link to a folder is removed as a link; what it points at stays.
    if (entry.symlink_status(ec).type() == fs::file_type::directory) {
      RemoveTree(entry.path());
    } else {
      fs::remove(entry.path(), ec);
    }
  }
  fs::remove(folder, ec);
}

}  // namespace nuv
