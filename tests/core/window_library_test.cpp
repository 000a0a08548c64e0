// Where the executable looks for the window library, in a build tree and in
// an installed tree (bin/ beside lib/nuvconf/).
#include "core/app/window_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/window_entry.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace nuv {
namespace {

// The fixture adds nothing to TempDirTest; each case uses its Path to get a tree of its own, so
// files from one case cannot satisfy another.
class WindowLibraryTest : public test::TempDirTest {};

TEST_F(WindowLibraryTest, TakesTheFirstPlaceThatHoldsTheLibrary) {
  struct Case {
    const char* name;
    std::vector<std::string> libraries;  // relative to the tree's root
    std::string expected;
  };
  // These are the two places searched, relative to a tree's root: beside the executable in bin/,
  // and the installed place under lib/nuvconf/.
  const std::string beside = std::string("bin/") + kWindowLibraryName;
  const std::string installed = std::string("lib/nuvconf/") + kWindowLibraryName;
  const std::vector<Case> cases = {
      {"build tree", {beside}, beside},
      {"installed tree", {installed}, installed},
      {"both: the copy beside wins", {beside, installed}, beside},
      {"none: the installed place, for the error", {}, installed},
      {"a library in lib/ itself is not looked for", {std::string("lib/") + kWindowLibraryName}, installed},
  };
  // Each case always creates bin/ and writes a small placeholder file at every listed place, then
  // searches from bin/. When neither place holds a file, the installed path is still returned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = Path(c.name);
    fs::create_directories(root / "bin");
    for (const std::string& library : c.libraries) {
      fs::create_directories((root / library).parent_path());
      test::WriteFile(root / library, "ELF");
    }
    EXPECT_EQ(LocateWindowLibrary(root / "bin"), root / c.expected);
  }
}

// A directory named like the library beside the executable is passed over, so the search goes on
// to the installed file.
TEST_F(WindowLibraryTest, AFolderByTheLibrarysNameIsNoLibrary) {
  const fs::path root = Path("tree");
  fs::create_directories(root / "bin" / kWindowLibraryName);
  fs::create_directories(root / "lib/nuvconf");
  test::WriteFile(root / "lib/nuvconf" / kWindowLibraryName, "ELF");
  EXPECT_EQ(LocateWindowLibrary(root / "bin"), root / "lib/nuvconf" / kWindowLibraryName);
}

}  // namespace
}  // namespace nuv
