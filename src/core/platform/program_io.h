#pragma once
// How the program meets its caller: the arguments it was given and the text
// it prints. Paths are UTF-8 inside the program on Windows and the bytes as
// given elsewhere; settings values are GBK bytes everywhere.

#include <string>
#include <string_view>
#include <vector>

#include "core/platform/text_sink.h"

namespace nuv {

// Whether the argument at `position` (1 is the first after the program) names
// a file, given the argument count (program included) and the first argument.
using NamesFile = bool (*)(int position, int count, std::string_view first);

// The arguments, program included. POSIX: argv's bytes. Windows: the wide
// command line, so that any path arrives whole; an argument that names a
// file becomes UTF-8, every other one the ANSI code page's bytes (GBK on the
// suite's machines), as a caller of the narrow functions would have passed it.
std::vector<std::string> ProgramArguments(int argc, char** argv, NamesFile names_file);

// The program's standard output and error, for UTF-8 text. On Windows a
// console is written in UTF-16, so that every character shows whatever its
// code page; a file or pipe gets the UTF-8 bytes with "\n" line ends, as on
// other systems.
TextSink& StandardOutput();
TextSink& StandardError();

// Whether windows can always open without a display being named: true on
// Windows, whose programs run on a desktop; false where DISPLAY and its
// kin say which display to use.
bool DesktopAlwaysThere();

}  // namespace nuv
