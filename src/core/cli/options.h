#pragma once
// The options a person types at a terminal. Only these exact first arguments
// are options; every other first argument keeps its positional meaning. No
// option loads the window library or needs a display.

#include <optional>
#include <string>
#include <string_view>

#include "core/platform/text_sink.h"

namespace nuv::cli {

// The program's name and version, from the build.
std::string_view VersionText();

// What --help prints: run modes, argument positions, options, exit statuses.
std::string UsageText();

// Runs the option that argv[1] names and returns its exit status; nullopt
// when argv[1] is no option. The sinks are asked for only when it is one.
using Sink = TextSink& (*)();
std::optional<int> RunOption(int argc, const char* const* argv, Sink out, Sink err);

// The window modes need a display: one named by the environment, or a Qt
// platform chosen outright (such as "offscreen").
bool DisplayConfigured();
inline constexpr std::string_view kNoDisplayMessage =
    "nuvconf: no display to open the window on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset)";

}  // namespace nuv::cli
