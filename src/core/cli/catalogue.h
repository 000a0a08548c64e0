#pragma once
// What each key of the eight pages is, for the command-line tools: the text
// of the control that shows it, how its value reads, and which values the
// window can show. Built from the models' row tables and the windows' data,
// so that it names no key, text or item of its own.

#include <string>
#include <string_view>
#include <vector>

#include "core/settings/profile_document.h"

namespace nuv::cli {

enum class KeyKind {
  kCheck,   // check box
  kRadio1,  // radio group stored 1-based; a group of one is chosen or not
  kIndex,   // radio button or list item by its index
  kText,
  kNumber,        // whole number typed in an edit
  kLanguage,      // the system page's editions: "1" the first button, "0" the second
  kTimerKind,     // the upgrade timer's way: a button index stored as is
  kTimerNumber,   // hour, minute, day of the month
  kWeekday,       // the weekday's position plus 1, or its name
  kExtList,       // items run together with a closing "#"
  kPathList,      // the task page's folders, keys "a" to "z"
  kDownloadList,  // a download section: "DownLoadCount", "Url<i>", "Sav<i>"
};

struct KeyInfo {
  std::string_view section;
  std::string key;  // the first key of a list
  KeyKind kind;
  std::string label;                 // UTF-8: the control's text as the window shows it
  std::vector<std::string> choices;  // UTF-8: the buttons or list items, by index
  int empty_value = 0;               // what an empty value shows as
  // The stored numbers the window can show (for a 1-based group, 0 is no
  // button); nothing is checked when max < min.
  int min = 0, max = -1;
  bool hidden = false;  // not shown when the page opens on this file
  bool secret = false;  // never printed unless asked for
  int control = -1;     // the number of the first control that shows it, if one does
};

struct PageSpec {
  int digit;
  std::string caption;  // UTF-8: the tab's text
  std::vector<KeyInfo> keys;
};

inline constexpr int kPageCount = 8;

// The keys of page `digit` (1 to 8) in the order the page writes them,
// followed by the lists and dialog keys that travel with the page. `doc`
// settles what depends on another key (the task page's dates follow its kind,
// the timer's checked inputs follow the timer's way).
PageSpec DescribePage(int digit, const ProfileDocument& doc);

bool IsSecretKey(std::string_view section, std::string_view key);

// The extension list keys' read buffer; every other key reads 99 bytes at most.
bool IsExtListKey(std::string_view section, std::string_view key);

}  // namespace nuv::cli
