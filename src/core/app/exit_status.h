#pragma once
// The process exit statuses, shared by the executable and the window library.

namespace nuv {

inline constexpr int kExitDone = 0;
// A settings file could not be read or written, or the window library is missing.
inline constexpr int kExitFileError = 1;
// No source path, or mode "3" without a target.
inline constexpr int kExitUsage = 2;

}  // namespace nuv
