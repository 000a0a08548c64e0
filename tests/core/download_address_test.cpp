/*
 * Tests DecideDownloadTask, which takes the tasks already listed, the argument count, the edition
 * argument, the chosen entry, the typed address and the method, and returns an optional new task
 * and an optional message. The case table shows the address built for each edition and method,
 * then the trimming rules, then the refusals in the order they are decided. A second test compares
 * the GBK texts of the messages, the edition entries and the user-defined entry with UTF-8
 * literals.
 */
#include "core/downloads/download_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/gbk.h"

namespace nuv {
namespace {

// Converts a UTF-8 literal to GBK bytes; value() throws if the text has no GBK form, failing the
// test.
std::string Gbk(const char* utf8) { return gbk::FromUtf8(utf8).value(); }

// Method indices; -1 in a case means no method is chosen, and entry 2 lies beyond the two entries.
constexpr int kHttp = 0, kFtp = 1, kShare = 2;
constexpr std::optional<int> kProgram = 0, kUserDefined = 1, kNoEntry = std::nullopt;
using M = AddMessage;

struct AddCase {
  const char* name;
  std::vector<std::string> list;  // addresses already in the list
  int argc;
  std::string edition;
  std::optional<int> entry;
  std::string address;
  int method;
  std::string added;                 // the new task's address; empty when none
  std::optional<AddMessage> message;
};

// A share path whose last character is the two-byte 0x81 0x5C: its second
// byte is a backslash to a byte-wise trim.
const std::string kCjkShare = "\\\\srv\\\x81\\";

TEST(DownloadAddressTest, RulesInTheirOrder) {
  // Four tasks already listed: the limit checked before anything else.
  const std::vector<std::string> four = {"a", "b", "c", "d"};
  // Refusal order: a full list first, then argument count (only 5 and 6 add), then edition, entry,
  // empty address, method, scheme and duplicate; an unknown edition with an empty address gets no
  // message, because the edition check comes first.
  const AddCase cases[] = {
      // Every edition by method.
      {"c http", {}, 5, "c", kProgram, "srv", kHttp, "srv/update/nuvclient.exe", {}},
      {"c ftp", {}, 5, "c", kProgram, "ftp://srv/pub/", kFtp, "ftp://srv/pub/nuvclient.exe", {}},
      {"c ftp root", {}, 5, "c", kProgram, "ftp://", kFtp, "ftp://nuvclient.exe", {}},
      {"c share", {}, 5, "c", kProgram, "\\\\srv\\pub\\\\", kShare, "\\\\srv\\pub\\nuvclient.exe", {}},
      {"s http", {}, 6, "s", kProgram, "srv", kHttp, "srv/update/nuvserver.exe", {}},
      {"s ftp", {}, 6, "s", kProgram, "ftp://srv/pub/", kFtp, "ftp://srv/pub/nuvserver.exe", {}},
      {"s ftp root", {}, 6, "s", kProgram, "ftp://", kFtp, "ftp://nuvserver.exe", {}},
      {"s share without a backslash", {}, 6, "s", kProgram, "\\\\srv\\pub", kShare, "\\\\srv\\pub\\nuvserver.exe",
       {}},
      {"n http", {}, 5, "n", kProgram, "srv", kHttp, "srv/update/notesup.exe", {}},
      {"n ftp", {}, 5, "n", kProgram, "ftp://srv", kFtp, "ftp://srv/nuvnotesup.exe", {}},
      {"n ftp root", {}, 5, "n", kProgram, "ftp://", kFtp, "ftp://nuvnotesup.exe", {}},
      {"n share", {}, 5, "n", kProgram, "\\\\srv\\pub\\\\\\", kShare, "\\\\srv\\pub\\nuvnotesup.exe", {}},
      {"e http", {}, 5, "e", kProgram, "srv", kHttp, "srv/update/nuvexchange.exe", {}},
      {"e ftp", {}, 5, "e", kProgram, "ftp://srv/", kFtp, "ftp://srv/nuvexchange.exe", {}},
      {"e ftp root", {}, 5, "e", kProgram, "ftp://", kFtp, "ftp://nuvexchange.exe", {}},
      {"e share", {}, 5, "e", kProgram, "\\\\srv\\pub\\", kShare, "\\\\srv\\pub\\nuvexchange.exe", {}},
      {"g http", {}, 5, "g", kProgram, "srv", kHttp, "srv/update/nuvgates.exe", {}},
      {"g ftp: one slash more", {}, 5, "g", kProgram, "ftp://srv", kFtp, "ftp://srv//nuvgates.exe", {}},
      {"g ftp root: one slash more", {}, 5, "g", kProgram, "ftp://", kFtp, "ftp:///nuvgates.exe", {}},
      {"g share", {}, 5, "g", kProgram, "\\\\srv\\pub\\", kShare, "\\\\srv\\pub\\nuvgates.exe", {}},
      // Trimming and the edition letter.
      {"http is not trimmed", {}, 5, "c", kProgram, "srv/", kHttp, "srv//update/nuvclient.exe", {}},
      {"ftp trims every trailing slash", {}, 5, "c", kProgram, "ftp://srv//", kFtp, "ftp://srv/nuvclient.exe", {}},
      {"ftp with three slashes names no server", {}, 5, "c", kProgram, "ftp:///", kFtp, "", M::kWrongFormat},
      {"ftp with four slashes", {}, 5, "g", kProgram, "ftp:////", kFtp, "", M::kWrongFormat},
      {"ftp with three slashes and a path", {}, 5, "c", kProgram, "ftp:///pub/", kFtp, "", M::kWrongFormat},
      {"user-defined keeps three slashes", {}, 5, "c", kUserDefined, "ftp:///f.zip", kFtp, "ftp:///f.zip", {}},
      {"a Chinese last character keeps its 0x5C byte", {}, 5, "s", kProgram, kCjkShare, kShare,
       kCjkShare + "\\nuvserver.exe", {}},
      {"trailing backslashes after it go", {}, 5, "s", kProgram, kCjkShare + "\\\\", kShare,
       kCjkShare + "\\nuvserver.exe", {}},
      {"the edition's first letter, any case", {}, 5, "Client", kProgram, "srv", kHttp, "srv/update/nuvclient.exe",
       {}},
      {"upper-case letter", {}, 6, "G", kProgram, "srv", kHttp, "srv/update/nuvgates.exe", {}},
      {"user-defined takes the address as typed in FTP", {}, 5, "c", kUserDefined, "srv/file.zip", kFtp,
       "srv/file.zip", {}},
      {"user-defined keeps trailing backslashes", {}, 5, "c", kUserDefined, "\\\\srv\\pub\\", kShare,
       "\\\\srv\\pub\\", {}},
      {"the address box holds 99 bytes", {}, 5, "c", kUserDefined, std::string(120, 'x'), kHttp,
       std::string(99, 'x'), {}},
      // Refusals in their order.
      {"four tasks come first", four, 3, "", kNoEntry, "", -1, "", M::kTooManyTasks},
      {"four tasks with four arguments", four, 4, "", kNoEntry, "", kHttp, "", M::kTooManyTasks},
      {"four arguments add nothing, silently", {}, 4, "", kProgram, "srv", kHttp, "", {}},
      {"three arguments", {}, 3, "", kNoEntry, "", kHttp, "", M::kArgumentError},
      {"seven arguments", {}, 7, "c", kProgram, "srv", kHttp, "", M::kArgumentError},
      {"an edition outside the table", {}, 5, "x", kProgram, "", kHttp, "", {}},
      {"an empty edition argument", {}, 5, "", kProgram, "", kHttp, "", {}},
      {"no entry chosen", {}, 5, "c", kNoEntry, "", kHttp, "", {}},
      {"an entry outside the list", {}, 5, "c", 2, "srv", kHttp, "", {}},
      {"empty address for the program", {}, 5, "c", kProgram, "", kFtp, "", M::kEmptyAddress},
      {"empty address for a user-defined file", {}, 5, "c", kUserDefined, "", kHttp, "", M::kEmptyAddress},
      {"empty address before the method is looked at", {}, 5, "c", kProgram, "", -1, "", M::kEmptyAddress},
      {"a program without a method", {}, 5, "c", kProgram, "srv", -1, "", {}},
      {"ftp scheme in capitals", {}, 5, "c", kProgram, "FTP://srv", kFtp, "", M::kWrongFormat},
      {"ftp scheme too short", {}, 5, "c", kProgram, "ftp:/", kFtp, "", M::kWrongFormat},
      {"wrong form before duplicate", {"srv/nuvclient.exe"}, 5, "c", kProgram, "srv", kFtp, "", M::kWrongFormat},
      {"duplicate of the built address", {"x", "srv/update/nuvclient.exe"}, 5, "c", kProgram, "srv", kHttp, "",
       M::kDuplicate},
      {"duplicate of a user-defined address", {"srv/f.zip"}, 6, "c", kUserDefined, "srv/f.zip", kFtp, "",
       M::kDuplicate},
      {"the comparison counts letter case", {"SRV/update/nuvclient.exe"}, 5, "c", kProgram, "srv", kHttp,
       "srv/update/nuvclient.exe", {}},
  };
  for (const auto& c : cases) {
    std::vector<DownloadTask> tasks;
    // Each listed task gets " " as its second field, the same as the expected task below.
    for (const auto& a : c.list) tasks.push_back({a, " "});
    // The request's fields in order: list, argument count, edition, entry, address, method.
    AddDownloadResult r = DecideDownloadTask({tasks, c.argc, c.edition, c.entry, c.address, c.method});
    EXPECT_EQ(r.message, c.message) << c.name;
    // An empty expected address means no task may come back, with or without a message.
    if (c.added.empty()) {
      EXPECT_FALSE(r.task.has_value()) << c.name;
    } else {
      EXPECT_EQ(r.task, (DownloadTask{c.added, " "})) << c.name;
    }
  }
}

TEST(DownloadAddressTest, MessagesAndEditionTexts) {
  const struct {
    AddMessage message;
    const char *text, *title;
  } messages[] = {
      {M::kTooManyTasks, "最多只能增加四个任务", "Orvane"},
      {M::kArgumentError, "命令行参数错误，请重新输入", "提示"},
      {M::kEmptyAddress, "请填写下载地址", "Orvane"},
      {M::kWrongFormat, "书写格式错误", "Orvane"},
      {M::kDuplicate, "在列表中此文件已存在", "Orvane"},
  };
  for (const auto& m : messages) {
    // Both text and title must equal the GBK encoding of the literal.
    EXPECT_EQ(AddMessageText(m.message).text, Gbk(m.text)) << m.text;
    EXPECT_EQ(AddMessageText(m.message).title, Gbk(m.title)) << m.text;
  }

  const struct {
    const char *argument, *entry;
  } editions[] = {
      {"c", "Orvane杀毒终端版"},  {"S", "Orvane服务器版"},        {"notes", "Orvane杀毒For Notes"},
      {"e", "Orvane杀毒For Email"}, {"Gate", "Orvane杀毒For GateWay"},
  };
  for (const auto& e : editions) {
    // Editions are found by their first letter in either case, so "S", "notes" and "Gate" all
    // match.
    const Edition* edition = FindEdition(e.argument);
    ASSERT_NE(edition, nullptr) << e.argument;
    EXPECT_EQ(edition->entry_gbk, Gbk(e.entry)) << e.argument;
  }
  // A letter outside the table and an empty argument both find no edition.
  EXPECT_EQ(FindEdition("x"), nullptr);
  EXPECT_EQ(FindEdition(""), nullptr);
  EXPECT_EQ(kUserDefinedEntryGbk, Gbk("用户自定义下载"));
}

}  // namespace
}  // namespace nuv
