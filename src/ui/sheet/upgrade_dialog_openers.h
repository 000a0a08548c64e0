#pragma once
// How the upgrade page opens its two dialogs, modally over `parent`. Each
// dialog reads the source and writes the target itself; the page takes
// nothing back. An empty function opens nothing.

#include <functional>
#include <string>

class QWidget;

namespace nuv::ui {

struct UpgradeDialogOpeners {
  // The download file settings button: the page's download method as it
  // stands (0 HTTP, 1 FTP, 2 local network share, -1 none) and its shared
  // path in GBK, saved or not.
  std::function<void(QWidget* parent, int download_method, const std::string& share_path_gbk)> download_tasks;
  // The timer settings button.
  std::function<void(QWidget* parent)> timer;
};

}  // namespace nuv::ui
