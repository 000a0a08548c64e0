/*
 * Keeps the program's arguments as owned strings and answers questions about their positions. Each
 * accessor goes through At, which gives an absent value for a position outside the count, and the
 * target's position depends on how many arguments there are.
 */
#include "core/app/command_line.h"

namespace nuv {

CommandLine::CommandLine(int argc, const char* const* argv) {
  // A null argv entry becomes an empty string, so At never returns a view of null.
  for (int i = 0; i < argc; ++i) args_.emplace_back(argv[i] ? argv[i] : "");
}

std::optional<std::string_view> CommandLine::At(int position) const {
  if (position < 0 || position >= Count()) return std::nullopt;
  return std::string_view(args_[static_cast<std::size_t>(position)]);
}

char CommandLine::RunMode() const {
  auto mode = At(1);
  return mode && !mode->empty() ? mode->front() : '\0';
}

std::string CommandLine::GetTargetPath() const {
  // Example: with count 5, the target is position 3, and with count 6 it is position 5. The count
  // guarantees the position exists, so the dereference holds.
  switch (Count()) {
    case 6:
      return std::string(*At(5));
    case 5:
    case 4:
      return std::string(*At(3));
    default:
      return {};
  }
}

bool ArgumentNamesFile(int position, int count, std::string_view first) {
  // With a first argument starting with "-", every position from 2 on names a file, whatever the
  // count.
  if (first.starts_with('-')) return position >= 2;
  switch (position) {
    case 2:
      return true;
    case 3:
      return count == 4 || count == 5;
    case 5:
      return count == 6;
    default:
      return false;
  }
}

}  // namespace nuv
