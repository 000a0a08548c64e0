#pragma once
// One profile (INI) file held in memory: reads answer as the Windows profile
// functions do, edits change only the lines they must, so every other byte of
// the file survives a rewrite.
//
// The file's bytes stay as they were read, in one buffer that is never copied
// or regrown. Only the section headers are indexed, and the key lines of a
// small section once it is read; edits are kept beside the text, per
// section, and the file is written out as slices of the unchanged text with
// the edited lines between them. A batch of writes reads each section it
// touches once, however many keys it writes there, and so do reads.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/file_io.h"

namespace nuv {

class ProfileDocument {
 public:
  ProfileDocument() = default;

  // Parses file bytes. A file starting with the UTF-16LE mark is decoded; an
  // undecodable one yields nullopt.
  static std::optional<ProfileDocument> Parse(std::string_view bytes);
  // The same, keeping the bytes instead of copying them.
  static std::optional<ProfileDocument> Parse(ByteBuffer&& bytes);

  // The file bytes again, in the file's own encoding.
  std::string Serialize() const;
  // The same bytes as pieces to be written in order, without joining them.
  // They point into the document and stay valid until it changes or goes.
  std::vector<std::string_view> Pieces() const;

  // GetPrivateProfileStringA: at most `buffer_length` - 1 bytes, never cut
  // inside a two-byte character, and as a C string (a stored NUL ends the
  // value). Arguments and result are GBK.
  std::string Get(std::string_view section, std::string_view key, std::string_view default_value,
                  std::size_t buffer_length) const;

  // WritePrivateProfileStringA for a value already checked by CheckWrite.
  // Returns whether the document changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // Set for each write in turn, with the same result, but each section
  // written to is read once for the whole batch. Returns whether the document
  // changed. In a UTF-16 file a write of bytes that are no GBK is skipped.
  struct Write {
    std::string_view section, key, value;
  };
  bool Apply(std::span<const Write> writes);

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
  // A line of the text that a write replaced: [begin, begin + size) without its line end.
  struct Replaced {
    std::size_t begin = 0, size = 0;
    std::string text;
  };
  // What the writes did to one section. A section the writes added has a
  // header of its own and only added lines.
  struct SectionEdits {
    std::vector<Replaced> replaced;  // by position in the text
    std::vector<std::string> added;  // new key lines, in the order written
    // Where added lines go: after the section's last line that is not blank
    // (with its line end), or npos until known.
    std::size_t insert_at = std::string_view::npos;
    std::string header;  // of a section the writes added
  };
  // A key line a batch looks for, and where it was found.
  struct Wanted;
  // Where the key lines of a small section of the text lie and where their
  // names do, found once, so that a section read key by key is read once.
  // Offsets count from the section's header line, in 16 bits.
  struct KeyLine {
    std::uint16_t begin = 0, size = 0;  // the line without its line end
    std::uint16_t name_begin = 0, name_size = 0;  // within the line
  };

  static std::optional<ProfileDocument> Decoded(std::string_view utf16_file);
  static ProfileDocument FromText(ByteBuffer&& text, bool utf16);
  std::string_view Text() const { return bytes_.view(); }
  std::size_t FileSections() const { return headers_.size(); }
  std::size_t SectionEnd(std::size_t nth) const;
  std::size_t SectionBody(std::size_t nth) const;  // where the line after a file section's header begins
  std::string_view HeaderName(std::size_t nth) const;
  std::uint64_t NameHash(std::string_view name) const;
  bool NamesEqual(std::string_view a, std::string_view b) const;
  void IndexSection(std::size_t nth) const;
  std::optional<std::size_t> FindSection(std::string_view name) const;
  std::size_t AddSection(std::string_view name);
  // Finds the first line of each wanted key in a section, reading it once.
  void Scan(std::size_t nth, std::span<Wanted> wanted, std::size_t* insert_at) const;
  // The same for the lines the writes added to a section.
  void ScanAdded(std::size_t nth, std::span<Wanted> wanted) const;
  // Scan for one key, through the section's key lines where it has them.
  void FindKey(std::size_t nth, Wanted& wanted) const;
  const std::vector<KeyLine>* KeyLines(std::size_t nth) const;
  bool ApplyToSection(std::size_t nth, std::span<const Write* const> writes);
  std::vector<Write> InFileEncoding(std::span<const Write> writes, std::vector<std::string>& storage) const;

  ByteBuffer bytes_;  // the file's text (UTF-8 for a UTF-16 file), as read
  bool utf16_ = false;
  std::vector<std::size_t> headers_;  // where each section header line begins, in file order
  std::vector<std::uint64_t> name_hashes_;  // NameHash of each section's name, then of each added one
  // By section: those of the file by their order in it, then the added ones.
  std::map<std::size_t, SectionEdits> edits_;
  std::size_t added_sections_ = 0;
  // The first section of each name (letter case folded), as an open hash
  // table of section numbers plus one (0: empty slot), so that a lookup does
  // not grow with the number of sections. Sections join it at the next
  // lookup; no name is copied for it.
  mutable std::vector<std::uint32_t> section_index_;
  mutable std::size_t indexed_sections_ = 0;
  // By section, for the sections read so far that are small enough: a large
  // one is scanned at each read instead, so that it takes no more memory.
  mutable std::map<std::size_t, std::vector<KeyLine>> key_lines_;
  mutable std::string last_found_name_;  // as FindSection was last asked for a section it found
  mutable std::size_t last_found_ = std::string_view::npos;
  mutable std::string utf16_bytes_;  // the encoded file that Pieces last gave out
};

}  // namespace nuv
