#pragma once
// CTimerDlg "定时配置窗口" (template 155): when the upgrader runs by itself.
// It reads "NuvNet" from the source when it opens and writes the five timer
// keys to the target when OK is pressed, apart from the sheet's Apply.
//
// Keys: Enter presses OK (with its checks), Escape is Cancel.

#include <QDialog>
#include <array>

#include "core/app/command_line.h"
#include "core/pages/upgrade/timer_settings.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace nuv::ui {

class UpDownControl;

class CTimerDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplate = 155;
  // The kind buttons in kind order 0 to 3.
  static constexpr std::array<int, 4> kKindButtons = {1135, 1134, 1001, 1002};
  static constexpr int kWeekdayList = 1062;
  static constexpr int kDaySpin = 1142, kHourSpin = 1141, kMinuteSpin = 1140;
  static constexpr int kOk = 1018, kCancel = 1092;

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
