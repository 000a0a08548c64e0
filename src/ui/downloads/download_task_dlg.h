#pragma once
// CDownloadTaskDlg "升级任务配置" (template 150): the download tasks of the
// upgrade page's current download method. It loads the list from the source
// when it opens and writes it to the target on "确认", apart from the sheet's
// Apply; every other way of closing writes nothing.
//
// Keys: no button is the default, so Enter never closes the dialog; Enter in
// the address box presses Add. Escape closes without writing, as "取消" does.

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
  static constexpr int kTemplate = 150;
  static constexpr int kCaption = 1115, kAddress = 1062, kEdition = 1063, kSavePath = 1064, kBrowse = 1080;
  static constexpr int kTaskList = 1110, kAdd = 1057, kDelete = 1038, kConfirm = 1112, kCancel = 1113;
  // The maker's two download sites, the address box's entries in HTTP mode.
  static constexpr const char* kHttpSites[] = {"http://update.orvane.example", "http://update2.orvane.example"};

  // `download_method` and `share_path_gbk` are the upgrade page's download
  // method and shared upgrade path; the dialog opens here.
  CDownloadTaskDlg(const CommandLine& args, int download_method, const std::string& share_path_gbk,
                   QWidget* parent = nullptr);

  const DownloadTasks& tasks() const { return tasks_; }
  // False when the opening ended before loading (an edition letter outside
  // the table): "确认" then keeps the stored list instead of emptying it.
  bool loaded() const { return loaded_; }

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
  QLabel* caption_;
  QComboBox* address_;
  QComboBox* edition_;
  QLineEdit* save_path_edit_;
  QTreeWidget* list_;
};

}  // namespace nuv::ui
