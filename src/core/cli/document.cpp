/*
 * Loads a settings file for the command-line tools, looks its values up through
 * ProfileDocument::Get, and turns GBK bytes into printable UTF-8. WalkGbk does the GBK walk for
 * both DisplayText, which escapes what it cannot show, and IsGbk, which only notes whether
 * anything failed.
 */
#include "core/cli/document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/settings/gbk.h"

namespace nuv::cli {
namespace {

// No stored value can hold a line break, so this default marks a value no read finds.
constexpr std::string_view kMissing = "\n";

void AppendEscaped(std::string& out, unsigned char byte) {
  // Five bytes hold a backslash, "x", two hex digits and the terminating zero; 0x1B gives "\x1B".
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02X", byte);
  out += hex;
}

}  // namespace

std::variant<ProfileDocument, FileError> LoadDocument(const std::string& path) {
  FileContents file;
  if (auto error = ReadWholeFile(path, file)) return *error;
  // ReadWholeFile reports a missing file by exists rather than as an error, so the text for ENOENT
  // is supplied here.
  if (!file.exists) return FileError{path, std::strerror(ENOENT)};
  auto doc = ProfileDocument::Parse(std::move(file.bytes));
  if (!doc) return FileError{path, "not a readable profile file (broken UTF-16)"};
  return std::move(*doc);
}

std::optional<std::string> StoredValue(const ProfileDocument& doc, std::string_view section, std::string_view key) {
  // npos as the limit leaves the value uncut. The default comes back only when no read finds the
  // key.
  std::string value = doc.Get(section, key, kMissing, std::string::npos);
  if (value == kMissing) return std::nullopt;
  return value;
}

namespace {

// Walks GBK text character by character; `bad` gets each byte that starts
// no character of the code page.
template <class Good, class Bad>
void WalkGbk(std::string_view gbk, Good good, Bad bad) {
  for (std::size_t i = 0; i < gbk.size();) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    if (byte < 0x80) {
      good(gbk.substr(i++, 1));
      continue;
    }
    std::optional<std::string> utf8;
    // A lead byte is paired with the next byte only when there is one. A failed pair marks only
    // the lead byte as bad, and the walk resumes at the following byte.
    if (gbk::IsLeadByte(byte) && i + 1 < gbk.size()) utf8 = gbk::ToUtf8(gbk.substr(i, 2));
    if (utf8) {
      good(*utf8);
      i += 2;
    } else {
      bad(byte);
      ++i;
    }
  }
}

}  // namespace

std::string DisplayText(std::string_view gbk) {
  std::string out;
  WalkGbk(
      gbk,
      [&](std::string_view utf8) {
        const auto byte = static_cast<unsigned char>(utf8[0]);
        // ASCII control bytes and DEL are escaped as well, so a tab prints as "\x09".
        if (utf8.size() == 1 && (byte < 0x20 || byte == 0x7F)) {
          AppendEscaped(out, byte);
        } else {
          out += utf8;
        }
      },
      [&](unsigned char byte) { AppendEscaped(out, byte); });
  return out;
}

bool IsGbk(std::string_view bytes) {
  // Empty text counts as GBK, since no byte reaches bad.
  bool gbk = true;
  WalkGbk(
      bytes, [](std::string_view) {}, [&](unsigned char) { gbk = false; });
  return gbk;
}

std::string Quoted(std::string_view gbk) { return "\"" + DisplayText(gbk) + "\""; }

}  // namespace nuv::cli
