#pragma once
// CPage6, the communication settings page (page digit 6).

#include "core/pages/general/communication_settings.h"
#include "ui/sheet/settings_page.h"

namespace nuv::ui {

class CPage6 : public SettingsPage {
  Q_OBJECT

 public:
  // `host` gives the default monitoring computer when the source names none.
  explicit CPage6(const LocalHost& host = SystemLocalHost(), QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  const CommunicationSettings& settings() const { return settings_; }

 private:
  void ShowFields();

  CommunicationSettings settings_;
};

}  // namespace nuv::ui
