#pragma once
// On-demand scan settings, section "proppage1" (page digit 1).

#include <array>
#include <optional>
#include <string_view>

#include "core/resources/scan_page.h"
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

class ScanSettings : public RowSettings<ScanSettings, ScanFields> {
 public:
  static constexpr std::string_view kSection = "proppage1";
  // In the order SaveSettings writes them.
  static constexpr std::array<SettingRow<ScanFields>, 11> kRows = {{
      Radio1Row("allfileext", &ScanFields::allfileext, res::scan_page::kAllFiles),
      Radio1Row("specialfileext", &ScanFields::specialfileext, res::scan_page::kSpecified),
      Radio1Row("progofficefileext", &ScanFields::progofficefileext, res::scan_page::kExecutables),
      CheckRow("m_checkbackup", &ScanFields::m_checkbackup, res::scan_page::kBackup),
      CheckRow("m_checkzipfile", &ScanFields::m_checkzipfile, res::scan_page::kZip),
      CheckRow("m_checkboot", &ScanFields::m_checkboot, res::scan_page::kBoot),
      CheckRow("m_checkmailbox", &ScanFields::m_checkmailbox, res::scan_page::kMailbox),
      CheckRow("m_checkmemory", &ScanFields::m_checkmemory, res::scan_page::kMemory),
      CheckRow("m_checkkillnet", &ScanFields::m_checkkillnet, res::scan_page::kNetwork),
      CheckRow("m_scan", &ScanFields::m_scan, res::scan_page::kHeuristic),
      CheckRow("m_checkunknowmacro", &ScanFields::m_checkunknowmacro, res::scan_page::kMacro),
  }};

  using FileScope = nuv::FileScope;

  // A click on a file-type button, and "<<" that follows "specified file types".
  void ChooseFileScope(FileScope scope) { nuv::ChooseFileScope(fields, scope); }
  std::optional<bool> ExtListButtonEnabled() const { return nuv::ExtListButtonEnabled(fields); }
};

}  // namespace nuv
