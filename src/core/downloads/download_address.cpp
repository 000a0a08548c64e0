/*
 * Decides what the Add button of the download task dialog does. DecideDownloadTask takes the
 * current tasks, the argument count, the edition argument, the chosen edition entry and the typed
 * address, and returns a task to append, a message to show, or neither. FindEdition maps the
 * edition argument to a row of kEditions, and CompleteAddress adds that row's suffix for the
 * download method. AddMessageText turns a refusal into the text and title of its message box.
 */
#include "core/downloads/download_address.h"

#include <string>

#include "core/settings/gbk.h"

namespace nuv {
namespace {

constexpr std::string_view kFtpScheme = "ftp://";
// The address box holds at most this many bytes.
constexpr std::size_t kAddressBytes = 99;

// The refusals' texts, as the message boxes are given them.
constexpr std::string_view kTooManyTasksGbk =  // 最多只能增加四个任务
    "\xD7\xEE\xB6\xE0\xD6\xBB\xC4\xDC\xD4\xF6\xBC\xD3\xCB\xC4\xB8\xF6\xC8\xCE\xCE\xF1";
constexpr std::string_view kArgumentErrorGbk =  // 命令行参数错误，请重新输入
    "\xC3\xFC\xC1\xEE\xD0\xD0\xB2\xCE\xCA\xFD\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xD6\xD8\xD0\xC2\xCA\xE4\xC8\xEB";
constexpr std::string_view kEmptyAddressGbk =  // 请填写下载地址
    "\xC7\xEB\xCC\xEE\xD0\xB4\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7";
constexpr std::string_view kWrongFormatGbk = "\xCA\xE9\xD0\xB4\xB8\xF1\xCA\xBD\xB4\xED\xCE\xF3";  // 书写格式错误
constexpr std::string_view kDuplicateGbk =  // 在列表中此文件已存在
    "\xD4\xDA\xC1\xD0\xB1\xED\xD6\xD0\xB4\xCB\xCE\xC4\xBC\xFE\xD2\xD1\xB4\xE6\xD4\xDA";

// Refuse sets only the message and Nothing sets neither field, so at most one field is ever set.
AddDownloadResult Refuse(AddMessage message) { return {std::nullopt, message}; }
AddDownloadResult Nothing() { return {}; }

// The program file's address for an edition, or the refusal.
AddDownloadResult CompleteAddress(const Edition& edition, std::string_view address, int method) {
  switch (method) {
    case kHttpMethod:
      return {DownloadTask{std::string(address) + std::string(edition.http_suffix), " "}, std::nullopt};
    case kFtpMethod:
      // Letter case counts: "FTP://" is refused.
      if (address.substr(0, kFtpScheme.size()) != kFtpScheme) return Refuse(AddMessage::kWrongFormat);
      // "ftp:///..." names no server; trimming would leave "ftp:" and one slash.
      if (address.size() > kFtpScheme.size() && address[kFtpScheme.size()] == '/') {
        return Refuse(AddMessage::kWrongFormat);
      }
      if (address == kFtpScheme) {
        return {DownloadTask{std::string(address) + std::string(edition.ftp_root_suffix), " "}, std::nullopt};
      }
      return {DownloadTask{gbk::TrimTrailing(address, '/') + std::string(edition.ftp_suffix), " "}, std::nullopt};
    // A share path loses its trailing backslashes before it takes the suffix, which starts with a
    // single backslash.
    case kShareMethod:
      return {DownloadTask{gbk::TrimTrailing(address, '\\') + std::string(edition.share_suffix), " "},
              std::nullopt};
    default:
      // Any other method, kNoMethod included, adds nothing and shows nothing.
      return Nothing();
  }
}

}  // namespace

const Edition* FindEdition(std::string_view edition_argument) {
  if (edition_argument.empty()) return nullptr;
  // Only the first character decides, so "server" and "S" both find 's'; only ASCII capitals are
  // folded, and other bytes are compared as they are.
  char letter = edition_argument.front();
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  for (const Edition& edition : kEditions) {
    if (edition.letter == letter) return &edition;
  }
  return nullptr;
}

MessageText AddMessageText(AddMessage message) {
  constexpr std::string_view kOrvane = "Orvane";
  switch (message) {
    case AddMessage::kTooManyTasks:
      return {kTooManyTasksGbk, kOrvane};
    case AddMessage::kArgumentError:
      // The argument error is the only refusal with a title of its own; every other refusal shares
      // one title.
      return {kArgumentErrorGbk, "\xCC\xE1\xCA\xBE"};  // 提示
    case AddMessage::kEmptyAddress:
      return {kEmptyAddressGbk, kOrvane};
    case AddMessage::kWrongFormat:
      return {kWrongFormatGbk, kOrvane};
    case AddMessage::kDuplicate:
      return {kDuplicateGbk, kOrvane};
  }
  // Reached only for a value outside the enum, and both fields are then empty.
  return {};
}

AddDownloadResult DecideDownloadTask(const AddDownloadInput& input) {
  // The task limit is tested first, so with four tasks even a bad argument count answers with the
  // too-many-tasks message.
  if (input.tasks.size() >= kMaxAddedTasks) return Refuse(AddMessage::kTooManyTasks);
  // Four arguments carry no edition, so the edition list is empty: nothing to add.
  if (input.argument_count == 4) return Nothing();
  // Any count other than 4, 5 or 6 is an argument error.
  if (input.argument_count != 5 && input.argument_count != 6) return Refuse(AddMessage::kArgumentError);
  const Edition* edition = FindEdition(input.edition_argument);
  // With no matching edition, no entry chosen, or an entry other than 0 or 1, Add does nothing and
  // shows nothing.
  if (!edition || !input.edition_entry) return Nothing();
  if (*input.edition_entry != 0 && *input.edition_entry != 1) return Nothing();

  // The address is cut to the box's 99 bytes first, so the empty and duplicate tests see what the
  // box would hold.
  const std::string_view address = gbk::CutToBytes(input.address, kAddressBytes);
  if (address.empty()) return Refuse(AddMessage::kEmptyAddress);
  // Entry 0 completes the address for the edition; entry 1 keeps it as typed, with the same
  // single-blank save path.
  AddDownloadResult result = *input.edition_entry == 0 ? CompleteAddress(*edition, address, input.download_method)
                                                       : AddDownloadResult{DownloadTask{std::string(address), " "},
                                                                           std::nullopt};
  if (!result.task) return result;
  for (const DownloadTask& task : input.tasks) {
    // Only the completed address is compared, and exactly; so two FTP addresses that differ only
    // in their trailing slashes complete alike and the second is refused.
    if (task.address == result.task->address) return Refuse(AddMessage::kDuplicate);
  }
  return result;
}

}  // namespace nuv
