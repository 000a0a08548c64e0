#pragma once
// A settings file as the command-line tools read it: the whole document, its
// values looked up as the engine looks them up, and GBK made printable.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/platform/file_io.h"
#include "core/settings/profile_document.h"

namespace nuv::cli {

// The parsed file; a missing file is an error here, since there is nothing to show.
std::variant<ProfileDocument, FileError> LoadDocument(const std::string& path);

// The stored value as a read finds it, uncut; nullopt when no read finds one.
std::optional<std::string> StoredValue(const ProfileDocument& doc, std::string_view section, std::string_view key);

// GBK bytes as UTF-8 for a terminal: each byte that starts no GBK character
// (and each control byte) becomes "\xNN".
std::string DisplayText(std::string_view gbk);
bool IsGbk(std::string_view bytes);

// A value in double quotes, for lines where blanks at its ends matter.
std::string Quoted(std::string_view gbk);

}  // namespace nuv::cli
