#pragma once
// The profile engine's behaviour in its plainest form, for the fuzz targets
// to hold the engine against: every line a piece of one text, every lookup a
// scan from the top. Slow on large files, and simple enough to read as the
// rules themselves.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuv::model {

class LineModel {
 public:
  LineModel() = default;

  // Parses file bytes. A file starting with the UTF-16LE mark is decoded; an
  // undecodable one yields nullopt.
  static std::optional<LineModel> Parse(std::string_view bytes);
  // The same, keeping the bytes instead of copying them.
  static std::optional<LineModel> Parse(std::string&& bytes);

  // The file bytes again, in the file's own encoding.
  std::string Serialize() const;

  // GetPrivateProfileStringA: at most `buffer_length` - 1 bytes, never cut
  // inside a two-byte character, and as a C string (a stored NUL ends the
  // value). Arguments and result are GBK.
  std::string Get(std::string_view section, std::string_view key, std::string_view default_value,
                  std::size_t buffer_length) const;

  // WritePrivateProfileStringA for a value already checked by CheckWrite.
  // Returns whether the document changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // Why a write would corrupt the file structure, or nullopt when it is safe.
  static std::optional<std::string> CheckWrite(std::string_view section, std::string_view key,
                                               std::string_view value);

  bool IsUtf16() const { return utf16_; }

  // A line that opens a section or holds a key, taken apart as reads take it
  // apart, for tools that list or check a file. Names and values are GBK.
  struct Entry {
    std::size_t line = 0;  // counted from 1
    bool is_section = false;
    std::optional<std::string> section;  // the section the line opens or lies in; nullopt before the first
    std::string key;
    std::optional<std::string> value;  // uncut; nullopt for a key line without "="
    // Whether reads reach this line: the first section of its name, and in
    // it the first key of its name. A shadowed line is never read.
    bool seen = false;
  };
  std::vector<Entry> Entries() const;

 private:
  // A line is a piece of text_ without its line end. Lines are not strings
  // of their own, so that reading a large file costs no allocation per line.
  enum class End : unsigned char { kNone, kCrLf, kLf, kCr };  // kNone: a last line without a line end
  struct Line {
    std::size_t start = 0, size = 0;
    End end = End::kCrLf;
  };
  struct Found {
    std::size_t line;
    std::optional<std::size_t> equals;  // position of '=' in the line, when it has one
  };

  std::string_view HeaderName(std::size_t nth_section) const;
  std::optional<std::size_t> FindSection(std::string_view name) const;
  std::optional<Found> FindKey(std::size_t section_line, std::string_view name) const;
  std::size_t LastEntryLine(std::size_t section_line) const;
  static std::string_view EndText(End end);
  std::string_view Text(std::size_t line) const {
    return std::string_view(text_).substr(lines_[line].start, lines_[line].size);
  }
  Line NewLine(std::string_view text);
  void InsertLine(std::size_t after, std::string_view text);
  void AppendLine(std::string_view text);

  std::string text_;  // the file's text (UTF-8 for a UTF-16 file), then the text of edited lines
  std::vector<Line> lines_;
  std::vector<std::size_t> section_lines_;  // the lines that open a section, in file order
  bool utf16_ = false;
};

}  // namespace nuv::model
