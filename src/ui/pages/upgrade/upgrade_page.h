#pragma once
// CPage4, the upgrade settings page (page digit 4).

#include "core/pages/upgrade/upgrade_settings.h"
#include "ui/sheet/settings_page.h"
#include "ui/sheet/upgrade_dialog_openers.h"

namespace nuv::ui {

class CPage4 : public SettingsPage {
  Q_OBJECT

 public:
  explicit CPage4(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  void SetDialogOpeners(UpgradeDialogOpeners openers) { openers_ = std::move(openers); }

  const UpgradeSettings& settings() const { return settings_; }

 private:
  void ShowFields();
  // The password's own refusal: unlike other texts it is never quoted back.
  bool TakePassword();
  // A path longer than the settings file gives back whole is refused.
  bool TakeSharedPath();
  // Shows, hides, enables and disables the groups as `states` says; a member
  // left unset leaves its controls as they are.
  void ApplyStates(const UpgradeControlStates& states);
  void ChooseSharedFolder();
  void OpenDownloadTasks();

  UpgradeSettings settings_;
  UpgradeDialogOpeners openers_;
};

}  // namespace nuv::ui
