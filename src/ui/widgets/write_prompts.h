#pragma once
// The prompts every page and sub-dialog shows when it cannot keep what the
// user typed or chose, or cannot write its keys.

#include <QString>
#include <optional>
#include <string>

class QWidget;

#include "core/app/command_line.h"
#include "core/platform/file_io.h"

namespace nuv {
class ProfileSession;
}

namespace nuv::ui {

// Commits the dialog's writes. On failure tells the user which file and why,
// and returns false so the dialog stays open with the user's edits.
bool CommitOrWarn(QWidget* parent, ProfileSession& files);

// Whether this argument form can save. When it cannot, tells the user so, as
// the sheet does, and the caller writes nothing.
bool SavableOrWarn(QWidget* parent, const CommandLine& args);

// The last attempt to save anything in this run (the sheet's save step or a
// sub-dialog's confirmation): its failure, or nullopt when it saved or nothing
// was tried. The window modes end with a failure status when the user gives
// up after a failed save.
void RecordSaveAttempt(const std::optional<FileError>& failure);
const std::optional<FileError>& LastSaveFailure();
void ForgetSaveAttempts();

// Refuses `text`, whose `bytes` GBK bytes are more than the settings file
// gives back whole (`longest` bytes at most).
void WarnTooLong(QWidget* parent, const QString& text, std::size_t bytes, std::size_t longest);

// Refuses `text`, typed into `field`, which holds characters the GBK settings
// files cannot express; storing it would turn them into question marks. The
// message names the field by its label and the first such character, so the
// user can find it in a long text.
void WarnNotGbk(QWidget* parent, const QWidget* field, const QString& text);

// The caption the user reads beside `field`: a label made its buddy, the
// label just before it in its layout, or the title of the group box holding
// it; empty when none.
QString FieldName(const QWidget* field);

// The first character of `text` that GBK cannot express; empty when none.
QString FirstNonGbk(const QString& text);

// Where a folder chooser opens for a field holding `current`: that folder
// when it exists, else empty (the system's choice).
QString StartFolder(const QString& current);

// Asks for a folder, starting at `current` (the folder the field holds) when
// it is an existing folder. Its native path as GBK bytes, or nullopt when the
// user cancelled or the name cannot be stored (the user has been told why).
std::optional<std::string> ChooseGbkFolder(QWidget* parent, const QString& title, const QString& current);

}  // namespace nuv::ui
