/*
 * Declares CPage5 over SystemSettings; its private ChooseLogFolder runs only from the page's
 * folder button and refills the controls once a folder is accepted.
 */
#pragma once
// CPage5, the system settings page (page digit 5).

#include "core/pages/general/system_settings.h"
#include "ui/sheet/settings_page.h"

namespace nuv::ui {

class CPage5 : public SettingsPage {
  Q_OBJECT

 public:
  explicit CPage5(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  const SystemSettings& settings() const { return settings_; }

 private:
  void ShowFields();
  void ChooseLogFolder();

  SystemSettings settings_;
};

}  // namespace nuv::ui
