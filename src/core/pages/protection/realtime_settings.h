#pragma once
// Real-time protection (the file monitor, "firewall"), section "proppage2"
// (page digit 2). Its three extension lists belong to the list dialogs.

#include <array>
#include <optional>
#include <string_view>

#include "core/resources/realtime_page.h"
#include "core/settings/file_scope.h"
#include "core/settings/settings_table.h"

namespace nuv {

struct RealtimeFields {
  // The three file-scope buttons each form a group of their own: 0 chosen,
  // -1 not. A file may choose several or none.
  int allfileext = -1;
  int specialfileext = -1;
  int progofficefileext = -1;
  int m_checkzipfile = 0;
  int m_checkbackup = 0;
  int m_checkbootstart = 0;
  int m_checkfloppy_whenlogoff = 0;
  int m_checkunknowmacro = 0;
  int m_start_protect_sharepath = 0;
  int m_checkkillnet = 0;
  int m_delaystart = 0;
  // Shared folders: 0 only listed extensions may be written, 1 listed
  // extensions may not, -1 neither.
  int m_stop_extrafile_write_sharepath = -1;
  int m_findvirus = -1;  // action item index 0..3, -1 none
};

class RealtimeSettings : public RowSettings<RealtimeSettings, RealtimeFields> {
 public:
  static constexpr std::string_view kSection = "proppage2";
  // In the order SaveSettings writes them (reads have no side effects, so
  // their order does not matter). An empty "m_findvirus" is no action (-1)
  // when the page loads but the first action (0) in the silent transfer;
  // strategies already transferred hold that 0.
  static constexpr std::array<SettingRow<RealtimeFields>, 13> kRows = {{
      CheckRow("m_checkbootstart", &RealtimeFields::m_checkbootstart, res::realtime_page::kBootStart),
      CheckRow("m_checkbackup", &RealtimeFields::m_checkbackup, res::realtime_page::kBackup),
      CheckRow("m_checkzipfile", &RealtimeFields::m_checkzipfile, res::realtime_page::kZip),
      IndexRow("m_stop_extrafile_write_sharepath", &RealtimeFields::m_stop_extrafile_write_sharepath,
               {res::realtime_page::kOnlyListed, res::realtime_page::kForbidListed}, 0, 0),
      Radio1Row("allfileext", &RealtimeFields::allfileext, res::realtime_page::kAllFiles),
      Radio1Row("specialfileext", &RealtimeFields::specialfileext, res::realtime_page::kSpecified),
      Radio1Row("progofficefileext", &RealtimeFields::progofficefileext, res::realtime_page::kExecutables),
      CheckRow("m_checkkillnet", &RealtimeFields::m_checkkillnet, res::realtime_page::kNetwork),
      CheckRow("m_delaystart", &RealtimeFields::m_delaystart, res::realtime_page::kDelayStart),
      CheckRow("m_checkfloppy_whenlogoff", &RealtimeFields::m_checkfloppy_whenlogoff, res::realtime_page::kFloppy),
      CheckRow("m_checkunknowmacro", &RealtimeFields::m_checkunknowmacro, res::realtime_page::kMacro),
      IndexRow("m_findvirus", &RealtimeFields::m_findvirus, res::realtime_page::kAction, -1, 0),
      CheckRow("m_start_protect_sharepath", &RealtimeFields::m_start_protect_sharepath,
               res::realtime_page::kProtectShares),
  }};

  // The extension list that "<<" edits.
  static constexpr int kExtListVariant = 1;

  using FileScope = nuv::FileScope;
  // The rule buttons' indexes, as the rule row names them.
  enum class ShareRule { kOnlyListed = 0, kForbidListed = 1 };

  // A click on a file-scope button.
  void ChooseFileScope(FileScope scope) { nuv::ChooseFileScope(fields, scope); }
  // A click on a rule button chooses its rule (also when already chosen) and
  // returns the extension list variant that the click then opens.
  int ChooseShareRule(ShareRule rule);
  // The action combo's selection.
  void ChooseAction(int index) { fields.m_findvirus = index; }
  // The combo text for an action index; empty outside 0..3.
  static std::string_view ActionItemText(int index);

  // Enabling. nullopt leaves the control as it is.
  // "<<", after loading and after a scope click alike.
  std::optional<bool> ExtListButtonEnabled() const { return nuv::ExtListButtonEnabled(fields); }
  // The delay box: loading only ever disables it, for a clear boot box ...
  std::optional<bool> DelayStartEnabledOnLoad() const;
  // ... a click on the boot box follows the box.
  bool DelayStartEnabledOnClick() const { return fields.m_checkbootstart != 0; }
  // The rule buttons: loading reacts to 1 and 0 only ...
  std::optional<bool> ShareRuleButtonsEnabledOnLoad() const;
  // ... a click on the protection box follows the box.
  bool ShareRuleButtonsEnabledOnClick() const { return fields.m_start_protect_sharepath != 0; }
};

}  // namespace nuv
