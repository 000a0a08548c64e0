#pragma once
// Scheduled scan task settings, section "proppage4" (page digit 8): whether the
// task runs, check or clean, when, which folders, and the start-up upgrade.
// The page has no ReadSettings: the silent transfer copies its keys through
// TransferSettings.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/resources/task_page.h"
#include "core/settings/settings_table.h"

namespace nuv {

struct TaskFields {
  int m_checktimeon = 0;
  std::string m_combotime;  // the time box's text, as typed or chosen
  int m_radioscanontime = -1;  // 0 check, 1 clean, -1 neither
  std::string kind_text;       // the kind box's text; never stored
  int m_checkstartusprite = 0;
  int m_combodate = -1;  // the date box's position, -1 for none
  int m_combotimestyle = -1;  // the timing kind, -1 for none
};

// The page's enabled states for the task switch and the kind.
struct TaskControlStates {
  bool schedule_enabled;  // the schedule controls (and the two boxes below)
  bool date_enabled;      // the date box
  bool time_enabled;      // the time box
};

class TaskSettings {
 public:
  static constexpr std::string_view kSection = "proppage4";
  enum Kind { kDaily = 0, kWeekly = 1, kMonthly = 2, kAtStartUp = 3, kAtShutDown = 4 };
  static constexpr std::size_t kMaxPaths = 26;

  // The keys written before the path list, in order. The date position is
  // written after it (kDateRow); the path list has keys "a" to "z".
  static constexpr std::array<SettingRow<TaskFields>, 5> kRows = {{
      CheckRow("m_checktimeon", &TaskFields::m_checktimeon, res::task_page::kTaskOn),
      TextRow("m_combotime", &TaskFields::m_combotime, res::task_page::kTimeBox),
      IndexRow("m_combotimestyle", &TaskFields::m_combotimestyle, res::task_page::kKindBox, -1, -1),
      CheckRow("m_checkstartusprite", &TaskFields::m_checkstartusprite, res::task_page::kUpgradeAtStart),
      IndexRow("m_radioscanontime", &TaskFields::m_radioscanontime, {res::task_page::kCheck, res::task_page::kClean},
               0, 0),
  }};
  static constexpr SettingRow<TaskFields> kDateRow =
      IndexRow("m_combodate", &TaskFields::m_combodate, res::task_page::kDateBox, 0, 0);

  // The kind box's items, in the order of m_combotimestyle.
  static constexpr std::array<std::string_view, 5> kKindsGbk = {
      "\xC3\xBF\xCC\xEC\xD2\xBB\xB4\xCE",          // 每天一次
      "\xC3\xBF\xD6\xDC\xD2\xBB\xB4\xCE",          // 每周一次
      "\xC3\xBF\xD4\xC2\xD2\xBB\xB4\xCE",          // 每月一次
      "\xCF\xB5\xCD\xB3\xC6\xF4\xB6\xAF\xCA\xB1",  // 系统启动时
      "\xCF\xB5\xCD\xB3\xCD\xCB\xB3\xF6\xCA\xB1",  // 系统退出时
  };
  // The date box for a weekly task, Monday first (the upgrade timer starts on Sunday).
  static constexpr std::array<std::string_view, 7> kWeekdaysGbk = {
      "\xD0\xC7\xC6\xDA\xD2\xBB",  // 星期一
      "\xD0\xC7\xC6\xDA\xB6\xFE",  // 星期二
      "\xD0\xC7\xC6\xDA\xC8\xFD",  // 星期三
      "\xD0\xC7\xC6\xDA\xCB\xC4",  // 星期四
      "\xD0\xC7\xC6\xDA\xCE\xE5",  // 星期五
      "\xD0\xC7\xC6\xDA\xC1\xF9",  // 星期六
      "\xD0\xC7\xC6\xDA\xCC\xEC",  // 星期天
  };
  // The date box for a monthly task.
  static constexpr std::array<std::string_view, 31> kMonthDays = {
      "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
      "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};
  // The time box's items.
  static constexpr std::array<std::string_view, 24> kTimes = {
      "1:00",  "2:00",  "3:00",  "4:00",  "5:00",  "6:00",  "7:00",  "8:00",  "9:00",  "10:00", "11:00", "12:00",
      "13:00", "14:00", "15:00", "16:00", "17:00", "18:00", "19:00", "20:00", "21:00", "22:00", "23:00", "24:00"};

  // The items a kind fills the date box with; empty for the kinds that keep
  // whatever the box holds.
  static std::span<const std::string_view> DateItemsForKind(int kind);
  // The time box's choice for a text: the first item beginning with it, letter
  // case ignored; -1 (show the text as typed) for none or an empty text.
  static int MatchTimeItem(std::string_view text);

  void LoadSettings(ProfileSession& files);
  // With the window: the fields, the path list and the date choice held here.
  void SaveSettings(ProfileSession& files) const;
  // A page never shown: its fields as initialised, the path list and the date
  // position carried over from the source file.
  void SaveSettingsWithoutWindow(ProfileSession& files) const;
  // The silent transfer: every key copied from the source, with the transfer's
  // own values for empty keys. The fields are not touched.
  void TransferSettings(ProfileSession& files) const;

  // Enabled states on opening and after the task switch or the kind changes.
  TaskControlStates ControlStates() const;

  // The kind box's handler: a weekly or monthly kind refills the date box and
  // clears the date choice; the other kinds leave the box as it is.
  void ChooseKind(int kind);
  void ChooseDate(int position) { fields.m_combodate = position; }
  // What the date box holds now.
  std::span<const std::string_view> date_items() const { return date_items_; }
  // The date box's choice: m_combodate when it names an item, else -1.
  int ChosenDate() const;
  // A task that is on, weekly or monthly, with no date chosen: it would never
  // run, so the page refuses to keep it.
  bool LacksDate() const {
    return fields.m_checktimeon != 0 && !DateItemsForKind(fields.m_combotimestyle).empty() && ChosenDate() < 0;
  }

  const std::vector<std::string>& paths() const { return paths_; }
  // False when the list is full; the pick is then dropped.
  bool AddPath(std::string path);
  // Whether a folder path comes back whole from the settings file; the page
  // refuses a longer one rather than scan a cut path.
  static bool PathReadsBackWhole(std::string_view path) { return ReadsBackWhole(path); }
  bool DeletePath(int index);
  void ClearPaths() { paths_.clear(); }

  TaskFields fields;

 private:
  std::span<const std::string_view> date_items_;
  std::vector<std::string> paths_;
};

}  // namespace nuv
