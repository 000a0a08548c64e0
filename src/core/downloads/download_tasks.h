#pragma once
// The upgrader's download task lists, one section per download method:
// "DownLoadCount", then "Url<i>" and "Sav<i>" for each position i from 0.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/app/command_line.h"
#include "core/downloads/download_address.h"
#include "core/downloads/download_task.h"
#include "core/settings/profile_session.h"

namespace nuv {

struct DownloadSection {
  int method;
  std::string_view section;
  std::string_view caption_gbk;  // the dialog's address caption
};

inline constexpr std::array<DownloadSection, 3> kDownloadSections = {{
    {kHttpMethod, "AUTOHTTP", "\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7(HTTP)"},  // 下载地址(HTTP)
    {kFtpMethod, "AUTOFTP", "\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7(FTP)"},     // 下载地址(FTP)
    {kShareMethod, "AUTOVudNet", "\xBE\xD6\xD3\xF2\xCD\xF8\xCF\xC2\xD4\xD8\xC2\xB7\xBE\xB6"},  // 局域网下载路径
}};
// The caption of a method without a list.
inline constexpr std::string_view kNoMethodCaptionGbk = "\xCF\xC2\xD4\xD8\xB5\xD8\xD6\xB7";  // 下载地址

// The section of a method; nullptr when the method has none (nothing is then
// read, written or copied).
const DownloadSection* FindDownloadSection(int method);
std::string_view DownloadAddressCaption(int method);

class DownloadTasks {
 public:
  // Loading gives up on a "DownLoadCount" after this many positions in a row
  // without a "Url" key, so an absurd count costs a few reads, not billions.
  static constexpr int kMaxMissingRun = 64;

  void SetDownloadMethod(int method) { method_ = method; }
  int download_method() const { return method_; }

  // Every non-empty position below the stored count, in order.
  void LoadDownloadTasks(ProfileSession& files);
  // Every task, values cut to 99 bytes, then the count.
  void SaveDownloadTasks(ProfileSession& files) const;
  // Copies the source's tasks as loading finds them to positions 0, 1, ...
  // of the target, then their number as the count; the list here is not touched.
  void TransferDownloadTasks(ProfileSession& files) const;

  // False when there is no task at `index`.
  bool DeleteDownloadTask(int index);
  // The Add button: appends the task the rules build, or answers the message.
  // A built task that would not read back whole is answered but not appended.
  AddDownloadResult AddDownloadTask(const CommandLine& args, std::optional<int> edition_entry,
                                    std::string_view address);

  const std::vector<DownloadTask>& tasks() const { return tasks_; }

  // Whether the task's values come back whole from the settings file: a
  // completed address can outgrow what a read returns.
  static bool ReadsBackWhole(const DownloadTask& task) {
    return nuv::ReadsBackWhole(task.address) && nuv::ReadsBackWhole(task.save_path);
  }

 private:
  int method_ = kHttpMethod;
  std::vector<DownloadTask> tasks_;
};

}  // namespace nuv
