// --check: each rule against a small file that breaks it, and the clean example.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cli/check.h"
#include "core/platform/text_sink.h"
#include "core/settings/profile_document.h"
#include "test_files.h"

namespace nuv {
namespace {

// Runs the checker on files made in a temporary folder and keeps its exit status and both outputs
// for comparison.
class CheckTest : public test::TempDirTest {
 protected:
  struct Run {
    int status;
    std::string out, err;
  };
  // Calls cli::RunCheck with string sinks in place of standard output and error, so each run's
  // text can be searched; the status comes back as RunCheck returns it.
  Run Check(const std::vector<std::string>& files) {
    StringSink out, err;
    const int status = cli::RunCheck(files, out, err);
    return {status, out.text(), err.text()};
  }
};

TEST_F(CheckTest, EachRuleFlagsItsBrokenFile) {
  // A list of one item whose text is 1202 bytes: the dot, 1200 letters and the closing #, which
  // the case "list too long" expects to be reported past the 999 kept.
  const std::string long_list = "." + std::string(1200, 'C') + "#";
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // the problem line after "FILE: "
  };
  // Each case is a file breaking one rule. For example, "1234567812" is ten characters, so with 9
  // counted the trailing "2" is reported, and "151" names page 1 twice.
  const Case cases[] = {
      {"page list ended early", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=15$7\r\n",
       "[STRATEGY CONFIGRATIONS] SERIAL NMBER: \"$\" ends the page list: \"7\" after it names no page"},
      {"page list repeat", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=151\r\n",
       "[STRATEGY CONFIGRATIONS] SERIAL NMBER: page 1 is named twice"},
      {"page list too long", "[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=1234567812\r\n",
       "[STRATEGY CONFIGRATIONS] SERIAL NMBER: only the first 9 characters count: \"2\" is ignored"},
      {"check box", "[proppage1]\r\nm_checkboot=5\r\n", "[proppage1] m_checkboot: 5 is outside 0..2 (引导区)"},
      {"group of one", "[proppage1]\r\nallfileext=2\r\n", "[proppage1] allfileext: 2 is outside 0..1 (所有文件)"},
      {"no number", "[proppage3]\r\nm_checkvoice=on\r\n",
       "[proppage3] m_checkvoice: \"on\" is no whole number: it reads as 0"},
      {"action index", "[proppage2]\r\nm_findvirus=4\r\n", "[proppage2] m_findvirus: 4 is outside -1..3 (发现病毒时)"},
      {"mail time", "[mail filtration]\r\nm_time=31\r\n",
       "[mail filtration] m_time: 31 is outside 0..30 (提示处理时间可调)"},
      {"radio index", "[NuvNet]\r\nDownLoad=3\r\n", "[NuvNet] DownLoad: 3 is outside -1..2 (下载方式)"},
      {"language", "[proppage3]\r\nm_english=2\r\n", "[proppage3] m_english: 2 is outside 0..1 (中文版 / 英文版)"},
      {"timer kind", "[NuvNet]\r\nTimer=4\r\n", "[NuvNet] Timer: 4 is outside -1..3 (定时方式)"},
      {"hour", "[NuvNet]\r\nTimer=1\r\nHour=24\r\n", "[NuvNet] Hour: 24 is outside 0..23 (小时)"},
      {"minute", "[NuvNet]\r\nTimer=2\r\nMinute=60\r\n", "[NuvNet] Minute: 60 is outside 0..59 (分钟)"},
      {"day", "[NuvNet]\r\nTimer=3\r\nMonth=0\r\n", "[NuvNet] Month: 0 is outside 1..31 (每月)"},
      {"weekday", "[NuvNet]\r\nWeek=8\r\n", "[NuvNet] Week: 8 is outside 0..7 (每周)"},
      {"task date", "[proppage4]\r\nm_combotimestyle=1\r\nm_combodate=7\r\n",
       "[proppage4] m_combodate: 7 is outside -1..6 (选择日期)"},
      {"task kind", "[proppage4]\r\nm_combotimestyle=5\r\n",
       "[proppage4] m_combotimestyle: 5 is outside -1..4 (定时方式)"},
      {"too many tasks", "[AUTOHTTP]\r\nDownLoadCount=5\r\nUrl0=a\r\nUrl1=b\r\nUrl2=c\r\nUrl3=d\r\nUrl4=e\r\n",
       "[AUTOHTTP] DownLoadCount: 5 tasks: the dialog keeps at most 4"},
      {"count past the addresses", "[AUTOFTP]\r\nDownLoadCount=2\r\nUrl0=a\r\n",
       "[AUTOFTP] DownLoadCount: the count is 2 but Url1 is empty: the transfer stops there"},
      {"address past the count", "[AUTOVudNet]\r\nDownLoadCount=1\r\nUrl0=a\r\nUrl1=b\r\n",
       "[AUTOVudNet] Url1: lies past the count 1: no read reaches it"},
      {"list without #", "[fileextended]\r\nfileextend1=.COM.EXE\r\n",
       "[fileextended] fileextend1: no closing \"#\": \".EXE\" belongs to no item"},
      {"list text before the first dot", "[fileextended]\r\nfileextend2=COM.EXE#\r\n",
       "[fileextended] fileextend2: \"COM\" before the first \".\" belongs to no item"},
      {"list item without a dot", "[fileextended]\r\nfileextend3=.COM##\r\n",
       "[fileextended] fileextend3: item \"#\" has no leading \".\""},
      {"list too long", "[fileextended]\r\nfileextend0=" + long_list + "\r\n",
       "[fileextended] fileextend0: 1202 bytes: every read keeps the first 999"},
      {"text too long", "[proppage3]\r\nm_path=" + std::string(120, 'x') + "\r\n",
       "[proppage3] m_path: 120 bytes: every read keeps the first 99"},
      {"not GBK", "[proppage5]\r\nm_servername=\xFF\x80\r\n",
       "[proppage5] m_servername: holds bytes that are no GBK: \"\\xFF\\x80\""},
      {"password not GBK, not quoted", "[NuvNet]\r\nPassWord=se\xFF\r\n",
       "[NuvNet] PassWord: holds bytes that are no GBK"},
      {"shadowed key", "[proppage1]\r\nm_checkboot=1\r\nM_CHECKBOOT=0\r\n",
       "[proppage1] M_CHECKBOOT: line 3: shadowed by an earlier line of that name: never read"},
      {"repeated section", "[proppage1]\r\nm_checkboot=1\r\n[PROPPAGE1]\r\nm_checkzipfile=1\r\n",
       "[PROPPAGE1]: line 3: repeats an earlier section: no key under it is read"},
      {"key before any section", "m_checkboot=1\r\n[proppage1]\r\n",
       "(before any section) m_checkboot: line 1: before the first section: never read"},
      {"line without =", "[proppage1]\r\nm_checkboot\r\nm_checkboot=1\r\n",
       "[proppage1] m_checkboot: line 2: no \"=\": reads give the default and skip any later line of that name"},
  };
  // SCOPED_TRACE puts the case name into any failure message, since all cases share one loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = MakeFile("broken.ini", c.text);
    const Run run = Check({path});
    // Status 1 marks found problems, which go to out only, leaving err empty.
    EXPECT_EQ(run.status, 1);
    // Each problem is one line "PATH: problem". Searching rather than comparing the whole output
    // lets other problems of the same file appear too.
    EXPECT_NE(run.out.find(path + ": " + c.expected + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// Status 0 and no output for the shipped example and a transferred file; status 2 once a named
// file cannot be read.
TEST_F(CheckTest, CleanFilesPassAndUnreadableOnesAreTrouble) {
  const std::string example = NUVCONF_EXAMPLES "/strategy.ini";
  Run clean = Check({example, NUVCONF_TEST_DATA "/strategy_transferred.ini"});
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_EQ(clean.out, "");
  // Values a window wrote itself are no problem: a grey box, no button chosen, a weekday name.
  const std::string written = MakeFile("written.ini",
                                       "[proppage1]\r\nm_checkboot=2\r\nallfileext=0\r\n[NuvNet]\r\nDownLoad=-1\r\n"
                                       "Timer=0\r\nHour=99\r\nWeek=\xD0\xC7\xC6\xDA\xC8\xFD\r\n");
  // m_checkboot=2, allfileext=0, DownLoad=-1 and Hour=99 under Timer=0 all pass here, while
  // Hour=24 under Timer=1 fails in the case "hour" above, so the hour range is checked there but
  // not here.
  Run own = Check({written});
  EXPECT_EQ(own.status, 0) << own.out;

  const std::string broken = MakeFile("broken.ini", "[proppage1]\r\nm_checkboot=7\r\n");
  // The missing file comes first, yet the broken one after it is still checked and reported on
  // out. The unreadable file raises the status to 2, over the 1 the broken file alone would give,
  // and is named on err.
  Run missing = Check({Path("missing.ini"), broken});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find(Path("missing.ini")), std::string::npos);
  EXPECT_NE(missing.out.find(broken + ": [proppage1] m_checkboot"), std::string::npos) << missing.out;
}

// Entries lists every section and key line with its line number and value, and whether a read
// reaches it.
TEST(ProfileEntriesTest, TellsWhichLinesReadsReach) {
  auto doc = ProfileDocument::Parse(
      std::string_view("stray=1\r\n[a]\r\nk=1\r\n; note\r\nK=2\r\nbare\r\n[A]\r\nk=3\r\nother=\"q\" \r\n"));
  ASSERT_TRUE(doc);
  const auto entries = doc->Entries();
  struct Expected {
    std::size_t line;
    bool is_section;
    const char* key;
    std::optional<std::string> value;
    bool seen;
  };
  // Matching is case-insensitive: K=2 is shadowed by k=1, and [A] repeats [a], so k=3 and other
  // under it are never reached; stray=1 precedes any section. The key "bare" has no "=" and so no
  // value, yet it is reached. The quotes and the trailing space around q are dropped from the
  // value.
  const Expected expected[] = {
      {1, false, "stray", "1", false}, {2, true, "", std::nullopt, true},      {3, false, "k", "1", true},
      {5, false, "K", "2", false},     {6, false, "bare", std::nullopt, true}, {7, true, "", std::nullopt, false},
      {8, false, "k", "3", false},     {9, false, "other", "q", false},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].line, expected[i].line);
    EXPECT_EQ(entries[i].is_section, expected[i].is_section);
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].value, expected[i].value);
    EXPECT_EQ(entries[i].seen, expected[i].seen);
  }
  EXPECT_FALSE(entries[0].section);
  EXPECT_EQ(entries[7].section, "A");
}

}  // namespace
}  // namespace nuv
