/*
 * Runs the windowless transfer. The source's page list chooses, by page digit, one function per
 * page from a table. Each function builds that page's settings model, reads its keys through the
 * session and writes them back. Some pages also carry extension lists, download tasks or the
 * upgrade timer. Every write stays in the session until the single Commit at the end. Before that
 * commit, a report line is built when no page moved; it is only told and does not turn the result
 * into a failure.
 */
#include "core/sheet/strategy_transfer.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/downloads/download_tasks.h"
#include "core/pages/general/communication_settings.h"
#include "core/pages/general/management_settings.h"
#include "core/pages/general/scan_settings.h"
#include "core/pages/general/system_settings.h"
#include "core/pages/protection/extension_list.h"
#include "core/pages/protection/realtime_settings.h"
#include "core/pages/upgrade/task_settings.h"
#include "core/pages/upgrade/timer_settings.h"
#include "core/pages/upgrade/upgrade_settings.h"
#include "core/settings/page_list.h"

namespace nuv {
namespace {

// Reads a page's keys with no window and writes them back out.
template <class Model>
void ReadAndSave(Model& model, ProfileSession& files) {
  // The order matters: SaveSettings writes whatever the fields hold, so only after this read do
  // they carry the source's values.
  model.ReadSettings(files);
  model.SaveSettings(files);
}

void TransferScan(ProfileSession& files, const LocalHost&) {
  ScanSettings scan;
  ReadAndSave(scan, files);
  CopyExtList(files, "fileextend0");
}

void TransferRealtime(ProfileSession& files, const LocalHost&) {
  RealtimeSettings realtime;
  ReadAndSave(realtime, files);
  for (const char* key : {"fileextend1", "fileextend2", "fileextend3"}) CopyExtList(files, key);
}

// The mail page has no windowless read, so a strategy never carries it.
void TransferMail(ProfileSession&, const LocalHost&) {}

void TransferUpgrade(ProfileSession& files, const LocalHost&) {
  UpgradeSettings upgrade;
  ReadAndSave(upgrade, files);
  DownloadTasks downloads;
  // The download tasks take the method just read from the upgrade keys, so this has to follow the
  // upgrade read.
  downloads.SetDownloadMethod(upgrade.GetDownloadMethod());
  downloads.TransferDownloadTasks(files);
  TimerSettings timer;
  timer.TransferTimer(files);
}

void TransferSystem(ProfileSession& files, const LocalHost&) {
  SystemSettings system;
  ReadAndSave(system, files);
}

void TransferCommunication(ProfileSession& files, const LocalHost& host) {
  // The communication model is the only one built from the host, which is why every transfer
  // function takes a host at all.
  CommunicationSettings communication(host);
  ReadAndSave(communication, files);
}

void TransferManagement(ProfileSession& files, const LocalHost&) {
  ManagementSettings management;
  ReadAndSave(management, files);
}

void TransferTask(ProfileSession& files, const LocalHost&) {
  TaskSettings task;
  task.TransferSettings(files);
}

using PageTransfer = void (*)(ProfileSession&, const LocalHost&);
// Indexed by page digit - 1.
constexpr std::array<PageTransfer, 8> kPageTransfers = {
    TransferScan,   TransferRealtime,      TransferMail,       TransferUpgrade,
    TransferSystem, TransferCommunication, TransferManagement, TransferTask,
};

// Matches TransferMail's slot in the table, index 2.
constexpr int kMailPage = 3;

// Callers may rely on a transfer that moves nothing ending well, so it is told
// rather than failed. Empty when some page moved.
std::string NothingTransferred(ProfileSession& files, const std::vector<int>& pages) {
  // why stays empty, and the function returns an empty string, unless one of the three cases below
  // holds.
  std::string why;
  // No stored value can hold a line break, so this default marks a missing key.
  if (pages.empty() && files.Read(kPageListSection, kPageListKey, "\n") == "\n") {
    why = "it has no page list (key \"" + std::string(kPageListKey) + "\" of section \"" +
          std::string(kPageListSection) + "\")";
  } else if (pages.empty()) {
    why = "its page list names no page (it must begin with a page digit 1 to 8)";
  } else if (pages == std::vector<int>{kMailPage}) {
    // Only a list that parses to the mail digit alone lands here; mail together with any other
    // page counts as moved.
    why = "its page list names only the mail filtering page, which a transfer does not carry";
  } else {
    return {};
  }
  // For example "<source>: nothing transferred: its page list names no page (it must begin with a
  // page digit 1 to 8)", with the source path escaped.
  return FileError::Escaped(files.source_path()) + ": nothing transferred: " + why;
}

}  // namespace

std::optional<FileError> TransferStrategy(ProfileSession& files, TransferReport& report, const LocalHost& host) {
  // Cleared first, so an early error return leaves no message from an earlier call.
  report = {};
  // Both checks return before any page is read or written, so nothing reaches the target.
  if (const auto& error = files.SourceError()) return error;
  // A missing source is an error carrying ENOENT's text, not an empty transfer.
  if (!files.SourceExists()) return FileError{files.source_path(), std::strerror(ENOENT)};
  const std::vector<int> pages = ParsePageList(ReadPageList(files));
  // Each digit indexes the table at page - 1 with no range check, so ParsePageList's digits are
  // taken to lie between 1 and 8.
  for (int page : pages) kPageTransfers[static_cast<std::size_t>(page - 1)](files, host);
  // Set before Commit, so a failing commit returns its error while the report still holds this
  // line.
  report.nothing_transferred = NothingTransferred(files, pages);
  return files.Commit();
}

std::optional<FileError> TransferStrategy(ProfileSession& files, const LocalHost& host) {
  // The report is dropped; callers of this form see only the error.
  TransferReport unused;
  return TransferStrategy(files, unused, host);
}

}  // namespace nuv
