// nuvconf: edits and copies the antivirus suite's settings files.
//
// Exit status: 0 done, 1 a settings file could not be read or written (or the
// window library is missing), 2 a usage error.
#include <cstdio>
#include <iostream>
#include <string>

#include "core/app/command_line.h"
#include "core/app/exit_status.h"
#include "core/app/window_entry.h"
#include "core/app/window_library.h"
#include "core/cli/options.h"
#include "core/platform/library_loader.h"
#include "core/sheet/strategy_transfer.h"

namespace {

using nuv::kExitFileError;
using nuv::kExitUsage;

void PrintUsage() {
  std::fputs(
      "usage: nuvconf MODE SOURCE [TARGET | PAGES EDITION TARGET | TARGET EDITION]\n"
      "  MODE 1: edit the pages named by PAGES (or the leading digits of argument 3)\n"
      "  MODE 2: edit the pages named by the source file's page list\n"
      "  MODE 3: copy the source file's strategy into TARGET without a window\n",
      stderr);
}

int RunWindows(int argc, char** argv) {
  const std::string library = nuv::LocateWindowLibrary(nuv::ExecutableFolder()).string();
  std::string reason;
  nuv::LibraryHandle handle = nuv::LoadLibraryForRun(library, reason);
  if (!handle) {
    std::fprintf(stderr, "nuvconf: cannot load the window library: %s\n", reason.c_str());
    return kExitFileError;
  }
  auto entry = reinterpret_cast<int (*)(int, char**)>(nuv::FindFunction(handle, nuv::kWindowEntrySymbol));
  if (!entry) {
    std::fprintf(stderr, "nuvconf: %s lacks %s\n", library.c_str(), nuv::kWindowEntrySymbol);
    return kExitFileError;
  }
  return entry(argc, argv);
}

int RunSilentTransfer(const nuv::CommandLine& args) {
  if (args.GetTargetPath().empty()) {
    std::fputs("nuvconf: mode 3 needs a target file (3, 4 or 5 arguments after the program)\n", stderr);
    PrintUsage();
    return kExitUsage;
  }
  nuv::ProfileSession files(args.SourcePath(), args.GetTargetPath());
  nuv::TransferReport report;
  if (auto error = nuv::TransferStrategy(files, report)) {
    std::fprintf(stderr, "nuvconf: %s\n", error->Message().c_str());
    return kExitFileError;
  }
  // Still a success: callers may rely on status 0 for a strategy that moves nothing.
  if (!report.nothing_transferred.empty()) std::fprintf(stderr, "nuvconf: %s\n", report.nothing_transferred.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = nuv::cli::RunOption(argc, argv, std::cout, std::cerr)) return *status;
  const nuv::CommandLine args(argc, argv);
  if (args.Count() <= 1) return nuv::kExitDone;
  const char mode = args.RunMode();
  const bool known_mode = mode == '1' || mode == '2' || mode == '3';
  if (known_mode && args.SourcePath().empty()) {
    std::fputs("nuvconf: no source file given\n", stderr);
    PrintUsage();
    return kExitUsage;
  }
  if (mode == '3') return RunSilentTransfer(args);
  if (!nuv::cli::DisplayConfigured()) {
    std::fprintf(stderr, "%s\n", nuv::cli::kNoDisplayMessage.data());
    return kExitFileError;
  }
  return RunWindows(argc, argv);
}
