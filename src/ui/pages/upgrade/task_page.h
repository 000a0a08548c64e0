#pragma once
// CPage8, the scheduled scan task page (page digit 8).

#include "core/pages/upgrade/task_settings.h"
#include "ui/sheet/settings_page.h"

namespace nuv::ui {

class CPage8 : public SettingsPage {
  Q_OBJECT

 public:
  explicit CPage8(QWidget* parent = nullptr);

  void LoadSettings(ProfileSession& files) override;
  bool TakeFields() override;
  // The path list and the date position are those the page's controls hold:
  // the view keeps the model's list and date choice in step with them.
  void SaveSettings(ProfileSession& files) const override;

  const TaskSettings& settings() const { return settings_; }

 private:
  void ShowFields();
  // Takes the controls as the page's own handlers do: without the date check
  // of leaving the page, which would nag while the user is still choosing.
  bool FetchFields();
  // Fills the date box with the model's date items and choice.
  void ShowDateBox();
  // The nine schedule controls by the task switch, then the kind rule.
  void EnableSchedule();
  void ChooseKind(int kind);
  void AddFolder();
  void DeleteFolder();
  void ClearFolders();

  TaskSettings settings_;
};

}  // namespace nuv::ui
