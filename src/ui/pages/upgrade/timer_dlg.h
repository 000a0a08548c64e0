#pragma once
// CTimerDlg, the upgrade timer dialog: when the upgrader runs by itself.
// It reads "NuvNet" from the source when it opens and writes the five timer
// keys to the target when OK is pressed, apart from the sheet's Apply.
//
// Keys: Enter presses OK (with its checks), Escape is Cancel.

#include <QDialog>
#include <array>

#include "core/app/command_line.h"
#include "core/pages/upgrade/timer_settings.h"
#include "core/resources/timer_dlg.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace nuv::ui {

class UpDownControl;

class CTimerDlg : public QDialog {
  Q_OBJECT

 public:
  // The kind buttons in kind order 0 to 3.
  static constexpr std::array<res::Control, 4> kKindButtons = {res::timer_dlg::kNoFixedTime, res::timer_dlg::kDaily,
                                                               res::timer_dlg::kWeekly, res::timer_dlg::kMonthly};

  // In run modes "1" and "2" the keys are loaded from the source file here.
  explicit CTimerDlg(const CommandLine& args, QWidget* parent = nullptr);

  const TimerSettings& settings() const { return settings_; }

 private:
  void ShowFields();
  // Inputs the kind does not use are disabled; an unknown kind leaves them.
  void EnableInputs(int kind);
  int ChosenKind() const;
  void Ok();

  CommandLine args_;
  TimerSettings settings_;
  QButtonGroup* kinds_;
  QComboBox* weekday_;
  QLineEdit* day_;
  QLineEdit* hour_;
  QLineEdit* minute_;
  UpDownControl* day_spin_;
  UpDownControl* hour_spin_;
  UpDownControl* minute_spin_;
};

}  // namespace nuv::ui
