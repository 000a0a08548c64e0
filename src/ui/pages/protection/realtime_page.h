#pragma once
// CPage2, the real-time protection page (page digit 2).

#include "core/pages/protection/realtime_settings.h"
#include "ui/sheet/ext_list_opener.h"
#include "ui/sheet/settings_page.h"

namespace nuv::ui {

class CPage2 : public SettingsPage {
  Q_OBJECT

 public:
  explicit CPage2(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  // What "<<" (list variant 1) and the two shared-folder rule buttons
  // (variants 3 and 2) open; without one they open nothing.
  void SetExtListOpener(ExtListOpener opener) { open_ext_list_ = std::move(opener); }

  const RealtimeSettings& settings() const { return settings_; }

 private:
  void ShowFields();
  void ChooseShareRule(RealtimeSettings::ShareRule rule);
  void OpenExtList(int variant);
  // The enabling of "<<", the delay box and the rule buttons, as loading sets it.
  void EnableOnLoad();

  RealtimeSettings settings_;
  ExtListOpener open_ext_list_;
};

}  // namespace nuv::ui
