#pragma once
// One profile (INI) file held in memory: reads answer as the Windows profile
// functions do, edits change only the lines they must, so every other byte of
// the file survives a rewrite.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv {

class ProfileDocument {
 public:
  ProfileDocument() = default;

  // Parses file bytes. A file starting with the UTF-16LE mark is decoded; an
  // undecodable one yields nullopt.
  static std::optional<ProfileDocument> Parse(std::string_view bytes);

  // The file bytes again, in the file's own encoding.
  std::string Serialize() const;

  // GetPrivateProfileStringA: at most `buffer_length` - 1 bytes, never cut
  // inside a two-byte character. Arguments and result are GBK.
  std::string Get(std::string_view section, std::string_view key, std::string_view default_value,
                  std::size_t buffer_length) const;

  // WritePrivateProfileStringA for a value already checked by CheckWrite.
  // Returns whether the document changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // Why a write would corrupt the file structure, or nullopt when it is safe.
  static std::optional<std::string> CheckWrite(std::string_view section, std::string_view key,
                                               std::string_view value);

  bool IsUtf16() const { return utf16_; }

 private:
  struct Line {
    std::string text;  // without its line end
    std::string eol;   // "\r\n", "\n", "\r" or "" for a last line without one
  };
  struct Found {
    std::size_t line;
    std::optional<std::size_t> equals;  // position of '=' in the line, when it has one
  };

  std::optional<std::size_t> FindSection(std::string_view name) const;
  std::optional<Found> FindKey(std::size_t section_line, std::string_view name) const;
  std::size_t LastEntryLine(std::size_t section_line) const;
  void InsertLine(std::size_t after, std::string text);

  std::vector<Line> lines_;
  bool utf16_ = false;
};

}  // namespace nuv
