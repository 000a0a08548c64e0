#pragma once
// The prompts every page and sub-dialog shows when it cannot keep what the
// user typed or chose, or cannot write its keys.

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace nuv {
class ProfileSession;
}

namespace nuv::ui {

// Commits the dialog's writes. On failure tells the user which file and why,
// and returns false so the dialog stays open with the user's edits.
bool CommitOrWarn(QWidget* parent, ProfileSession& files);

// Refuses `text`, which holds characters the GBK settings files cannot
// express; storing it would turn them into question marks.
void WarnNotGbk(QWidget* parent, const QString& text);

// Asks for a folder. Its native path as GBK bytes, or nullopt when the user
// cancelled or the name cannot be stored (the user has been told why).
std::optional<std::string> ChooseGbkFolder(QWidget* parent, const QString& title);

}  // namespace nuv::ui
