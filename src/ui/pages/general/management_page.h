/*
 * Declares CPage7, whose settings() exposes the ManagementSettings that the page loads, takes from
 * its check boxes and saves.
 */
#pragma once
// CPage7, the management settings page (page digit 7).

#include "core/pages/general/management_settings.h"
#include "ui/sheet/settings_page.h"

namespace nuv::ui {

class CPage7 : public SettingsPage {
  Q_OBJECT

 public:
  explicit CPage7(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  const ManagementSettings& settings() const { return settings_; }

 private:
  void ShowFields();

  ManagementSettings settings_;
};

}  // namespace nuv::ui
