#pragma once
// Removing a folder with everything in it, in a bounded time.

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace nuv {
namespace remove_tree_detail {

// One pass; true when `folder` is gone.
inline bool RemoveTreeOnce(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Listed first, removed after: a listing does not stay valid while its folder changes.
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  for (const fs::directory_entry& entry : entries) {
    // A link to a folder is removed as a link; what it points at stays.
    if (entry.symlink_status(ec).type() == fs::file_type::directory) {
      RemoveTreeOnce(entry.path());
    } else {
      fs::remove(entry.path(), ec);
    }
  }
  fs::remove(folder, ec);
  return fs::symlink_status(folder, ec).type() == fs::file_type::not_found;
}

}  // namespace remove_tree_detail

// Removes `folder` and what it holds, as far as it can, and leaves what it
// cannot. std::filesystem::remove_all of MinGW's library retries a file
// that another process holds open for as long as it is held, which can be
// forever; a file closed a moment ago may still be held that long on
// Windows (a virus scanner, a console host), so this retries briefly.
inline void RemoveTree(const std::filesystem::path& folder) {
  for (int attempt = 0; !remove_tree_detail::RemoveTreeOnce(folder) && attempt < 5; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10 << attempt));
  }
}

}  // namespace nuv
