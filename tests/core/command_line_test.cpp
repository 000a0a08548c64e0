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

}  // namespace
}  // namespace nuv
