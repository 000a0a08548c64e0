#pragma once
// The positional command line shared by every part of the program.
//
//   count 6: mode source pagelist edition target
//   count 5: mode source target edition
//   count 4: mode source target
//   count 3: mode source
// The count includes position 0, the program path.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

class CommandLine {
 public:
  CommandLine() = default;
  explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}
  CommandLine(int argc, const char* const* argv);

  int Count() const { return static_cast<int>(args_.size()); }
  // Argument at a position, absent past the count.
  std::optional<std::string_view> At(int position) const;
  // First character of position 1, or '\0' when absent or empty.
  char RunMode() const;
  bool IsInteractive() const { return RunMode() == '1' || RunMode() == '2'; }

  std::string SourcePath() const { return std::string(At(2).value_or("")); }
  // Position 5 with six arguments, position 3 with four or five, else empty.
  std::string GetTargetPath() const;
  // Position 4, read only by the download tasks; empty when absent.
  std::string_view Edition() const { return At(4).value_or(""); }
  // Mode "1" names its pages at position 3, whatever the count.
  std::string_view PageListArgument() const { return At(3).value_or(""); }

 private:
  std::vector<std::string> args_;
};

// Whether the argument at `position` names a file, given the count (program
// included) and the first argument: the source, the target where the count
// puts it, and every argument after a first one starting with "-" (the
// options, whose page lists are digits, alike in any encoding; any other such
// first argument opens the fallback window, which reads none). The page list
// and the edition of the positional form are text, which a page list of six
// arguments carries into the target.
bool ArgumentNamesFile(int position, int count, std::string_view first);

}  // namespace nuv
