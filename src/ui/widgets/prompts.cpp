/*
 * Keeps the message boxes and folder chooser in use behind two pointers that start at static
 * wrappers around QMessageBox::warning and QFileDialog::getExistingDirectory; the setters swap
 * them, and a nullptr puts the wrapper back, so neither pointer is ever null.
 */
#include "ui/widgets/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace nuv::ui {
namespace {

class QtMessageBoxes final : public MessageBoxes {
 public:
  void Warn(QWidget* parent, const QString& title, const QString& text) override {
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
  }
};

class QtFolderChooser final : public FolderChooser {
 public:
  std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& start) override {
    QString path = QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
    // A cancelled dialog gives an empty path, which becomes nullopt.
    if (path.isEmpty()) return std::nullopt;
    return path;
  }
};

QtMessageBoxes real_messages;
QtFolderChooser real_folders;
MessageBoxes* messages = &real_messages;
FolderChooser* folders = &real_folders;

}  // namespace

MessageBoxes& Messages() { return *messages; }
FolderChooser& Folders() { return *folders; }
void SetMessages(MessageBoxes* boxes) { messages = boxes ? boxes : &real_messages; }
void SetFolders(FolderChooser* chooser) { folders = chooser ? chooser : &real_folders; }

}  // namespace nuv::ui
