#include "core/pages/upgrade/task_settings.h"

#include "core/settings/gbk.h"

namespace nuv {
namespace {

// The key of path list entry n: "a" + n, so the key after 26 entries is "{".
std::string PathKey(std::size_t n) { return std::string(1, static_cast<char>('a' + n)); }

// What the silent transfer writes for a key whose source value is empty.
enum class EmptyCopy { kEmpty, kBlank, kNoKind };

struct TransferRow {
  std::string_view key;
  bool number;  // a non-empty value is written as its leading number
  EmptyCopy empty;
};

// The transfer's order, which differs from SaveSettings's.
constexpr TransferRow kTransferRows[] = {
    {"m_checktimeon", true, EmptyCopy::kEmpty},
    {"m_checkstartusprite", true, EmptyCopy::kEmpty},
    {"m_combodate", true, EmptyCopy::kEmpty},
    {"m_radioscanontime", true, EmptyCopy::kEmpty},
    {"m_combotime", false, EmptyCopy::kBlank},
    {"m_combotimestyle", true, EmptyCopy::kNoKind},
};

std::string_view EmptyValue(EmptyCopy empty) {
  switch (empty) {
    case EmptyCopy::kBlank: return " ";
    case EmptyCopy::kNoKind: return "-1";
    case EmptyCopy::kEmpty: break;
  }
  return "";
}

// Copies "a", "b", ... from the source to the target up to the first missing
// or empty key, then ends the target's list with an empty value as the save
// with a window does: folders of a longer list held there are never read again.
void CopyPathList(ProfileSession& files) {
  std::size_t n = 0;
  for (; n < TaskSettings::kMaxPaths; ++n) {
    std::string path = files.Read(TaskSettings::kSection, PathKey(n));
    if (path.empty()) break;
    files.Write(TaskSettings::kSection, PathKey(n), path);
  }
  files.Write(TaskSettings::kSection, PathKey(n), "");
}

}  // namespace

std::span<const std::string_view> TaskSettings::DateItemsForKind(int kind) {
  if (kind == kWeekly) return kWeekdaysGbk;
  if (kind == kMonthly) return kMonthDays;
  return {};
}

int TaskSettings::MatchTimeItem(std::string_view text) {
  if (text.empty()) return -1;
  for (std::size_t i = 0; i < kTimes.size(); ++i) {
    if (gbk::StartsWithIgnoreCase(kTimes[i], text)) return static_cast<int>(i);
  }
  return -1;
}

void TaskSettings::LoadSettings(ProfileSession& files) {
  ReadRows<TaskFields>(files, kSection, kRows, fields, ReadKind::kLoad);
  ReadRow(files, kSection, kDateRow, fields, ReadKind::kLoad);
  const int kind = fields.m_combotimestyle;
  const bool known = kind >= 0 && kind < static_cast<int>(kKindsGbk.size());
  fields.kind_text = known ? std::string(kKindsGbk[static_cast<std::size_t>(kind)]) : std::string();
  date_items_ = DateItemsForKind(kind);
  paths_.clear();
  for (std::size_t n = 0; n < kMaxPaths; ++n) {
    std::string path = files.Read(kSection, PathKey(n));
    if (path.empty()) break;
    paths_.push_back(std::move(path));
  }
}

void TaskSettings::SaveSettings(ProfileSession& files) const {
  WriteRows<TaskFields>(files, kSection, kRows, fields);
  for (std::size_t n = 0; n < paths_.size(); ++n) files.Write(kSection, PathKey(n), paths_[n]);
  // Loading stops at this empty key, so longer lists left in the target stay unread.
  files.Write(kSection, PathKey(paths_.size()), "");
  files.WriteInt(kSection, kDateRow.key, ChosenDate());
}

void TaskSettings::SaveSettingsWithoutWindow(ProfileSession& files) const {
  WriteRows<TaskFields>(files, kSection, kRows, fields);
  CopyPathList(files);
  const std::string date = files.Read(kSection, kDateRow.key);
  if (date.empty()) {
    files.WriteInt(kSection, kDateRow.key, fields.m_combodate);
  } else {
    files.Write(kSection, kDateRow.key, date);
  }
}

void TaskSettings::TransferSettings(ProfileSession& files) const {
  for (const TransferRow& row : kTransferRows) {
    const std::string stored = files.Read(kSection, row.key);
    if (stored.empty()) {
      files.Write(kSection, row.key, EmptyValue(row.empty));
    } else if (row.number) {
      files.WriteInt(kSection, row.key, LeadingNumber(stored));
    } else {
      files.Write(kSection, row.key, stored);
    }
  }
  CopyPathList(files);
}

TaskControlStates TaskSettings::ControlStates() const {
  if (fields.m_checktimeon == 0) return {false, false, false};
  switch (fields.m_combotimestyle) {
    case kDaily: return {true, false, true};
    case kWeekly:
    case kMonthly: return {true, true, true};
    case kAtStartUp:
    case kAtShutDown: return {true, false, false};
    default: return {true, true, true};  // an unknown kind leaves the boxes as enabled with the rest
  }
}

void TaskSettings::ChooseKind(int kind) {
  fields.m_combotimestyle = kind;
  const bool known = kind >= 0 && kind < static_cast<int>(kKindsGbk.size());
  fields.kind_text = known ? std::string(kKindsGbk[static_cast<std::size_t>(kind)]) : std::string();
  if (kind == kWeekly || kind == kMonthly) {
    date_items_ = DateItemsForKind(kind);
    fields.m_combodate = -1;
  }
}

int TaskSettings::ChosenDate() const {
  const int n = fields.m_combodate;
  return n >= 0 && n < static_cast<int>(date_items_.size()) ? n : -1;
}

bool TaskSettings::AddPath(std::string path) {
  // An empty entry would end the stored list on the next load.
  if (path.empty() || paths_.size() >= kMaxPaths) return false;
  paths_.push_back(std::move(path));
  return true;
}

bool TaskSettings::DeletePath(int index) {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return false;
  paths_.erase(paths_.begin() + index);
  return true;
}

}  // namespace nuv
