#pragma once
// The Add button of the download task dialog: an address, the download method
// and the product edition become one new task, or a refusal to show.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/downloads/download_task.h"

namespace nuv {

// A product edition, named by the first letter of the edition argument, with
// the suffixes that complete an address to its program file per method.
struct Edition {
  char letter;
  std::string_view entry_gbk;        // entry 0 of the edition list
  std::string_view http_suffix;      // after the address as typed
  std::string_view ftp_suffix;       // after the address without its trailing slashes
  std::string_view ftp_root_suffix;  // after an address of exactly "ftp://"
  std::string_view share_suffix;     // after the path without its trailing backslashes
};

// Notes fetches "notesup.exe" over HTTP but "nuvnotesup.exe" otherwise, and
// GateWay's FTP suffixes carry one slash more: the servers are laid out so.
inline constexpr std::array<Edition, 5> kEditions = {{
    {'c', "Orvane\xC9\xB1\xB6\xBE\xD6\xD5\xB6\xCB\xB0\xE6",  // Orvane杀毒终端版
     "/update/nuvclient.exe", "/nuvclient.exe", "nuvclient.exe", "\\nuvclient.exe"},
    {'s', "Orvane\xB7\xFE\xCE\xF1\xC6\xF7\xB0\xE6",  // Orvane服务器版
     "/update/nuvserver.exe", "/nuvserver.exe", "nuvserver.exe", "\\nuvserver.exe"},
    {'n', "Orvane\xC9\xB1\xB6\xBE" "For Notes",  // Orvane杀毒For Notes
     "/update/notesup.exe", "/nuvnotesup.exe", "nuvnotesup.exe", "\\nuvnotesup.exe"},
    {'e', "Orvane\xC9\xB1\xB6\xBE" "For Email",  // Orvane杀毒For Email
     "/update/nuvexchange.exe", "/nuvexchange.exe", "nuvexchange.exe", "\\nuvexchange.exe"},
    {'g', "Orvane\xC9\xB1\xB6\xBE" "For GateWay",  // Orvane杀毒For GateWay
     "/update/nuvgates.exe", "//nuvgates.exe", "/nuvgates.exe", "\\nuvgates.exe"},
}};

// Entry 1 of the edition list: the address is taken as typed.
inline constexpr std::string_view kUserDefinedEntryGbk =  // 用户自定义下载
    "\xD3\xC3\xBB\xA7\xD7\xD4\xB6\xA8\xD2\xE5\xCF\xC2\xD4\xD8";

// Add refuses a task beyond this many.
inline constexpr std::size_t kMaxAddedTasks = 4;

// The edition of the argument's first character, letter case ignored;
// nullptr for an empty argument or a letter outside the table.
const Edition* FindEdition(std::string_view edition_argument);

enum class AddMessage { kTooManyTasks, kArgumentError, kEmptyAddress, kWrongFormat, kDuplicate };

// A warning box with one OK button, in GBK.
struct MessageText {
  std::string_view text;
  std::string_view title;
};
MessageText AddMessageText(AddMessage message);

struct AddDownloadInput {
  std::span<const DownloadTask> tasks;
  int argument_count = 0;
  std::string_view edition_argument;
  std::optional<int> edition_entry;  // 0 the edition's program, 1 user-defined, nullopt none chosen
  std::string_view address;          // the address box's text
  int download_method = kNoMethod;
};

// At most one of the two is set; neither means Add does nothing.
struct AddDownloadResult {
  std::optional<DownloadTask> task;     // to append
  std::optional<AddMessage> message;    // to show
};

// The rules of Add, tested in the order four tasks, argument count, empty
// address, FTP form, duplicate.
AddDownloadResult DecideDownloadTask(const AddDownloadInput& input);

}  // namespace nuv
