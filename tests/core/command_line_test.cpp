#include "core/app/command_line.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

struct TargetCase {
  std::vector<std::string> args;
  std::string target;
};

TEST(CommandLineTest, TargetPathFollowsArgumentCount) {
  const TargetCase cases[] = {
      {{"nuvconf", "1", "src.ini", "15", "c", "dst.ini"}, "dst.ini"},
      {{"nuvconf", "2", "src.ini", "dst.ini", "c"}, "dst.ini"},
      {{"nuvconf", "3", "src.ini", "dst.ini"}, "dst.ini"},
      {{"nuvconf", "3", "src.ini"}, ""},
      {{"nuvconf", "3"}, ""},
      {{"nuvconf", "3", "a", "b", "c", "d", "e"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandLine(c.args).GetTargetPath(), c.target) << c.args.size() << " arguments";
  }
}

TEST(CommandLineTest, RunModeIsFirstCharacterAndPositionsEndAtCount) {
  CommandLine args({"nuvconf", "12", "src.ini", "dst.ini"});
  EXPECT_EQ(args.RunMode(), '1');
  EXPECT_TRUE(args.IsInteractive());
  EXPECT_EQ(args.At(3), "dst.ini");
  EXPECT_FALSE(args.At(4).has_value());
  EXPECT_EQ(args.Edition(), "");
  EXPECT_EQ(CommandLine({"nuvconf", ""}).RunMode(), '\0');
  EXPECT_FALSE(CommandLine({"nuvconf", "4x"}).IsInteractive());
  EXPECT_EQ(CommandLine({"nuvconf"}).RunMode(), '\0');
}

// Which arguments name files decides their encoding on Windows: files are
// taken in full Unicode, the page list (which a save of six arguments writes
// into the target) and the edition as the caller's code page. The file
// positions are exactly those that SourcePath and GetTargetPath read.
TEST(CommandLineTest, ArgumentsThatNameFilesAreTheSourceTheTargetAndAnOptionsFiles) {
  const std::vector<std::vector<std::string>> lines = {
      {"nuvconf", "1", "src.ini", "15", "c", "dst.ini"},
      {"nuvconf", "2", "src.ini", "dst.ini", "c"},
      {"nuvconf", "3", "src.ini", "dst.ini"},
      {"nuvconf", "1", "src.ini"},
      {"nuvconf", "3", "a", "b", "c", "d", "e"},
  };
  for (const auto& line : lines) {
    const CommandLine args(line);
    for (int position = 1; position < args.Count(); ++position) {
      const std::string_view arg = *args.At(position);
      const bool file = arg == args.SourcePath() || arg == args.GetTargetPath();
      EXPECT_EQ(ArgumentNamesFile(position, args.Count(), line[1]), file)
          << args.Count() << " arguments, position " << position;
    }
  }
  // An option's arguments are files, or digits that read alike in any code page.
  EXPECT_TRUE(ArgumentNamesFile(2, 4, "--show"));
  EXPECT_TRUE(ArgumentNamesFile(3, 4, "--diff"));
  EXPECT_TRUE(ArgumentNamesFile(4, 5, "--check"));
}

}  // namespace
}  // namespace nuv
