#pragma once
// The prompts every sub-dialog shows when it cannot keep what the user typed
// or cannot write its keys.

#include <QString>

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

}  // namespace nuv::ui
