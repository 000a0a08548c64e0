#pragma once
// CPage3, the mail filtering page (page digit 3).

#include "core/pages/protection/mail_settings.h"
#include "ui/sheet/settings_page.h"

namespace nuv::ui {

class CPage3 : public SettingsPage {
  Q_OBJECT

 public:
  explicit CPage3(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  // Refuses a prompt time that is not a whole number from 0 to 30.
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  const MailSettings& settings() const { return settings_; }

 private:
  void ShowFields();

  MailSettings settings_;
};

}  // namespace nuv::ui
