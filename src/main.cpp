// nuvconf: edits and copies the antivirus suite's settings files.
//
// Exit status: 0 done, 1 a settings file could not be read or written (or the
// window library is missing), 2 a usage error.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app/command_line.h"
#include "core/app/exit_status.h"
#include "core/app/window_entry.h"
#include "core/app/window_library.h"
#include "core/cli/options.h"
#include "core/platform/library_loader.h"
#include "core/platform/program_io.h"
#include "core/sheet/strategy_transfer.h"

namespace {

using nuv::kExitFileError;
using nuv::kExitUsage;

// Printed to standard error, after the message of each usage error.
void PrintUsage() {
  nuv::StandardError() << "usage: nuvconf MODE SOURCE [TARGET | PAGES EDITION TARGET | TARGET EDITION]\n"
                          "  MODE 1: edit the pages named by PAGES (or the leading digits of argument 3)\n"
                          "  MODE 2: edit the pages named by the source file's page list\n"
                          "  MODE 3: copy the source file's strategy into TARGET without a window\n";
}

// Paths are UTF-8 on Windows; elsewhere the bytes as they stand.
std::string PathText(const std::filesystem::path& path) {
  // u8string yields char8_t text; its bytes are copied unchanged into a plain std::string.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

int RunWindows(int argc, char** argv) {
  // The window library is looked for relative to the folder of the running executable.
  const std::string library = PathText(nuv::LocateWindowLibrary(nuv::ExecutableFolder()));
  std::string reason;
  // On failure reason is filled in and then printed; the status is 1, as for a file error.
  nuv::LibraryHandle handle = nuv::LoadLibraryForRun(library, reason);
  if (!handle) {
    nuv::StandardError() << "nuvconf: cannot load the window library: " << reason << "\n";
    return kExitFileError;
  }
  // The entry is cast to a main-like signature and receives the rebuilt argc and argv, so the
  // library sees the same arguments as this program.
  auto entry = reinterpret_cast<int (*)(int, char**)>(nuv::FindFunction(handle, nuv::kWindowEntrySymbol));
  if (!entry) {
    nuv::StandardError() << "nuvconf: " << library << " lacks " << nuv::kWindowEntrySymbol << "\n";
    return kExitFileError;
  }
  return entry(argc, argv);
}

// Mode 3 returns from main before the display check and never loads the window library, so it also
// runs without a display.
int RunSilentTransfer(const nuv::CommandLine& args) {
  // An empty target is a usage error with status 2, not a file error.
  if (args.GetTargetPath().empty()) {
    nuv::StandardError() << "nuvconf: mode 3 needs a target file (3, 4 or 5 arguments after the program)\n";
    PrintUsage();
    return kExitUsage;
  }
  nuv::ProfileSession files(args.SourcePath(), args.GetTargetPath());
  nuv::TransferReport report;
  // Uses the default system host.
  if (auto error = nuv::TransferStrategy(files, report)) {
    nuv::StandardError() << "nuvconf: " << error->Message() << "\n";
    return kExitFileError;
  }
  // Still a success: callers may rely on status 0 for a strategy that moves nothing.
  if (!report.nothing_transferred.empty()) nuv::StandardError() << "nuvconf: " << report.nothing_transferred << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The rebuilt arguments own the strings; pointers point into them and end with nullptr like a C
  // argv, so arguments has to outlive every use of argv, which it does by living until main
  // returns.
  std::vector<std::string> arguments = nuv::ProgramArguments(argc, argv, nuv::ArgumentNamesFile);
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  argc = static_cast<int>(arguments.size());
  argv = pointers.data();

  // An option that RunOption handles ends the program with the status it returns.
  if (auto status = nuv::cli::RunOption(argc, argv, nuv::StandardOutput, nuv::StandardError)) return *status;
  const nuv::CommandLine args(argc, argv);
  // A command line with a count of one or less ends at once with kExitDone.
  if (args.Count() <= 1) return nuv::kExitDone;
  const char mode = args.RunMode();
  // An unknown mode skips the source check and goes on to the window path.
  const bool known_mode = mode == '1' || mode == '2' || mode == '3';
  if (known_mode && args.SourcePath().empty()) {
    nuv::StandardError() << "nuvconf: no source file given\n";
    PrintUsage();
    return kExitUsage;
  }
  if (mode == '3') return RunSilentTransfer(args);
  // The display is checked only for the window modes.
  if (!nuv::cli::DisplayConfigured()) {
    nuv::StandardError() << nuv::cli::kNoDisplayMessage << "\n";
    return kExitFileError;
  }
  return RunWindows(argc, argv);
}
