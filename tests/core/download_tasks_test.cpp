/*
 * Exercises the download task list that is kept per download method: three methods map to three
 * INI sections, and -1 selects none. Tests load a list from a source file, then save it, transfer
 * it, or edit it through add and delete. Loading walks Url<i>/Sav<i> positions below DownLoadCount
 * and skips empty addresses. Saving and transferring renumber the kept tasks from 0 and write the
 * count last. A method must be set before any load, save or transfer, because it chooses the
 * section each one uses.
 */
#include "core/downloads/download_tasks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/settings/gbk.h"
#include "test_files.h"

namespace nuv {
namespace {

// Captions are compared as GBK bytes, so each expected caption is converted from its UTF-8 literal
// here.
std::string Gbk(const char* utf8) { return gbk::FromUtf8(utf8).value(); }

// Url<i>/Sav<i> lines for positions first..last, values "u<i>" and "s<i>".
std::string Positions(int first, int last) {
  // For example, Positions(2, 3) gives "Url2=u2", "Sav2=s2", "Url3=u3", "Sav3=s3", each ended by
  // CRLF.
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

// These are the tasks that Positions(first, last) loads back as, in the same order.
std::vector<DownloadTask> Tasks(int first, int last) {
  std::vector<DownloadTask> out;
  for (int i = first; i <= last; ++i) out.push_back({"u" + std::to_string(i), "s" + std::to_string(i)});
  return out;
}

class DownloadTasksTest : public test::TempDirTest {
 protected:
  // The method is set before loading because the load reads only that method's section. The target
  // path is never written here.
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
  // Entries under the HTTP and VudNet sections would show up in a case's result if a load read a
  // section other than the method's own.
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
  // The FTP section is appended after the other lists, so every case runs with all three sections
  // present.
  for (const auto& c : cases) {
    EXPECT_EQ(Loaded(other_lists + "[AUTOFTP]\r\n" + c.section, c.method).tasks(), c.tasks) << c.name;
  }
  // Method 2 reads only the VudNet entry. Its missing Sav comes back empty.
  EXPECT_EQ(Loaded(other_lists, 2).tasks(), (std::vector<DownloadTask>{{"share", ""}})) << "each method its own list";
}

// With a count of 2147483647, a load that walked every position up to the count would not finish.
// The time bound shows the walk stops after the last keys that exist.
TEST_F(DownloadTasksTest, AbsurdCountEndsAfterTheLastKeys) {
  const auto start = std::chrono::steady_clock::now();
  DownloadTasks list = Loaded("[AUTOHTTP]\r\nDownLoadCount=2147483647\r\n" + Positions(0, 1), 0);
  EXPECT_EQ(list.tasks(), Tasks(0, 1));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(DownloadTasksTest, SaveWritesEveryTaskThenTheCount) {
  const std::string source = "[AUTOFTP]\r\nDownLoadCount=3\r\nUrl0=A\r\nSav0=sa\r\nUrl1=\r\nUrl2=B\r\nSav2=sb\r\n";
  DownloadTasks gap = Loaded(source, 1);
  // The save overwrites only the keys it writes. Url2=old sits above the new count of 2, so
  // loading never reaches it.
  EXPECT_EQ(Written("", [&](ProfileSession& f) { gap.SaveDownloadTasks(f); }, "[AUTOFTP]\r\nUrl2=old\r\n"),
            "[AUTOFTP]\r\nUrl2=old\r\nUrl0=A\r\nSav0=sa\r\nUrl1=B\r\nSav1=sb\r\nDownLoadCount=2\r\n")
      << "the gap closes and the target's Url2 stays";

  DownloadTasks six = Loaded("[AUTOHTTP]\r\nDownLoadCount=6\r\n" + Positions(0, 5), 0);
  EXPECT_EQ(Written("", [&](ProfileSession& f) { six.SaveDownloadTasks(f); }),
            "[AUTOHTTP]\r\n" + Positions(0, 5) + "DownLoadCount=6\r\n");

  // DeleteDownloadTask(0) returns false once the list is empty, so this loop ends with no tasks
  // left. The save that follows writes just a count of 0.
  while (six.DeleteDownloadTask(0)) {
  }
  EXPECT_EQ(Written("", [&](ProfileSession& f) { six.SaveDownloadTasks(f); }), "[AUTOHTTP]\r\nDownLoadCount=0\r\n");

  DownloadTasks none = Loaded(source, 1);
  none.SetDownloadMethod(-1);
  EXPECT_EQ(Written("", [&](ProfileSession& f) { none.SaveDownloadTasks(f); }), "") << "no method writes nothing";
}

// A completed address must come back whole from the file: one that would be
// cut is answered (for the view to refuse) but not appended.
TEST_F(DownloadTasksTest, AddKeepsOutAnAddressThatWouldNotReadBackWhole) {
  DownloadTasks list;
  list.SetDownloadMethod(0);
  const CommandLine args({"nuvconf", "2", "src.ini", "dst.ini", "c"});
  // The added address is the typed text plus "/update/nuvclient.exe", which is 21 bytes. So 78 +
  // 21 gives 99 bytes, and one byte more gives 100.
  const std::string fits(78, 'x');  // with "/update/nuvclient.exe": 99 bytes
  // The 100-byte task is still returned so the caller can check it with ReadsBackWhole. It is not
  // appended to the list.
  const AddDownloadResult too_long = list.AddDownloadTask(args, 0, fits + "y");
  ASSERT_TRUE(too_long.task);
  EXPECT_EQ(too_long.task->address.size(), 100u);
  EXPECT_FALSE(DownloadTasks::ReadsBackWhole(*too_long.task));
  EXPECT_TRUE(list.tasks().empty());
  ASSERT_TRUE(list.AddDownloadTask(args, 0, fits).task);
  ASSERT_EQ(list.tasks().size(), 1u);
  EXPECT_EQ(Written("", [&](ProfileSession& f) { list.SaveDownloadTasks(f); }),
            "[AUTOHTTP]\r\nUrl0=" + fits + "/update/nuvclient.exe\r\nSav0= \r\nDownLoadCount=1\r\n");
}

// The target ends with the source's tasks as the dialog reads them, at
// positions 0, 1, ... under their own count: a gap in the source loses no
// task and none of the target's old tasks stays below the count.
TEST_F(DownloadTasksTest, TransferLeavesTheTargetExactlyTheSourcesTasks) {
  std::string stale;
  // Each section starts with four old tasks and a count of 4. Any old task left below the new
  // count would then show up when the target is loaded again.
  for (const char* section : {"AUTOHTTP", "AUTOFTP", "AUTOVudNet"}) {
    stale += std::string("[") + section + "]\r\nDownLoadCount=4\r\n";
    for (int i = 0; i < 4; ++i) stale += "Url" + std::to_string(i) + "=old" + std::to_string(i) + "\r\n";
  }
  const struct {
    const char* name;
    std::string source;
    int method;
    std::vector<DownloadTask> tasks;
  } cases[] = {
      {"a gap closes and the task after it is kept",
       "[AUTOFTP]\r\nDownLoadCount=3\r\nUrl0=A\r\nSav0=sa\r\nUrl1=\r\nSav1=lost\r\nUrl2=B\r\nSav2=sb\r\n", 1,
       {{"A", "sa"}, {"B", "sb"}}},
      {"nothing stored", "", 1, {}},
      {"a negative count", "[AUTOHTTP]\r\nDownLoadCount=-2\r\n" + Positions(0, 0), 0, {}},
      {"no count", "[AUTOHTTP]\r\n" + Positions(0, 1), 0, {}},
      {"more than four are all copied", "[AUTOVudNet]\r\nDownLoadCount=5\r\n" + Positions(0, 5), 2, Tasks(0, 4)},
      {"an absurd count copies what is there", "[AUTOHTTP]\r\nDownLoadCount=2147483647\r\nUrl0=A\r\n", 0,
       {{"A", ""}}},
  };
  for (const auto& c : cases) {
    DownloadTasks list;
    list.SetDownloadMethod(c.method);
    // The transfer goes straight from the source file to the target file. The list itself stays
    // empty, as the next check confirms.
    const std::string target = Written(c.source, [&](ProfileSession& f) { list.TransferDownloadTasks(f); }, stale);
    EXPECT_TRUE(list.tasks().empty()) << c.name;
    EXPECT_EQ(Loaded(target, c.method).tasks(), c.tasks) << c.name;
    ProfileSession check(MakeFile("check.ini", target), "");
    EXPECT_EQ(check.Read(FindDownloadSection(c.method)->section, "DownLoadCount"), std::to_string(c.tasks.size()))
        << c.name;
  }
}

// Here the source has no position 1, so the copied tasks are renumbered 0 and 1. Each Sav key is
// written before its Url key.
TEST_F(DownloadTasksTest, TransferWritesEachSaveBeforeItsUrlThenTheCount) {
  DownloadTasks list;
  list.SetDownloadMethod(1);
  EXPECT_EQ(Written("[AUTOFTP]\r\nDownLoadCount=3\r\nUrl0=A\r\nSav0=sa\r\nUrl2=B\r\nSav2=sb\r\n",
                    [&](ProfileSession& f) { list.TransferDownloadTasks(f); }),
            "[AUTOFTP]\r\nSav0=sa\r\nUrl0=A\r\nSav1=sb\r\nUrl1=B\r\nDownLoadCount=2\r\n");
  list.SetDownloadMethod(-1);
  const std::string stale = "[AUTOHTTP]\r\nDownLoadCount=1\r\nUrl0=old\r\n";
  EXPECT_EQ(Written("[AUTOHTTP]\r\nDownLoadCount=1\r\nUrl0=A\r\n",
                    [&](ProfileSession& f) { list.TransferDownloadTasks(f); }, stale),
            stale)
      << "no method copies nothing";
}

TEST(DownloadTasksEditTest, AddDeleteAndTheFifthTask) {
  const CommandLine args({"nuvconf", "2", "src.ini", "dst.ini", "Client"});
  DownloadTasks list;
  list.SetDownloadMethod(0);
  // A task that is added gets the fixed suffix on its address and a single space as its save path.
  EXPECT_EQ(list.AddDownloadTask(args, 0, "srv").task, (DownloadTask{"srv/update/nuvclient.exe", " "}));
  EXPECT_EQ(list.AddDownloadTask(args, 0, "srv").message, AddMessage::kDuplicate);
  EXPECT_EQ(list.tasks().size(), 1u);

  EXPECT_FALSE(list.DeleteDownloadTask(1)) << "no selection changes nothing";
  EXPECT_FALSE(list.DeleteDownloadTask(-1));
  EXPECT_TRUE(list.DeleteDownloadTask(0));
  EXPECT_TRUE(list.AddDownloadTask(args, 0, "srv").task) << "added again after deleting";

  // These three adds bring the list to four tasks, and a fifth add is refused. Loading is not
  // limited this way, since it can keep six tasks.
  for (const char* a : {"b", "c", "d"}) ASSERT_TRUE(list.AddDownloadTask(args, 1, a).task) << a;
  EXPECT_EQ(list.AddDownloadTask(args, 1, "e").message, AddMessage::kTooManyTasks);
  // The list is srv, b, c, d before this call. Deleting position 1 removes b, which leaves c at
  // position 1.
  EXPECT_TRUE(list.DeleteDownloadTask(1));
  EXPECT_EQ(list.tasks()[1].address, "c") << "the tasks behind move up";
}

}  // namespace
}  // namespace nuv
