#pragma once
// What a settings file holds, page by page, as the windows would show it:
// each setting's control text, section and key, stored value and meaning,
// with the problems the checks find. Printed as text or as one JSON document
// (its shape is described in docs/show-json.md).

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/cli/check.h"
#include "core/platform/file_io.h"

namespace nuv::cli {

struct ShownSetting {
  std::string label;                  // UTF-8
  std::string section;                // GBK
  std::string key;                    // GBK
  std::optional<std::string> stored;  // GBK, uncut; nullopt when the file has none
  std::string meaning;                // UTF-8; empty for a text, which means itself
  std::vector<std::string> items;     // UTF-8: a list's entries
  std::vector<std::string> notes;     // UTF-8: what the checks find
  bool hidden = false;                // its control is hidden when the page opens on this file
  bool secret = false;
};

struct ShownPage {
  int digit;
  std::string caption;  // UTF-8
  std::vector<ShownSetting> settings;
};

struct ShownFile {
  std::string path;
  std::optional<std::string> page_list;  // as stored, GBK
  std::vector<int> listed_pages;         // as the reader takes the list
  std::vector<ShownPage> pages;
  std::vector<Problem> other_problems;  // those that belong to no shown setting
};

// `pages` as argument 3 names them; nullopt: the file's own page list, or all
// eight pages when it names none.
std::optional<ShownFile> ShowFile(const std::string& path, const std::optional<std::string>& pages, FileError& error);

// Secrets are masked unless `secrets` is set.
std::string FormatText(const ShownFile& file, bool secrets);
std::string FormatJson(const ShownFile& file, bool secrets);

}  // namespace nuv::cli
