/*
 * Checks the source, then for page digit 1 alone reads the scan settings and writes them back;
 * every other listed digit is passed over, the host is unused, and all writes reach the target in
 * one commit.
 */
#include "sheet/strategy_transfer.h"

#include <cstring>

#include "pages/general/scan_settings.h"
#include "settings/page_list.h"

namespace nuv {

std::optional<FileError> TransferStrategy(ProfileSession& files, const LocalHost& host) {
  (void)host;
  if (const auto& error = files.SourceError()) return error;
  if (!files.SourceExists()) return FileError{files.source_path(), std::strerror(ENOENT)};
  for (int page : ParsePageList(ReadPageList(files))) {
    if (page == 1) {
      ScanSettings scan;
      scan.ReadSettings(files);
      scan.SaveSettings(files);
    }
  }
  return files.Commit();
}

}  // namespace nuv
