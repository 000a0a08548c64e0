#pragma once
// Real-time protection (the file monitor, "firewall"), section "proppage2"
// (page digit 2). Its three extension lists belong to the list dialogs.

#include <array>
#include <optional>
#include <string_view>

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
  // Shared folders: 0 only listed extensions may be written (1108), 1 listed
  // extensions may not (1107), -1 neither.
  int m_stop_extrafile_write_sharepath = -1;
  int m_findvirus = -1;  // action item index 0..3, -1 none
};

class RealtimeSettings {
 public:
  static constexpr std::string_view kSection = "proppage2";
  // In the order SaveSettings writes them (reads have no side effects, so
  // their order does not matter). An empty "m_findvirus" is no action (-1)
  // when the page loads but the first action (0) in the silent transfer;
  // strategies already transferred hold that 0.
  static constexpr std::array<SettingRow<RealtimeFields>, 13> kRows = {{
      CheckRow("m_checkbootstart", &RealtimeFields::m_checkbootstart, 1034),
      CheckRow("m_checkbackup", &RealtimeFields::m_checkbackup, 1012),
      CheckRow("m_checkzipfile", &RealtimeFields::m_checkzipfile, 1017),
      IndexRow("m_stop_extrafile_write_sharepath", &RealtimeFields::m_stop_extrafile_write_sharepath, {1108, 1107}, 0, 0),
      Radio1Row("allfileext", &RealtimeFields::allfileext, 1029),
      Radio1Row("specialfileext", &RealtimeFields::specialfileext, 1037),
      Radio1Row("progofficefileext", &RealtimeFields::progofficefileext, 1036),
      CheckRow("m_checkkillnet", &RealtimeFields::m_checkkillnet, 1014),
      CheckRow("m_delaystart", &RealtimeFields::m_delaystart, 1035),
      CheckRow("m_checkfloppy_whenlogoff", &RealtimeFields::m_checkfloppy_whenlogoff, 1109),
      CheckRow("m_checkunknowmacro", &RealtimeFields::m_checkunknowmacro, 1106),
      IndexRow("m_findvirus", &RealtimeFields::m_findvirus, 1072, -1, 0),
      CheckRow("m_start_protect_sharepath", &RealtimeFields::m_start_protect_sharepath, 1004),
  }};

  // The shared-folder rule buttons by index of m_stop_extrafile_write_sharepath.
  static constexpr std::array<int, 2> kShareRuleButtons = {1108, 1107};
  // "<<" and the extension list it edits.
  static constexpr int kExtListButton = 1018;
  static constexpr int kExtListVariant = 1;
  // Items of the action combo 1072 (UTF-8 display texts), by m_findvirus.
  static constexpr std::array<std::string_view, 4> kActionItems = {
      "仅仅通知，不处理", "询问后处理", "自动清除病毒不提示", "自动清除病毒，弹出防火墙"};

  using FileScope = nuv::FileScope;
  enum class ShareRule { kOnlyListed = 0, kForbidListed = 1 };

  void LoadSettings(ProfileSession& files) {
    ReadRows<RealtimeFields>(files, kSection, kRows, fields, ReadKind::kLoad);
  }
  void ReadSettings(ProfileSession& files) {
    ReadRows<RealtimeFields>(files, kSection, kRows, fields, ReadKind::kRead);
  }
  void SaveSettings(ProfileSession& files) const {
    WriteRows<RealtimeFields>(files, kSection, kRows, fields);
  }

  // A click on a file-scope button.
  void ChooseFileScope(FileScope scope) { nuv::ChooseFileScope(fields, scope); }
  // A click on 1108 or 1107 chooses its rule (also when already chosen) and
  // returns the extension list variant that the click then opens.
  int ChooseShareRule(ShareRule rule);
  // The action combo's selection.
  void ChooseAction(int index) { fields.m_findvirus = index; }
  // The combo text for an action index; empty outside 0..3.
  static std::string_view ActionItemText(int index);

  // Enabling. nullopt leaves the control as it is.
  // "<<" (1018), after loading and after a scope click alike.
  std::optional<bool> ExtListButtonEnabled() const { return nuv::ExtListButtonEnabled(fields); }
  // The delay box 1035: loading only ever disables it, for a clear 1034 ...
  std::optional<bool> DelayStartEnabledOnLoad() const;
  // ... a click on 1034 follows the box.
  bool DelayStartEnabledOnClick() const { return fields.m_checkbootstart != 0; }
  // The rule buttons 1108 and 1107: loading reacts to 1 and 0 only ...
  std::optional<bool> ShareRuleButtonsEnabledOnLoad() const;
  // ... a click on 1004 follows the box.
  bool ShareRuleButtonsEnabledOnClick() const { return fields.m_start_protect_sharepath != 0; }

  RealtimeFields fields;
};

}  // namespace nuv
