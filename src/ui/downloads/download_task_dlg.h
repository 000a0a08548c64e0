#pragma once
// CDownloadTaskDlg: the download tasks of the upgrade page's current download
// method. It loads the list from the source when it opens and writes it to
// the target on Confirm, apart from the sheet's Apply; every other way of
// closing writes nothing.
//
// Keys: no button is the default, so Enter never closes the dialog; Enter in
// the address box presses Add. Escape closes without writing, as Cancel does.

#include <QDialog>
#include <string>

#include "core/app/command_line.h"
#include "core/downloads/download_tasks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace nuv::ui {

class CDownloadTaskDlg : public QDialog {
  Q_OBJECT

 public:
  // `download_method` and `share_path_gbk` are the upgrade page's download
  // method and shared upgrade path; the dialog opens here.
  CDownloadTaskDlg(const CommandLine& args, int download_method, const std::string& share_path_gbk,
                   QWidget* parent = nullptr);

  const DownloadTasks& tasks() const { return tasks_; }
  // False when the opening ended before loading (an edition letter outside
  // the table): Confirm then keeps the stored list instead of emptying it.
  bool loaded() const { return loaded_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Open(const std::string& share_path_gbk);
  void ShowFields();
  void AppendRow(const DownloadTask& task);
  void Add();
  void Delete();
  void Confirm();
  void BrowseFolder();

  CommandLine args_;
  DownloadTasks tasks_;
  QString address_caption_;
  QString save_path_;
  bool loaded_ = false;
  bool fitted_ = false;
  QLabel* caption_;
  QComboBox* address_;
  QComboBox* edition_;
  QLineEdit* save_path_edit_;
  QTreeWidget* list_;
};

}  // namespace nuv::ui
