#pragma once
// The save step behind OK and Apply: the page list and every listed page that
// has a window reach the target file, in list order, in one commit.

#include <functional>
#include <optional>

#include "core/app/command_line.h"
#include "core/settings/profile_session.h"

namespace nuv {

enum class SaveStepStatus {
  kSaved,        // the page list and the pages were committed
  kNotSavable,   // this argument form names no target to save to
  kFailed,       // the commit failed; the target is unchanged
};

struct SaveStepResult {
  SaveStepStatus status;
  std::optional<FileError> error;  // set with kFailed
};

// Saves page digit `page` into `files` when that page has a window and
// returns whether it did. Pages without a window never loaded their fields,
// so saving them would overwrite stored settings with initial values.
using SaveWindowPage = std::function<bool(int page, ProfileSession& files)>;

// Only six arguments (page list from position 3) and mode "2" with five
// (page list from the source file) can save.
bool CanSave(const CommandLine& args);

SaveStepResult RunSaveStep(const CommandLine& args, const SaveWindowPage& save_page);

}  // namespace nuv
