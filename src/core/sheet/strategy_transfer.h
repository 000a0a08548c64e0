#pragma once
// The silent transfer of run mode "3": every page of the source file's page
// list is read from the source and written to the target, with the extension
// lists, download tasks and upgrade timer that belong to some pages, in one
// commit of the target.

#include <optional>
#include <string>

#include "core/pages/general/local_host.h"
#include "core/settings/profile_session.h"

namespace nuv {

// What a transfer that succeeded has to tell its caller.
struct TransferReport {
  // One line naming the source and why nothing was transferred (no page list,
  // or one that names no page a transfer carries); empty when a page was.
  std::string nothing_transferred;
};

// Fails when the source cannot be read (a missing one included) or the target
// cannot be written; the target is then unchanged.
std::optional<FileError> TransferStrategy(ProfileSession& files, TransferReport& report,
                                          const LocalHost& host = SystemLocalHost());
std::optional<FileError> TransferStrategy(ProfileSession& files, const LocalHost& host = SystemLocalHost());

}  // namespace nuv
