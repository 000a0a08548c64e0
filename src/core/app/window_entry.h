#pragma once
// The one symbol the window library exports. The executable loads the library
// only for the window modes, so the silent transfer never maps the toolkit.

// The window library's build exports it; everywhere else it is only named.
#if !defined(NUVCONF_WINDOW_LIBRARY)
#define NUVCONF_WINDOW_ENTRY
#elif defined(_WIN32)
#define NUVCONF_WINDOW_ENTRY __declspec(dllexport)
#else
#define NUVCONF_WINDOW_ENTRY __attribute__((visibility("default")))
#endif

extern "C" {
// Runs modes "1", "2" and the fallback dialog; returns the process exit status.
NUVCONF_WINDOW_ENTRY int nuvconf_run_windows(int argc, char** argv);
}

namespace nuv {
#ifdef _WIN32
inline constexpr const char* kWindowLibraryName = "nuvconf_ui.dll";
#else
inline constexpr const char* kWindowLibraryName = "libnuvconf_ui.so";
#endif
inline constexpr const char* kWindowEntrySymbol = "nuvconf_run_windows";
}  // namespace nuv
