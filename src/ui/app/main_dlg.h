#pragma once
// CMainDlg: the empty fallback window of an unrecognised run mode. Its About
// item sits in its context menu, since a window system's own system menu is
// not portable.

#include <QDialog>

class QAction;

namespace nuv::ui {

class CMainDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CMainDlg(QWidget* parent = nullptr);

  // The context menu's About item, named by its command number.
  QAction* aboutAction() const { return about_; }

  // Opens CAboutDlg modally.
  void ShowAbout();

 private:
  QAction* about_;
};

}  // namespace nuv::ui
