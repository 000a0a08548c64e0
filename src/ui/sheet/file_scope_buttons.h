#pragma once
// The file-scope buttons of the scan and real-time pages (all files,
// executables, specified file types) and the "<<" beside them. The buttons
// are rows of their page's table; what is left is the click rule and "<<".

#include <QAbstractButton>
#include <QSignalBlocker>
#include <array>
#include <cstddef>

#include "core/settings/file_scope.h"
#include "ui/widgets/controls.h"

namespace nuv::ui {

// The three buttons, numbered in FileScope order, and "<<".
struct FileScopeControls {
  std::array<int, 3> buttons;
  int ext_list;
};

// "<<" as the model enables it, after loading and after a click alike.
template <class Settings>
void EnableExtListButton(QWidget* page, const FileScopeControls& scope, const Settings& settings) {
  if (auto enabled = settings.ExtListButtonEnabled()) FindNumbered<QWidget>(page, scope.ext_list)->setEnabled(*enabled);
}

// A click on one of the buttons makes it the only one chosen, in the model
// and on screen; "<<" follows. The page's other controls are left as the
// user set them.
template <class Settings>
void WatchFileScope(QWidget* page, const FileScopeControls& scope, Settings& settings) {
  for (FileScope choice : {FileScope::kAllFiles, FileScope::kExecutables, FileScope::kSpecified}) {
    auto* button = FindNumbered<QAbstractButton>(page, scope.buttons[static_cast<std::size_t>(choice)]);
    QObject::connect(button, &QAbstractButton::clicked, page, [page, scope, &settings, choice] {
      settings.ChooseFileScope(choice);
      for (std::size_t i = 0; i < scope.buttons.size(); ++i) {
        auto* each = FindNumbered<QAbstractButton>(page, scope.buttons[i]);
        const QSignalBlocker quiet(each);
        each->setChecked(i == static_cast<std::size_t>(choice));
      }
      EnableExtListButton(page, scope, settings);
    });
  }
}

}  // namespace nuv::ui
