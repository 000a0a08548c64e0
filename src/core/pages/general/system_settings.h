#pragma once
// Client system settings, section "proppage3" (page digit 5): right-click
// menu entry, sound alarm, system monitoring, language edition and log file.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/resources/system_page.h"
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
      CheckRow("m_checkaddright", &SystemFields::m_checkaddright, res::system_page::kAddRight),
      TextRow("m_path", &SystemFields::m_path, res::system_page::kPath),
      CheckRow("m_checkreport", &SystemFields::m_checkreport, res::system_page::kReport),
      // Taken back through ParseWholeNumber.
      NumberRow("m_editlong", &SystemFields::m_editlong, res::system_page::kSize),
      CheckRow("m_checkvoice", &SystemFields::m_checkvoice, res::system_page::kVoice),
      CheckRow("m_checkstartsystem", &SystemFields::m_checkstartsystem, res::system_page::kMonitor),
  }};
  // The rows the page takes back, in the order of its data exchange (the
  // language buttons come last). The folder is not among them: its edit is
  // disabled and changes only with the chooser, so the field is the truth.
  static constexpr std::array<std::size_t, 5> kTakeOrder = {0, 4, 5, 2, 3};
  // Language edition: its own encoding (above); button by index, Chinese first.
  static constexpr std::string_view kLanguageKey = "m_english";
  static constexpr ControlGroup kLanguageButtons = {res::system_page::kChinese, res::system_page::kEnglish};
  // Log file name, shown in a label.
  static constexpr std::string_view kFilenameKey = "m_filename";
  static constexpr int kFilenameLabel = res::system_page::kFilename.id;

  // The page opening: the settings and the log file name.
  void LoadSettings(ProfileSession& files);
  // The silent transfer: the settings only.
  void ReadSettings(ProfileSession& files);
  void SaveSettings(ProfileSession& files) const;

  // A folder picked in the chooser becomes the log folder; an empty path
  // (a folder the file system cannot name) is ignored. Returns whether taken.
  bool ChooseLogFolder(std::string_view path);
  // Whether a log folder comes back whole from the settings file; the page
  // refuses a longer one rather than log into a cut path.
  static bool FolderReadsBackWhole(std::string_view path) { return ReadsBackWhole(path); }

  SystemFields fields;
};

}  // namespace nuv
