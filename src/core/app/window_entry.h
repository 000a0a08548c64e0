#pragma once
// The one symbol the window library exports. The executable loads the library
// only for the window modes, so the silent transfer never maps the toolkit.

extern "C" {
// Runs modes "1", "2" and the fallback dialog; returns the process exit status.
int nuvconf_run_windows(int argc, char** argv);
}

namespace nuv {
inline constexpr const char* kWindowLibraryName = "libnuvconf_ui.so";
inline constexpr const char* kWindowEntrySymbol = "nuvconf_run_windows";
}  // namespace nuv
