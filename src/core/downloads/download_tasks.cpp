#include "core/downloads/download_tasks.h"

#include <string>

#include "core/settings/gbk.h"
#include "core/settings/value_codec.h"

namespace nuv {
namespace {

constexpr std::string_view kCountKey = "DownLoadCount";
// No stored value can hold a line break, so this default marks a missing key.
constexpr std::string_view kMissing = "\n";

std::string UrlKey(int position) { return "Url" + std::to_string(position); }
std::string SavKey(int position) { return "Sav" + std::to_string(position); }

// Values keep to what a 100-character read gives back.
std::string_view Cut(std::string_view value) { return gbk::CutToBytes(value, kValueBuffer - 1); }

}  // namespace

const DownloadSection* FindDownloadSection(int method) {
  for (const DownloadSection& s : kDownloadSections) {
    if (s.method == method) return &s;
  }
  return nullptr;
}

std::string_view DownloadAddressCaption(int method) {
  const DownloadSection* s = FindDownloadSection(method);
  return s ? s->caption_gbk : kNoMethodCaptionGbk;
}

void DownloadTasks::LoadDownloadTasks(ProfileSession& files) {
  tasks_.clear();
  const DownloadSection* s = FindDownloadSection(method_);
  if (!s) return;
  const int count = LeadingNumber(files.Read(s->section, kCountKey));
  int missing_run = 0;
  for (int i = 0; i < count && missing_run < kMaxMissingRun; ++i) {
    std::string url = files.Read(s->section, UrlKey(i), kMissing);
    if (url == kMissing) {
      ++missing_run;
      continue;
    }
    missing_run = 0;
    // An empty position is skipped; the ones after it still count.
    if (url.empty()) continue;
    tasks_.push_back({std::move(url), files.Read(s->section, SavKey(i))});
  }
}

void DownloadTasks::SaveDownloadTasks(ProfileSession& files) const {
  const DownloadSection* s = FindDownloadSection(method_);
  if (!s) return;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    files.Write(s->section, UrlKey(static_cast<int>(i)), Cut(tasks_[i].address));
    files.Write(s->section, SavKey(static_cast<int>(i)), Cut(tasks_[i].save_path));
  }
  // Higher positions left by a longer list stay; the count makes them irrelevant.
  files.WriteInt(s->section, kCountKey, static_cast<long long>(tasks_.size()));
}

void DownloadTasks::TransferDownloadTasks(ProfileSession& files) const {
  const DownloadSection* s = FindDownloadSection(method_);
  if (!s) return;
  // The source's tasks as the dialog reads them, written and counted as the
  // dialog saves them: a gap or a stale count in the source can then neither
  // drop a task nor bring back one of the target's old tasks below the count.
  DownloadTasks source;
  source.SetDownloadMethod(method_);
  source.LoadDownloadTasks(files);
  for (std::size_t i = 0; i < source.tasks_.size(); ++i) {
    files.Write(s->section, SavKey(static_cast<int>(i)), source.tasks_[i].save_path);
    files.Write(s->section, UrlKey(static_cast<int>(i)), source.tasks_[i].address);
  }
  files.WriteInt(s->section, kCountKey, static_cast<long long>(source.tasks_.size()));
}

bool DownloadTasks::DeleteDownloadTask(int index) {
  if (index < 0 || index >= static_cast<int>(tasks_.size())) return false;
  tasks_.erase(tasks_.begin() + index);
  return true;
}

AddDownloadResult DownloadTasks::AddDownloadTask(const CommandLine& args, std::optional<int> edition_entry,
                                                 std::string_view address) {
  AddDownloadResult result =
      DecideDownloadTask({tasks_, args.Count(), args.Edition(), edition_entry, address, method_});
  if (result.task && ReadsBackWhole(*result.task)) tasks_.push_back(*result.task);
  return result;
}

}  // namespace nuv
