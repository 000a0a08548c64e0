#pragma once
// Message boxes and the folder chooser go through these two small interfaces
// so that tests can answer them; the real ones are QMessageBox and
// QFileDialog::getExistingDirectory.

#include <QString>
#include <optional>

#include "core/resources/message_titles.h"

class QWidget;

namespace nuv::ui {

using res::kNoticeTitle;
using res::kProductTitle;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal box with a warning icon and one OK button.
  virtual void Warn(QWidget* parent, const QString& title, const QString& text) = 0;
};

class FolderChooser {
 public:
  virtual ~FolderChooser() = default;
  // File-system folders only; one path, or nullopt when cancelled. Opens at
  // `start`, or where the system chooses when it is empty.
  virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
};

// The ones in use; tests install their own and restore the real ones after.
MessageBoxes& Messages();
FolderChooser& Folders();
void SetMessages(MessageBoxes* boxes);    // nullptr restores the real one
void SetFolders(FolderChooser* chooser);  // nullptr restores the real one

}  // namespace nuv::ui
