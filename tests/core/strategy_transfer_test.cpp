/*
 * Tests TransferStrategy, which reads a source profile through a ProfileSession and writes into
 * the target the pages that the source's SERIAL NMBER list names. Each test builds its files in a
 * temporary folder and runs the transfer with a FixedHost that reports a set name and address. It
 * then compares the target's bytes, or reads keys back through a second ProfileSession opened on
 * the written target. The cases cover the full example output, the defaults of listed pages that
 * have no section, how the list picks and orders pages, and the one-line report when nothing
 * moves. They also cover truncation, the target lines that are kept, a missing source, and one
 * file used as both source and target.
 */
#include "core/sheet/strategy_transfer.h"

#include <gtest/gtest.h>

#include <string>

#include "test_files.h"

namespace nuv {
namespace {

// LocalHost whose Lookup returns the identity it was built with, so the proppage5 values that come
// from the host do not depend on the machine running the tests.
class FixedHost final : public LocalHost {
 public:
  explicit FixedHost(std::optional<HostIdentity> id) : id_(std::move(id)) {}
  std::optional<HostIdentity> Lookup() const override { return id_; }

 private:
  std::optional<HostIdentity> id_;
};

const FixedHost kHost(HostIdentity{"WS-042", "10.1.2.3"});

class StrategyTransferTest : public test::TempDirTest {
 protected:
  // Transfers `source` into a fresh target and returns the target's bytes.
  std::string Transfer(std::string_view source, const std::string& existing_target = "") {
    std::string src = MakeFile("source.ini", source);
    std::string dst = Path("target.ini");
    // An empty existing_target writes no file, so the transfer creates the target itself. A
    // non-empty one is written first, so a test can check which of its lines survive.
    if (!existing_target.empty()) test::WriteFile(dst, existing_target);
    ProfileSession files(src, dst);
    auto error = TransferStrategy(files, kHost);
    // A failure is reported here, but the bytes are still returned, so the caller's comparison
    // also shows what was written.
    EXPECT_FALSE(error) << (error ? error->Message() : "");
    return test::ReadFile(dst);
  }
};

// The example strategy, every page listed, gives one exact target: keys,
// values, sections and their order.
TEST_F(StrategyTransferTest, ExampleStrategyGivesTheExactTarget) {
  // NUVCONF_EXAMPLES and NUVCONF_TEST_DATA are folder paths supplied to the build. The expected
  // file fixes every key, value, section and their order.
  const std::string source = test::ReadFile(std::string(NUVCONF_EXAMPLES) + "/strategy.ini");
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(Transfer(source), test::ReadFile(std::string(NUVCONF_TEST_DATA) + "/strategy_transferred.ini"));
}

// A page list with no page sections: each page writes what reading with no
// window makes of empty keys.
TEST_F(StrategyTransferTest, EmptySectionsGiveTheWindowlessDefaults) {
  // The list names pages but the source has no page sections, so every value written is what a
  // windowless read makes of an absent key.
  const std::string target = Transfer("[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=12345678\r\n");
  // Reopens the written target as the source of a new session, so that Read returns what a later
  // load would see.
  ProfileSession check(Path("target.ini"), "");
  struct Expect {
    const char* section;
    const char* key;
    const char* value;
  };
  const Expect expected[] = {
      {"proppage1", "allfileext", "0"},
      {"proppage2", "m_findvirus", "0"},
      {"proppage2", "m_stop_extrafile_write_sharepath", "0"},
      {"NuvNet", "DownLoad", "0"},
      {"NuvNet", "Internet", "1"},
      {"NuvNet", "Timer", "0"},
      {"AUTOHTTP", "DownLoadCount", "0"},
      {"proppage3", "m_english", "0"},
      {"proppage5", "m_servername", "WS-042"},
      {"proppage5", "m_ip", "10.1.2.3"},
      {"proppage5", "m_remote", "1"},
      {"proppage5", "m_account ", "0"},
      {"proppage4", "m_combotimestyle", "-1"},
      {"proppage4", "m_checktimeon", ""},
      {"fileextended", "fileextend0", ""},
  };
  for (const auto& e : expected) {
    // "<missing>" is the default, so an absent key fails differently from a key written with an
    // empty value. Key names keep their trailing blank, as in "m_account ".
    EXPECT_EQ(check.Read(e.section, e.key, "<missing>"), e.value) << e.section << " / " << e.key;
  }
  // The task page's time is written as one blank, which a read trims away.
  EXPECT_NE(target.find("m_combotime= \r\n"), std::string::npos);
  EXPECT_EQ(target.find("[mail filtration]"), std::string::npos);
  EXPECT_EQ(target.find("[STRATEGY CONFIGRATIONS]"), std::string::npos) << "the page list is not transferred";
}

struct ListCase {
  const char* name;
  const char* source;
  const char* target;
};

TEST_F(StrategyTransferTest, PageListDecidesWhatMovesAndInWhichOrder) {
  // In "1$5", only the page before the '$' moves: [proppage1] gets its eleven keys, then its
  // [fileextended] list is copied, and nothing of page 5 appears. In the upgrade case, the target
  // gets only [AUTOFTP], whose DownLoadCount drops from 2 to 1 because only Url0/Sav0 exist;
  // [AUTOHTTP] is not written.
  const ListCase cases[] = {
      {"mail page moves nothing", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=3\r\n[mail filtration]\r\nm_time=5\r\n", ""},
      {"no page list", "[proppage1]\r\nm_scan=1\r\n", ""},
      {"scan page then its list",
       "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=1$5\r\n[fileextended]\r\nfileextend0=.EXE#\r\n",
       "[proppage1]\r\nallfileext=0\r\nspecialfileext=0\r\nprogofficefileext=0\r\nm_checkbackup=0\r\n"
       "m_checkzipfile=0\r\nm_checkboot=0\r\nm_checkmailbox=0\r\nm_checkmemory=0\r\nm_checkkillnet=0\r\n"
       "m_scan=0\r\nm_checkunknowmacro=0\r\n[fileextended]\r\nfileextend0=.EXE#\r\n"},
      {"management page alone keeps the trailing blanks",
       "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=7\r\n[proppage5]\r\nm_report =1\r\n",
       "[proppage5]\r\nm_account =0\r\nm_warning =0\r\nServerForbidExit =0\r\nNetScanHide =0\r\n"
       "ServerForbidModifyProperty =0\r\nm_report =1\r\n"},
      {"upgrade page, tasks of its method counted as found, then the timer",
       "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=4\r\n[NuvNet]\r\nDownLoad=1\r\nInternet=0\r\nWeek=星期二\r\n"
       "[AUTOFTP]\r\nDownLoadCount=2\r\nUrl0=ftp://a/x.exe\r\nSav0=C:\\x\r\n[AUTOHTTP]\r\nDownLoadCount=1\r\nUrl0=h\r\n",
       "[NuvNet]\r\nAddress=\r\nRz=0\r\nDownLoad=1\r\nPassWord=\r\nPort=\r\nPathName=\r\nUser=\r\nInternet=0\r\n"
       "Timer=0\r\nHour=0\r\nMinute=0\r\nMonth=0\r\nWeek=星期二\r\n"
       "[AUTOFTP]\r\nSav0=C:\\x\r\nUrl0=ftp://a/x.exe\r\nDownLoadCount=1\r\n"},
  };
  for (const auto& c : cases) {
    // Removes the previous case's target, so that every case starts with no target file.
    std::filesystem::remove(Path("target.ini"));
    EXPECT_EQ(Transfer(c.source), c.target) << c.name;
  }
}

// A transfer that moves no page still succeeds, and says why nothing moved.
TEST_F(StrategyTransferTest, ReportsWhyNothingWasTransferred) {
  const struct {
    const char* name;
    const char* source;
    const char* why;  // empty: some page moved, nothing to report
  } cases[] = {
      {"no page list", "[proppage1]\r\nm_scan=1\r\n", "it has no page list"},
      {"the default stored", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=$\r\n", "names no page"},
      {"an empty page list", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=\r\n", "names no page"},
      {"a letter first", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=x15\r\n", "names no page"},
      {"nine is no page", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=9\r\n", "names no page"},
      {"the mail page alone", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=33\r\n", "only the mail filtering page"},
      {"the mail page and another", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=35\r\n", ""},
      {"one page", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=7\r\n", ""},
  };
  for (const auto& c : cases) {
    const std::string src = MakeFile("source.ini", c.source);
    ProfileSession files(src, Path("target.ini"));
    // The report starts as "stale", so a case where a page moves passes only if the transfer
    // clears it to "".
    TransferReport report{"stale"};
    // Moving nothing is still a success. The reason goes only into the report.
    ASSERT_FALSE(TransferStrategy(files, report, kHost)) << c.name;
    if (*c.why == '\0') {
      EXPECT_EQ(report.nothing_transferred, "") << c.name;
      continue;
    }
    // The report starts with the source path and "nothing transferred: ", followed by the reason,
    // all on one line. For example, "x15" and "9" both give "names no page", while "35" moves a
    // page and leaves the report empty.
    EXPECT_EQ(report.nothing_transferred.rfind(src + ": nothing transferred: ", 0), 0u) << report.nothing_transferred;
    EXPECT_NE(report.nothing_transferred.find(c.why), std::string::npos) << report.nothing_transferred;
    EXPECT_EQ(report.nothing_transferred.find('\n'), std::string::npos) << c.name;
  }
}

TEST_F(StrategyTransferTest, LongExtensionListIsCutTo999Bytes) {
  // With 1200 'A's in the source, only the first 999 bytes reach the target's fileextend0.
  const std::string list(1200, 'A');
  std::string target = Transfer("[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=1\r\n[fileextended]\r\nfileextend0=" + list + "\r\n");
  EXPECT_NE(target.find("fileextend0=" + std::string(999, 'A') + "\r\n"), std::string::npos);
}

TEST_F(StrategyTransferTest, KeepsTheTargetsOwnPageListAndOtherLines) {
  const std::string existing = "; kept\r\n[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=5\r\n";
  std::string target = Transfer("[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=7\r\n", existing);
  // The target's own comment line and its SERIAL NMBER=5 stay at the front; the source's list
  // value 7 does not replace them.
  EXPECT_EQ(target.substr(0, existing.size()), existing);
}

TEST_F(StrategyTransferTest, MissingSourceFailsAndLeavesTheTargetAlone) {
  const std::string dst = MakeFile("target.ini", "[a]\r\nk=v\r\n");
  ProfileSession files(Path("missing.ini"), dst);
  auto error = TransferStrategy(files, kHost);
  ASSERT_TRUE(error);
  // The error names the source that could not be read, and the target keeps its bytes.
  EXPECT_EQ(error->path, Path("missing.ini"));
  EXPECT_EQ(test::ReadFile(dst), "[a]\r\nk=v\r\n");
}

TEST_F(StrategyTransferTest, SameFileAsSourceAndTarget) {
  // With the same path on both sides, the written value replaces the one that was read ("12kb"
  // becomes "12"), and the page list stays at 5.
  const std::string path = MakeFile("both.ini", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=5\r\n[proppage3]\r\nm_english=0\r\nm_editlong=12kb\r\n");
  ProfileSession files(path, path);
  ASSERT_FALSE(TransferStrategy(files, kHost));
  ProfileSession check(path, "");
  EXPECT_EQ(check.Read("proppage3", "m_editlong"), "12");
  EXPECT_EQ(check.Read("STRATEGY CONFIGRATIONS", "SERIAL NMBER"), "5");
}

}  // namespace
}  // namespace nuv
