#pragma once
// A dry run of the silent transfer: what it would write into the target,
// key by key, with the target itself left untouched.

#include <optional>
#include <string>
#include <vector>

#include "core/platform/file_io.h"
#include "core/platform/text_sink.h"

namespace nuv::cli {

struct KeyChange {
  std::string section, key;           // GBK
  std::optional<std::string> before;  // GBK; nullopt for a new key
  std::string after;                  // GBK
  bool new_section = false;
};

// The changes the transfer from `source` into `target` would make; nullopt
// with `error` when a file cannot be read or the dry run fails.
std::optional<std::vector<KeyChange>> DiffTransfer(const std::string& source, const std::string& target,
                                                   FileError& error);

// "section / key: old -> new", new keys and sections marked; the proxy
// password only as changed.
std::string FormatChange(const KeyChange& change);

// `--diff SOURCE TARGET`: 0 nothing would change, 1 something would, 2 trouble.
int RunDiff(const std::string& source, const std::string& target, TextSink& out, TextSink& err);

}  // namespace nuv::cli
