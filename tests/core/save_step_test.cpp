/*
 * Tests RunSaveStep, which reads a command line, decides whether it allows a save, and if so
 * writes a page list into the target and calls the given callback for each listed page. The
 * fixture's callback records each call, reports false for pages not in `windows`, and writes a
 * marker section for the rest, so each case checks the status, the call order and the target
 * bytes. The source holds the list "51x7" under SERIAL NMBER.
 */
#include "core/sheet/save_step.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/pages/general/scan_settings.h"
#include "test_files.h"

namespace nuv {
namespace {

class SaveStepTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    test::TempDirTest::SetUp();
    source_ = MakeFile("source.ini", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=51x7\r\n");
  }
  // Runs the save step; pages in `windows` have a window and write a marker key.
  SaveStepResult Save(std::vector<std::string> args, std::set<int> windows) {
    // Cleared so that each Save reports only its own calls.
    saved_.clear();
    return RunSaveStep(CommandLine(std::move(args)), [&](int page, ProfileSession& files) {
      // A page without a window reports that it saved nothing and writes no key.
      if (!windows.count(page)) return false;
      saved_.push_back(page);
      files.Write("page" + std::to_string(page), "saved", "1");
      return true;
    });
  }

  std::string source_;
  std::vector<int> saved_;
};

struct RouteCase {
  const char* name;
  std::vector<std::string> args;  // "SRC" and "DST" are replaced by paths
  std::set<int> windows;
  SaveStepStatus status;
  std::vector<int> saved;
  const char* target;  // expected target bytes ("" when none is written)
};

TEST_F(SaveStepTest, RoutesEveryArgumentForm) {
  const RouteCase cases[] = {
      {"mode 1, six arguments: the command line's list, list order",
       {"nuvconf", "1", "SRC", "51", "c", "DST"}, {1, 5}, SaveStepStatus::kSaved, {5, 1},
       "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=51\r\n[page5]\r\nsaved=1\r\n[page1]\r\nsaved=1\r\n"},
      {"six arguments skip pages without a window",
       {"nuvconf", "2", "SRC", "158", "c", "DST"}, {5}, SaveStepStatus::kSaved, {5},
       "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=158\r\n[page5]\r\nsaved=1\r\n"},
      {"mode 2, five arguments: the source's list copied as stored",
       {"nuvconf", "2", "SRC", "DST", "c"}, {1, 5, 7}, SaveStepStatus::kSaved, {5, 1},
       "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=51x7\r\n[page5]\r\nsaved=1\r\n[page1]\r\nsaved=1\r\n"},
      {"mode 1, five arguments", {"nuvconf", "1", "SRC", "DST", "c"}, {1}, SaveStepStatus::kNotSavable, {}, ""},
      {"mode 1, four arguments", {"nuvconf", "1", "SRC", "DST"}, {1}, SaveStepStatus::kNotSavable, {}, ""},
      {"mode 2, four arguments", {"nuvconf", "2", "SRC", "DST"}, {1}, SaveStepStatus::kNotSavable, {}, ""},
      {"three arguments", {"nuvconf", "2", "SRC"}, {1}, SaveStepStatus::kNotSavable, {}, ""},
  };
  for (const auto& c : cases) {
    // The target is removed so that a case expecting no write finds no file and reads as empty.
    std::filesystem::remove(Path("target.ini"));
    std::vector<std::string> args = c.args;
    // Placeholders become real paths; any other argument is passed unchanged.
    for (auto& a : args) a = a == "SRC" ? source_ : a == "DST" ? Path("target.ini") : a;
    SaveStepResult result = Save(args, c.windows);
    EXPECT_EQ(result.status, c.status) << c.name;
    // With six arguments the fourth one is the list: "51" calls pages 5 then 1, and "158" calls
    // only 5, the only one with a window. With five arguments the stored "51x7" is copied as is,
    // yet only pages 5 and 1 are called, although 7 has a window.
    EXPECT_EQ(saved_, c.saved) << c.name;
    EXPECT_EQ(test::ReadFile(Path("target.ini")), c.target) << c.name;
  }
}

TEST_F(SaveStepTest, SourceWithoutPageListWritesTheDefault) {
  const std::string empty_source = MakeFile("empty.ini", "");
  ASSERT_EQ(Save({"nuvconf", "2", empty_source, Path("target.ini"), "c"}, {1}).status, SaveStepStatus::kSaved);
  EXPECT_TRUE(saved_.empty());
  // An empty source has no list, so "$" is written and no page is called.
  EXPECT_EQ(test::ReadFile(Path("target.ini")), "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=$\r\n");
}

TEST_F(SaveStepTest, FailedCommitIsReportedAndWritesNothing) {
  const std::string target = Path("no-such-folder/target.ini");
  // The target's folder does not exist, so the commit fails, and the result carries that path and
  // a reason.
  SaveStepResult result = Save({"nuvconf", "1", source_, "1", "c", target}, {1});
  EXPECT_EQ(result.status, SaveStepStatus::kFailed);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->path, target);
  EXPECT_FALSE(result.error->reason.empty());
}

// A real page saved by the step: the page list first, then the page's keys.
TEST_F(SaveStepTest, RealPageKeysFollowThePageList) {
  ScanSettings scan;
  scan.fields.m_scan = 1;
  // Only page 1 is saved, by a real ScanSettings page with m_scan set.
  RunSaveStep(CommandLine({"nuvconf", "1", source_, "1", "c", Path("target.ini")}), [&](int page, ProfileSession& f) {
    if (page == 1) scan.SaveSettings(f);
    return page == 1;
  });
  // The list "1" comes first, then proppage1 with its keys in the page's save order, m_scan the
  // only non-zero value.
  EXPECT_EQ(test::ReadFile(Path("target.ini")),
            "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=1\r\n[proppage1]\r\nallfileext=1\r\nspecialfileext=0\r\n"
            "progofficefileext=0\r\nm_checkbackup=0\r\nm_checkzipfile=0\r\nm_checkboot=0\r\nm_checkmailbox=0\r\n"
            "m_checkmemory=0\r\nm_checkkillnet=0\r\nm_scan=1\r\nm_checkunknowmacro=0\r\n");
}

}  // namespace
}  // namespace nuv
