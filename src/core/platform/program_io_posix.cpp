/*
 * On POSIX, the arguments are argv's bytes as given, without the file test, and text goes
 * unconverted to stdout and stderr.
 */
#include "core/platform/program_io.h"

#include <cstdio>

namespace nuv {

std::vector<std::string> ProgramArguments(int argc, char** argv, NamesFile) {
  return std::vector<std::string>(argv, argv + argc);
}

TextSink& StandardOutput() {
  static FileSink out(stdout);
  return out;
}

TextSink& StandardError() {
  static FileSink err(stderr);
  return err;
}

bool DesktopAlwaysThere() { return false; }

}  // namespace nuv
