#pragma once
// CPage1, the scan settings page (page digit 1).

#include "core/pages/general/scan_settings.h"
#include "ui/sheet/ext_list_opener.h"
#include "ui/sheet/settings_page.h"

namespace nuv::ui {

class CPage1 : public SettingsPage {
  Q_OBJECT

 public:
  explicit CPage1(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  void SaveSettings(ProfileSession& files) const override;

  // What "<<" opens (list variant 0); without one the button opens nothing.
  void SetExtListOpener(ExtListOpener opener) { open_ext_list_ = std::move(opener); }

  const ScanSettings& settings() const { return settings_; }

 private:
  void ShowFields();

  ScanSettings settings_;
  ExtListOpener open_ext_list_;
};

}  // namespace nuv::ui
