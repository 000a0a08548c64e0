#pragma once
// CPage4, the upgrade settings page (page digit 4, template 131).

#include "pages/upgrade/ui_upgrade_dialog_openers.h"
#include "pages/upgrade/upgrade_settings.h"
#include "sheet/ui_settings_page.h"

namespace nuv::ui {

class CPage4 : public SettingsPage {
  Q_OBJECT

 public:
  static constexpr int kTemplate = 131;

  explicit CPage4(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  void SetDialogOpeners(UpgradeDialogOpeners openers) { openers_ = std::move(openers); }

  const UpgradeSettings& settings() const { return settings_; }

 private:
  void ShowFields();
  // Shows, hides, enables and disables the groups as `states` says; a member
  // left unset leaves its controls as they are.
  void ApplyStates(const UpgradeControlStates& states);
  void ChooseDownloadMethod(int method);
  void ChooseSharedFolder();
  void OpenDownloadTasks();

  UpgradeSettings settings_;
  UpgradeDialogOpeners openers_;
};

}  // namespace nuv::ui
