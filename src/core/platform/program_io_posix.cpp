#include "core/platform/program_io.h"

namespace nuv {

std::vector<std::string> ProgramArguments(int argc, char** argv, NamesFile) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseUtf8Output() {}

bool DesktopAlwaysThere() { return false; }

}  // namespace nuv
