#include "core/downloads/download_tasks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/settings/gbk.h"
#include "test_files.h"

namespace nuv {
namespace {

std::string Gbk(const char* utf8) { return gbk::FromUtf8(utf8).value(); }

// Url<i>/Sav<i> lines for positions first..last, values "u<i>" and "s<i>".
std::string Positions(int first, int last) {
  std::string out;
  for (int i = first; i <= last; ++i) {
    out += "Url" + std::to_string(i) + "=u" + std::to_string(i) + "\r\nSav" + std::to_string(i) + "=s" +
           std::to_string(i) + "\r\n";
  }
  return out;
}

// Present but empty Url<i> keys for positions first..last.
std::string EmptyUrls(int first, int last) {
  std::string out;
  for (int i = first; i <= last; ++i) out += "Url" + std::to_string(i) + "=\r\n";
  return out;
}

std::vector<DownloadTask> Tasks(int first, int last) {
  std::vector<DownloadTask> out;
  for (int i = first; i <= last; ++i) out.push_back({"u" + std::to_string(i), "s" + std::to_string(i)});
  return out;
}

class DownloadTasksTest : public test::TempDirTest {
 protected:
  DownloadTasks Loaded(std::string_view source, int method) {
    ProfileSession files(MakeFile("source.ini", source), Path("target.ini"));
    DownloadTasks list;
    list.SetDownloadMethod(method);
    list.LoadDownloadTasks(files);
    return list;
  }
};

TEST(DownloadSectionsTest, MethodsNameSectionsAndCaptions) {
  EXPECT_EQ(FindDownloadSection(0)->section, "AUTOHTTP");
  EXPECT_EQ(FindDownloadSection(1)->section, "AUTOFTP");
  EXPECT_EQ(FindDownloadSection(2)->section, "AUTOVudNet");
  EXPECT_EQ(FindDownloadSection(-1), nullptr);
  EXPECT_EQ(FindDownloadSection(3), nullptr);
  EXPECT_EQ(DownloadAddressCaption(0), Gbk("下载地址(HTTP)"));
  EXPECT_EQ(DownloadAddressCaption(1), Gbk("下载地址(FTP)"));
  EXPECT_EQ(DownloadAddressCaption(2), Gbk("局域网下载路径"));
  EXPECT_EQ(DownloadAddressCaption(-1), Gbk("下载地址"));
}

TEST_F(DownloadTasksTest, LoadKeepsEveryNonEmptyPositionBelowTheCount) {
  const std::string other_lists = "[AUTOHTTP]\r\nDownLoadCount=1\r\nUrl0=http\r\n[AUTOVudNet]\r\nDownLoadCount=1\r\n"
                                  "Url0=share\r\n";
  const struct {
    const char* name;
    std::string section;  // the lines of [AUTOFTP]
    int method;
    std::vector<DownloadTask> tasks;
  } cases[] = {
      {"a gap at position 1 is skipped",
       "DownLoadCount=3\r\nUrl0=A\r\nSav0=sa\r\nUrl1=\r\nSav1=lost\r\nUrl2=B\r\nSav2=sb\r\n", 1,
       {{"A", "sa"}, {"B", "sb"}}},
      {"a missing Sav reads empty", "DownLoadCount=1\r\nUrl0=A\r\n", 1, {{"A", ""}}},
      {"positions at and above the count are ignored", "DownLoadCount=2\r\n" + Positions(0, 3), 1, Tasks(0, 1)},
      {"a negative count", "DownLoadCount=-2\r\n" + Positions(0, 1), 1, {}},
      {"no count", Positions(0, 1), 1, {}},
      {"more than four are all kept", "DownLoadCount=6\r\n" + Positions(0, 5), 1, Tasks(0, 5)},
      {"a short run of missing keys is crossed",
       "DownLoadCount=100\r\n" + Positions(0, 0) + Positions(60, 60), 1, {{"u0", "s0"}, {"u60", "s60"}}},
      {"empty keys are no gap: only missing ones end an absurd count",
       "DownLoadCount=2147483647\r\n" + EmptyUrls(0, 69) + "Url70=X\r\n", 1, {{"X", ""}}},
      {"no method reads nothing", "DownLoadCount=1\r\n" + Positions(0, 0), -1, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Loaded(other_lists + "[AUTOFTP]\r\n" + c.section, c.method).tasks(), c.tasks) << c.name;
  }
  EXPECT_EQ(Loaded(other_lists, 2).tasks(), (std::vector<DownloadTask>{{"share", ""}})) << "each method its own list";
}

TEST_F(DownloadTasksTest, AbsurdCountEndsAfterTheLastKeys) {
  const auto start = std::chrono::steady_clock::now();
  DownloadTasks list = Loaded("[AUTOHTTP]\r\nDownLoadCount=2147483647\r\n" + Positions(0, 1), 0);
  EXPECT_EQ(list.tasks(), Tasks(0, 1));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(DownloadTasksTest, SaveWritesEveryTaskThenTheCount) {
  const std::string source = "[AUTOFTP]\r\nDownLoadCount=3\r\nUrl0=A\r\nSav0=sa\r\nUrl1=\r\nUrl2=B\r\nSav2=sb\r\n";
  DownloadTasks gap = Loaded(source, 1);
  EXPECT_EQ(Written("", [&](ProfileSession& f) { gap.SaveDownloadTasks(f); }, "[AUTOFTP]\r\nUrl2=old\r\n"),
            "[AUTOFTP]\r\nUrl2=old\r\nUrl0=A\r\nSav0=sa\r\nUrl1=B\r\nSav1=sb\r\nDownLoadCount=2\r\n")
      << "the gap closes and the target's Url2 stays";

  DownloadTasks six = Loaded("[AUTOHTTP]\r\nDownLoadCount=6\r\n" + Positions(0, 5), 0);
  EXPECT_EQ(Written("", [&](ProfileSession& f) { six.SaveDownloadTasks(f); }),
            "[AUTOHTTP]\r\n" + Positions(0, 5) + "DownLoadCount=6\r\n");

  while (six.DeleteDownloadTask(0)) {
  }
  EXPECT_EQ(Written("", [&](ProfileSession& f) { six.SaveDownloadTasks(f); }), "[AUTOHTTP]\r\nDownLoadCount=0\r\n");

  DownloadTasks none = Loaded(source, 1);
  none.SetDownloadMethod(-1);
  EXPECT_EQ(Written("", [&](ProfileSession& f) { none.SaveDownloadTasks(f); }), "") << "no method writes nothing";
}

TEST_F(DownloadTasksTest, SaveCutsAddressesTo99Bytes) {
  DownloadTasks list;
  list.SetDownloadMethod(0);
  const std::string address(99, 'x');
  const CommandLine args({"nuvconf", "2", "src.ini", "dst.ini", "c"});
  ASSERT_TRUE(list.AddDownloadTask(args, 0, address).task);
  ASSERT_EQ(list.tasks()[0].address, address + "/update/nuvclient.exe") << "shown whole";
  EXPECT_EQ(Written("", [&](ProfileSession& f) { list.SaveDownloadTasks(f); }),
            "[AUTOHTTP]\r\nUrl0=" + address + "\r\nSav0= \r\nDownLoadCount=1\r\n");
}

TEST_F(DownloadTasksTest, TransferStopsAtTheFirstEmptyUrlAndKeepsTheCount) {
  const struct {
    const char* name;
    std::string source;
    int method;
    std::string target;
  } cases[] = {
      {"a gap ends the copy", "[AUTOFTP]\r\nDownLoadCount=3\r\nUrl0=A\r\nSav0=sa\r\nUrl1=\r\nUrl2=B\r\n", 1,
       "[AUTOFTP]\r\nSav0=sa\r\nUrl0=A\r\nDownLoadCount=3\r\n"},
      {"nothing stored", "", 1, "[AUTOFTP]\r\nDownLoadCount=0\r\n"},
      {"a negative count is written back", "[AUTOHTTP]\r\nDownLoadCount=-2\r\n" + Positions(0, 0), 0,
       "[AUTOHTTP]\r\nDownLoadCount=-2\r\n"},
      {"more than four are all copied", "[AUTOVudNet]\r\nDownLoadCount=5\r\n" + Positions(0, 5), 2,
       "[AUTOVudNet]\r\nSav0=s0\r\nUrl0=u0\r\nSav1=s1\r\nUrl1=u1\r\nSav2=s2\r\nUrl2=u2\r\nSav3=s3\r\nUrl3=u3\r\n"
       "Sav4=s4\r\nUrl4=u4\r\nDownLoadCount=5\r\n"},
      {"an absurd count copies what is there", "[AUTOHTTP]\r\nDownLoadCount=2147483647\r\nUrl0=A\r\n", 0,
       "[AUTOHTTP]\r\nSav0=\r\nUrl0=A\r\nDownLoadCount=2147483647\r\n"},
      {"no method copies nothing", "[AUTOHTTP]\r\nDownLoadCount=1\r\nUrl0=A\r\n", -1, ""},
  };
  for (const auto& c : cases) {
    DownloadTasks list;
    list.SetDownloadMethod(c.method);
    EXPECT_EQ(Written(c.source, [&](ProfileSession& f) { list.TransferDownloadTasks(f); }), c.target) << c.name;
    EXPECT_TRUE(list.tasks().empty()) << c.name;
  }
}

TEST(DownloadTasksEditTest, AddDeleteAndTheFifthTask) {
  const CommandLine args({"nuvconf", "2", "src.ini", "dst.ini", "Client"});
  DownloadTasks list;
  list.SetDownloadMethod(0);
  EXPECT_EQ(list.AddDownloadTask(args, 0, "srv").task, (DownloadTask{"srv/update/nuvclient.exe", " "}));
  EXPECT_EQ(list.AddDownloadTask(args, 0, "srv").message, AddMessage::kDuplicate);
  EXPECT_EQ(list.tasks().size(), 1u);

  EXPECT_FALSE(list.DeleteDownloadTask(1)) << "no selection changes nothing";
  EXPECT_FALSE(list.DeleteDownloadTask(-1));
  EXPECT_TRUE(list.DeleteDownloadTask(0));
  EXPECT_TRUE(list.AddDownloadTask(args, 0, "srv").task) << "added again after deleting";

  for (const char* a : {"b", "c", "d"}) ASSERT_TRUE(list.AddDownloadTask(args, 1, a).task) << a;
  EXPECT_EQ(list.AddDownloadTask(args, 1, "e").message, AddMessage::kTooManyTasks);
  EXPECT_TRUE(list.DeleteDownloadTask(1));
  EXPECT_EQ(list.tasks()[1].address, "c") << "the tasks behind move up";
}

}  // namespace
}  // namespace nuv
