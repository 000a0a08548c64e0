/*
 * Runs the silent transfer against a private copy of the target and reports how each key would
 * change, without writing to the target. DiffTransfer reads and parses the target and writes its
 * bytes into a ScratchFolder. It then points a ProfileSession at that copy, runs TransferStrategy,
 * reparses the copy and compares every reachable key with the original. The scratch folder is
 * removed whenever DiffTransfer returns, on every path. FormatChange and RunDiff turn the result
 * into lines and an exit status.
 */
#include "core/cli/diff.h"

#include <filesystem>
#include <random>
#include <system_error>
#include <variant>

#include "core/cli/catalogue.h"
#include "core/cli/document.h"
#include "core/platform/remove_tree.h"
#include "core/settings/gbk.h"
#include "core/settings/profile_session.h"
#include "core/sheet/strategy_transfer.h"

namespace nuv::cli {
namespace {

namespace fs = std::filesystem;

// A path as the program's text: UTF-8 on Windows, where paths are (a
// temporary folder holds the user's name), the bytes as they stand elsewhere.
std::string PathText(const fs::path& path) {
  // u8string yields char8_t text; its bytes are copied unchanged into a std::string.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A private folder for the target's copy, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() = default;
  // Copying is deleted so that only one object ever removes the folder.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Removes only a folder that Create chose; an object whose Create failed before picking a name
  // removes nothing.
  ~ScratchFolder() {
    if (!path_.empty()) RemoveTree(path_);
  }

  std::optional<FileError> Create() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return FileError{"temporary folder", ec.message()};
    std::random_device random;
    // create_directory returns false without an error when the name is taken, which moves on to
    // another random name. A real error ends the attempts at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path candidate = base / ("nuvconf-diff-" + std::to_string(random()));
      if (fs::create_directory(candidate, ec)) {
        path_ = candidate;
        // The copy may hold the proxy password: no one else may read it.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace, ec);
        // If the permissions cannot be set, path_ is already kept, so the destructor still removes
        // the folder.
        return ec ? std::optional(FileError{PathText(path_), ec.message()}) : std::nullopt;
      }
      if (ec) return FileError{PathText(candidate), ec.message()};
    }
    return FileError{PathText(base), "no unused name for a temporary folder"};
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::optional<FileError> WriteCopy(const fs::path& path, const std::string& bytes) {
  WriteLock lock;
  // Writes through LockForWriting and ReplaceAtomically. A failed lock returns its error before
  // any write.
  if (auto error = LockForWriting(PathText(path), lock)) return error;
  return ReplaceAtomically(lock, bytes);
}

bool HasSection(const std::vector<ProfileDocument::Entry>& entries, std::string_view section) {
  // Only seen section lines count, and a name matches without regard to case.
  for (const auto& entry : entries) {
    if (entry.is_section && entry.seen && gbk::EqualsIgnoreCase(*entry.section, section)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<KeyChange>> DiffTransfer(const std::string& source, const std::string& target,
                                                   FileError& error) {
  FileBytes before;
  if (auto failed = ReadWholeFile(target, before)) {
    error = *failed;
    return std::nullopt;
  }
  // The parse of the untouched target is the baseline that every key of the result is compared
  // against.
  std::optional<ProfileDocument> old_doc = ProfileDocument::Parse(before.bytes);
  if (!old_doc) {
    error = {target, "not a readable profile file (broken UTF-16)"};
    return std::nullopt;
  }

  ScratchFolder scratch;
  if (auto failed = scratch.Create()) {
    error = *failed;
    return std::nullopt;
  }
  const std::string copy = PathText(scratch.path() / "target.ini");
  // A target that does not exist gets no copy, so the transfer writes into a file that does not
  // yet exist in the scratch folder.
  if (before.exists) {
    if (auto failed = WriteCopy(scratch.path() / "target.ini", before.bytes)) {
      error = *failed;
      return std::nullopt;
    }
  }
  // A transfer within one file reads its own writes, so the dry run reads the copy too.
  const bool same_file = IsSameFile(source, target).value_or(false);
  ProfileSession files(same_file ? copy : source, copy);
  if (auto failed = TransferStrategy(files)) {
    // An error on the copy is reported under the target's name rather than the scratch path.
    if (failed->path == copy) failed->path = target;
    error = *failed;
    return std::nullopt;
  }
  auto after = LoadDocument(copy);
  if (auto* failed = std::get_if<FileError>(&after)) {
    error = *failed;
    return std::nullopt;
  }

  const auto old_entries = old_doc->Entries();
  std::vector<KeyChange> changes;
  for (const auto& entry : std::get<ProfileDocument>(after).Entries()) {
    // Only key lines that reads reach and that hold a value are compared.
    if (entry.is_section || !entry.seen || !entry.value) continue;
    std::optional<std::string> old_value = StoredValue(*old_doc, *entry.section, entry.key);
    // A missing old value never equals a present one, so a key absent before always appears as a
    // change.
    if (old_value == entry.value) continue;
    changes.push_back(
        {*entry.section, entry.key, std::move(old_value), *entry.value, !HasSection(old_entries, *entry.section)});
  }
  return changes;
}

std::string FormatChange(const KeyChange& change) {
  std::string line = DisplayText(change.section) + " / " + DisplayText(change.key) + ": ";
  // A new section takes precedence over a new key. An empty string means an old value exists and
  // will be quoted.
  const std::string before = change.new_section ? "(new section)" : change.before ? "" : "(new key)";
  // For the secret key, an existing old value gives "changed (secret)" and a missing one gives
  // "(new key) -> (secret)"; neither value is printed.
  if (IsSecretKey(change.section, change.key))
    return line + (before.empty() ? "changed (secret)" : before + " -> (secret)");
  return line + (before.empty() ? Quoted(*change.before) : before) + " -> " + Quoted(change.after);
}

int RunDiff(const std::string& source, const std::string& target, TextSink& out, TextSink& err) {
  FileError error;
  auto changes = DiffTransfer(source, target, error);
  if (!changes) {
    err << "nuvconf: " << error.Message() << "\n";
    return 2;
  }
  for (const KeyChange& change : *changes) out << FormatChange(change) << "\n";
  // 0 when nothing would change, 1 when something would; every error has already returned 2.
  return changes->empty() ? 0 : 1;
}

}  // namespace nuv::cli
