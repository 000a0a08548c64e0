#pragma once
// CAboutDlg: the About box of the fallback dialog (template 100).

#include <QDialog>

namespace nuv::ui {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplate = 100;
  static constexpr int kOk = 1;

  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace nuv::ui
