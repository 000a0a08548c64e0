#pragma once
// Client system settings, section "proppage3" (page digit 5): right-click
// menu entry, sound alarm, system monitoring, language edition and log file.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings_table.h"

namespace nuv {

struct SystemFields {
  int m_checkaddright = 0;
  std::string m_path;  // log folder, GBK
  int m_checkreport = 0;
  int m_editlong = 0;  // log size limit in KB
  int m_checkvoice = 0;
  int m_checkstartsystem = 0;
  int m_english = -1;      // index of the chosen edition: 0 Chinese, 1 English, -1 none
  std::string m_filename;  // log file name; read only when the page loads, never written
};

// "m_english" stores the reverse of the button index: "1" for the Chinese
// edition (index 0), "0" for the English one (index 1).
int DecodeLanguageChoice(std::string_view stored);
// nullopt when no edition is chosen: the key is then left as it is.
std::optional<std::string> EncodeLanguageChoice(int index);

class SystemSettings {
 public:
  static constexpr std::string_view kSection = "proppage3";
  // In the order SaveSettings writes them; "m_english" follows them.
  static constexpr std::array<SettingRow<SystemFields>, 6> kRows = {{
      CheckRow("m_checkaddright", &SystemFields::m_checkaddright, 1047),
      TextRow("m_path", &SystemFields::m_path, 1052),
      CheckRow("m_checkreport", &SystemFields::m_checkreport, 1049),
      NumberRow("m_editlong", &SystemFields::m_editlong, 1021),  // taken back through ParseWholeNumber
      CheckRow("m_checkvoice", &SystemFields::m_checkvoice, 1048),
      CheckRow("m_checkstartsystem", &SystemFields::m_checkstartsystem, 1004),
  }};
  // Language edition: its own encoding (above); button by index, Chinese first.
  static constexpr std::string_view kLanguageKey = "m_english";
  static constexpr std::array<int, 2> kLanguageButtons = {1050, 1051};
  // Log file name, shown in a label.
  static constexpr std::string_view kFilenameKey = "m_filename";
  static constexpr int kFilenameLabel = 1114;
  // Folder chooser: its button, and its title (UTF-8, display only).
  static constexpr int kPathButton = 1099;
  static constexpr std::string_view kFolderChooserTitle = "选择配置文件路径";

  // The page opening: the settings and the log file name.
  void LoadSettings(ProfileSession& files);
  // The silent transfer: the settings only.
  void ReadSettings(ProfileSession& files);
  void SaveSettings(ProfileSession& files) const;

  // A folder picked in the chooser becomes the log folder; an empty path
  // (a folder the file system cannot name) is ignored. Returns whether taken.
  bool ChooseLogFolder(std::string_view path);

  SystemFields fields;
};

}  // namespace nuv
