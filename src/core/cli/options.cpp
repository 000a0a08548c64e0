/*
 * Handles the command-line options that run instead of a window mode, and builds the usage text.
 * The kOptions table drives both. RunOption matches argv[1] against each row's long or short name
 * and calls that row's handler with the remaining arguments. UsageText prints each row's name,
 * arguments and wrapped help. Each handler returns an exit status, and RunOption returns nullopt
 * when argv[1] is no option, leaving the run modes to its caller.
 */
#include "core/cli/options.h"

#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/app/exit_status.h"
#include "core/cli/check.h"
#include "core/cli/diff.h"
#include "core/cli/show.h"
#include "core/platform/program_io.h"

#ifndef NUVCONF_VERSION
#error "the build defines NUVCONF_VERSION from the project version"
#endif

namespace nuv::cli {
namespace {

using Arguments = std::span<const std::string>;

// One option row; its handler receives only the arguments after the option itself.
struct Option {
  std::string_view name;
  std::string_view short_name;  // empty for none
  std::string_view arguments;
  std::string_view help;
  int (*run)(Arguments args, TextSink& out, TextSink& err);
};

// Declared here so kOptions can name it; its body follows Wrap.
int Help(Arguments, TextSink& out, TextSink&);
int Version(Arguments, TextSink& out, TextSink&) {
  out << VersionText() << "\n";
  return kExitDone;
}

int UsageError(TextSink& err, std::string_view usage) {
  err << "nuvconf: usage: nuvconf " << usage << " (see nuvconf --help)\n";
  return kExitUsage;
}

int Show(Arguments args, TextSink& out, TextSink& err) {
  bool json = false, secrets = false;
  std::vector<std::string> positional;
  // The flags may stand anywhere, and every other argument is positional, so "FILE --json 13"
  // reads as FILE with pages "13".
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (arg == "--show-secrets") {
      secrets = true;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2)
    return UsageError(err, "--show FILE [PAGES] [--json] [--show-secrets]");
  std::optional<std::string> pages;
  // With one positional argument, pages stays nullopt and the choice of pages is left to ShowFile.
  if (positional.size() == 2) pages = positional[1];
  FileError error;
  auto file = ShowFile(positional[0], pages, error);
  if (!file) {
    err << "nuvconf: " << error.Message() << "\n";
    return kExitFileError;
  }
  // Secrets are masked unless --show-secrets was given, in either format.
  out << (json ? FormatJson(*file, secrets) : FormatText(*file, secrets));
  return kExitDone;
}

int Diff(Arguments args, TextSink& out, TextSink& err) {
  // Exactly two arguments; the diff itself chooses status 0, 1 or 2.
  if (args.size() != 2) return UsageError(err, "--diff SOURCE TARGET");
  return RunDiff(args[0], args[1], out, err);
}

int Check(Arguments args, TextSink& out, TextSink& err) {
  if (args.empty()) return UsageError(err, "--check FILE...");
  return RunCheck(args, out, err);
}

constexpr std::array<Option, 5> kOptions = {{
    {"--help", "-h", "", "print this text", Help},
    {"--version", "-V", "", "print the name and version", Version},
    {"--show", "", "FILE [PAGES] [--json] [--show-secrets]",
     "print what FILE holds, page by page, in UTF-8: each setting's control text, section and key, stored value "
     "and meaning, and what the checks find. PAGES names pages as argument 3 does (default: the file's page "
     "list, or all eight). --json prints one JSON document (docs/show-json.md); the proxy password is masked "
     "unless --show-secrets is given. Status 0 done, 1 FILE cannot be read, 2 usage",
     Show},
    {"--diff", "", "SOURCE TARGET",
     "a dry run of mode 3: print each key the transfer would change in TARGET as \"section / key: old -> new\"; "
     "writes nothing. Status 0 nothing would change, 1 something would, 2 trouble (a file cannot be read, usage)",
     Diff},
    {"--check", "", "FILE...",
     "print each problem as \"FILE: [section] key: what is wrong\": page lists, numbers out of range, download "
     "tasks, extension lists, texts reads cut, bytes that are no GBK, lines reads never reach. Status 0 none, "
     "1 some, 2 a file cannot be read",
     Check},
}};

// Words of `text` in lines of at most `width` characters, each after `indent`.
std::string Wrap(std::string_view text, std::string_view indent, std::size_t width = 78) {
  std::string out, line;
  while (!text.empty()) {
    // Words are split on single spaces, so a run of spaces yields empty words, each adding one
    // blank.
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // A word that would pass width starts a new line. With indent 6 and a 70-character line, a
    // 5-character word needs 6+70+1+5=82 > 78. A word longer than the width still stands alone on
    // its line.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
      out += std::string(indent) + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
  }
  if (!line.empty()) out += std::string(indent) + line + "\n";
  return out;
}

int Help(Arguments, TextSink& out, TextSink&) {
  out << UsageText();
  return kExitDone;
}

}  // namespace

// NUVCONF_VERSION must expand to a string literal, joined to "nuvconf " at compile time; the
// #error above stops a build that leaves it undefined.
std::string_view VersionText() { return "nuvconf " NUVCONF_VERSION; }

std::string UsageText() {
  std::string text =
      "usage: nuvconf MODE SOURCE [ARGS...]\n"
      "       nuvconf OPTION [ARGS...]\n"
      "\n"
      "Run modes (only the first character of MODE counts):\n"
      "  1      the configuration sheet with the pages named by argument 3\n"
      "  2      the configuration sheet with the pages named by the source file's page list\n"
      "  3      the silent transfer: the source's strategy is copied into the target; no display needed\n"
      "  other  an empty fallback window\n"
      "\n"
      "Arguments by position, chosen by how many are given (program included):\n"
      "  6: MODE SOURCE PAGES EDITION TARGET\n"
      "  5: MODE SOURCE TARGET EDITION\n"
      "  4: MODE SOURCE TARGET\n"
      "  3: MODE SOURCE\n"
      "PAGES is a string of page digits (1 scan, 2 real-time, 3 mail, 4 upgrade, 5 system,\n"
      "6 communication, 7 management, 8 scan task); the first other character ends it.\n"
      "EDITION's first letter (c, s, n, e, g) selects the product edition.\n"
      "\n"
      "Options (only as the first argument):\n";
  for (const Option& option : kOptions) {
    text += "  " + std::string(option.name);
    if (!option.short_name.empty()) text += ", " + std::string(option.short_name);
    if (!option.arguments.empty()) text += " " + std::string(option.arguments);
    // The help of each option is wrapped under a six-space indent, below its name line.
    text += "\n" + Wrap(option.help, "      ");
  }
  text +=
      "\n"
      "Exit status of the run modes:\n"
      "  0  done\n"
      "  1  a settings file could not be read or written, the window library is missing,\n"
      "     or a window mode has no display\n"
      "  2  usage error: no source file, or mode 3 without a target\n";
  return text;
}

std::optional<int> RunOption(int argc, const char* const* argv, Sink out, Sink err) {
  // A missing or null first argument is no option.
  if (argc < 2 || !argv[1]) return std::nullopt;
  const std::string_view first = argv[1];
  for (const Option& option : kOptions) {
    // Only the whole argument matches, and an empty short_name matches nothing.
    if (first != option.name && (option.short_name.empty() || first != option.short_name)) continue;
    std::vector<std::string> args(argv + 2, argv + argc);
    // out() and err() are called only once an option matches.
    return option.run(args, out(), err());
  }
  return std::nullopt;
}

bool DisplayConfigured() {
  if (DesktopAlwaysThere()) return true;
  // A variable that is set but empty does not count as a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace nuv::cli
