#pragma once
// One file the upgrader downloads.

#include <string>

namespace nuv {

// The upgrade page's download method, which selects the list; -1 when none is chosen.
enum DownloadMethod : int { kNoMethod = -1, kHttpMethod = 0, kFtpMethod = 1, kShareMethod = 2 };

struct DownloadTask {
  std::string address;    // the file's full address: a URL or a path on a share
  std::string save_path;  // a task added in the dialog stores a single blank

  bool operator==(const DownloadTask&) const = default;
};

}  // namespace nuv
