// nuvconf: edits and copies the antivirus suite's settings files.
#include <cstdio>

#include "app/command_line.h"

int main(int argc, char** argv) {
  nuv::CommandLine args(argc, argv);
  if (args.Count() <= 1) return 0;
  return 0;
}
