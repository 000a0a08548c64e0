#pragma once
// CAboutDlg: the About box of the fallback window.

#include <QDialog>

namespace nuv::ui {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace nuv::ui
