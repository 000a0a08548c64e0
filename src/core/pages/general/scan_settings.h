#pragma once
// On-demand scan settings, section "proppage1" (page digit 1).

#include <array>
#include <optional>
#include <string_view>

#include "core/settings/file_scope.h"
#include "core/settings/settings_table.h"

namespace nuv {

struct ScanFields {
  // The three file-type choices are radio buttons each forming a group of its
  // own: 0 chosen, -1 not. A file may choose several or none.
  int allfileext = 0;
  int specialfileext = -1;
  int progofficefileext = -1;
  int m_checkbackup = 0;
  int m_checkzipfile = 0;
  int m_checkboot = 0;
  int m_checkmailbox = 0;
  int m_checkmemory = 0;
  int m_checkkillnet = 0;
  int m_scan = 0;  // shown by no control, but carried through
  int m_checkunknowmacro = 0;
};

class ScanSettings {
 public:
  static constexpr std::string_view kSection = "proppage1";
  // In the order SaveSettings writes them.
  static constexpr std::array<SettingRow<ScanFields>, 11> kRows = {{
      Radio1Row("allfileext", &ScanFields::allfileext, 1029),
      Radio1Row("specialfileext", &ScanFields::specialfileext, 1002),
      Radio1Row("progofficefileext", &ScanFields::progofficefileext, 1001),
      CheckRow("m_checkbackup", &ScanFields::m_checkbackup, 1012),
      CheckRow("m_checkzipfile", &ScanFields::m_checkzipfile, 1011),
      CheckRow("m_checkboot", &ScanFields::m_checkboot, 1032),
      CheckRow("m_checkmailbox", &ScanFields::m_checkmailbox, 1033),
      CheckRow("m_checkmemory", &ScanFields::m_checkmemory, 1031),
      CheckRow("m_checkkillnet", &ScanFields::m_checkkillnet, 1014),
      CheckRow("m_scan", &ScanFields::m_scan, 1030),
      CheckRow("m_checkunknowmacro", &ScanFields::m_checkunknowmacro, 1105),
  }};

  using FileScope = nuv::FileScope;

  void LoadSettings(ProfileSession& files) { ReadRows<ScanFields>(files, kSection, kRows, fields, ReadKind::kLoad); }
  void ReadSettings(ProfileSession& files) { ReadRows<ScanFields>(files, kSection, kRows, fields, ReadKind::kRead); }
  void SaveSettings(ProfileSession& files) const { WriteRows<ScanFields>(files, kSection, kRows, fields); }

  // A click on a file-type button, and "<<" that follows "specified file types".
  void ChooseFileScope(FileScope scope) { nuv::ChooseFileScope(fields, scope); }
  std::optional<bool> ExtListButtonEnabled() const { return nuv::ExtListButtonEnabled(fields); }

  ScanFields fields;
};

}  // namespace nuv
