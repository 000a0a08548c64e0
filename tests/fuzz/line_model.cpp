/*
 * Parse keeps the file text in one buffer, records each line as an offset, length and line end,
 * and notes which lines open a section. Every lookup rescans from the top through FindSection and
 * FindKey, so the first section of a name, and the first key of a name in it, are the ones found.
 * Set either repoints an existing line at new text appended to the buffer, or inserts a line after
 * the section's last non-blank line, or appends a new section at the end, keeping section_lines_
 * in step. A UTF-16 file is held as UTF-8, so Get, Set and Entries convert to and from GBK, and
 * Serialize converts the text back.
 */
#include "line_model.h"

#include <algorithm>

#include "core/settings/gbk.h"

namespace nuv::model {
namespace {

// The blanks the platform trims from lines, names and values: tab to CR, 0x1A and space.
bool IsBlank(char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == ' '; }

// An all-blank view trims to empty, which both IsSectionLine and IsKeyLine reject.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Any trimmed line starting with '[' opens a section, even one without a closing ']'.
bool IsSectionLine(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == '['; }

// The lines of a UTF-16 file are held as UTF-8, those of any other file as
// GBK bytes, where an ASCII byte may also be the second byte of a character.
std::size_t FindAscii(std::string_view text, char ch, bool utf8) {
  return utf8 ? text.find(ch) : gbk::FindAscii(text, ch);
}

// GBK names go to gbk::EqualsIgnoreCase. UTF-8 names must be of equal length and match byte for
// byte once a-z are folded to A-Z.
bool NamesEqual(std::string_view a, std::string_view b, bool utf8) {
  if (!utf8) return gbk::EqualsIgnoreCase(a, b);
  // No byte of a UTF-8 sequence is ASCII, so folding ASCII bytes is enough.
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// "[name] tail": the text up to the first ']', or to the end without one.
std::string_view SectionName(std::string_view trimmed, bool utf8) {
  // The leading '[' is dropped and the name is cut at the first ']' found by FindAscii, so in GBK
  // a ']' that is the second byte of a character does not end it; "[ ab ] x" gives "ab".
  std::string_view inner = trimmed.substr(1);
  return Trim(inner.substr(0, FindAscii(inner, ']', utf8)));
}

bool IsKeyLine(std::string_view trimmed) {
  // A key line is any non-empty trimmed line that is neither a header nor a ';' comment, with or
  // without '='.
  return !trimmed.empty() && trimmed.front() != '[' && trimmed.front() != ';';
}

// "Value" -> Value, 'Value' -> Value: the platform drops one matching outer pair of quotes.
std::string_view Unquote(std::string_view v) {
  // At least two bytes are needed, so a lone quote stays as it is, and mixed quotes such as "a'
  // are kept.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// The explicit length 3 keeps the NUL in the set, because a plain literal would end at it.
bool HasLineBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

// Every lead byte followed by a second byte. A name ending in a lone lead byte
// would take the "]" or "=" written after it as its second byte on reading.
bool IsWellFormedGbk(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!gbk::IsLeadByte(static_cast<unsigned char>(s[i]))) continue;
    if (i + 1 == s.size()) return false;
    // The index steps over the second byte, so a second byte that looks like a lead byte is not
    // taken as the start of a new character.
    const auto trail = static_cast<unsigned char>(s[++i]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

constexpr std::string_view kUtf16Mark = "\xFF\xFE";


}  // namespace

// kNone gives an empty end, so a last line without a line end adds nothing to offsets or output.
std::string_view LineModel::EndText(End end) {
  switch (end) {
    case End::kCrLf: return "\r\n";
    case End::kLf: return "\n";
    case End::kCr: return "\r";
    case End::kNone: break;
  }
  return "";
}

std::optional<LineModel> LineModel::Parse(std::string_view bytes) { return Parse(std::string(bytes)); }

// A UTF-16 file is decoded to UTF-8 once and kept in text_. Any other file's bytes are moved in
// untouched, which lets Serialize return them exactly.
std::optional<LineModel> LineModel::Parse(std::string&& bytes) {
  LineModel doc;
  if (std::string_view(bytes).starts_with(kUtf16Mark)) {
    auto text = gbk::Utf16LeToUtf8(std::string_view(bytes).substr(kUtf16Mark.size()));
    if (!text) return std::nullopt;
    doc.text_ = std::move(*text);
    doc.utf16_ = true;
  } else {
    doc.text_ = std::move(bytes);
  }
  const std::string_view text = doc.text_;
  // A plain scan: find_first_of with a set costs a call per byte.
  const std::size_t size = text.size();
  // The reserve allows one line per '\n' plus one; a file with lone CR ends may still grow past
  // it.
  doc.lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = start;
    while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
    End kind = End::kNone;
    // A CR directly followed by LF is one CrLf end, while a lone CR or LF ends the line by itself,
    // so "a\r\r\nb" gives a (Cr), an empty line (CrLf) and b (None).
    if (end < size) kind = text[end] == '\n' ? End::kLf : end + 1 < size && text[end + 1] == '\n' ? End::kCrLf : End::kCr;
    // Headers are recorded as they are met, so section_lines_ stays in file order.
    if (IsSectionLine(Trim(text.substr(start, end - start)))) doc.section_lines_.push_back(doc.lines_.size());
    doc.lines_.push_back({start, end - start, kind});
    // The loop stops at the buffer's end, so a file ending in a line end gets no empty last line,
    // and an empty file gets no lines at all.
    start = end + EndText(kind).size();
  }
  return doc;
}

std::string LineModel::Serialize() const {
  std::string out;
  std::size_t size = 0;
  // The total size is counted first so the output is built with one allocation.
  for (const Line& line : lines_) size += line.size + EndText(line.end).size();
  out.reserve(size);
  for (const Line& line : lines_) {
    out.append(text_, line.start, line.size);
    out += EndText(line.end);
  }
  if (!utf16_) return out;
  // Every line came from valid UTF-16 or from checked GBK, so this cannot fail.
  return std::string(kUtf16Mark) + gbk::Utf8ToUtf16Le(out).value_or("");
}

std::string_view LineModel::HeaderName(std::size_t nth_section) const {
  // nth_section indexes section_lines_, not lines_, and must be below its size.
  return SectionName(Trim(Text(section_lines_[nth_section])), utf16_);
}

// The requested name is trimmed like header names. The line index of the first matching header is
// returned, so a later section of the same name is never found.
std::optional<std::size_t> LineModel::FindSection(std::string_view name) const {
  name = Trim(name);
  for (std::size_t nth = 0; nth < section_lines_.size(); ++nth) {
    if (NamesEqual(HeaderName(nth), name, utf16_)) return section_lines_[nth];
  }
  return std::nullopt;
}

// The scan starts on the line after the header and stops at the next header; blank and comment
// lines are skipped. A key without '=' is found with no equals position. The '=' position comes
// from the untrimmed line, so it indexes Text(line) directly.
std::optional<LineModel::Found> LineModel::FindKey(std::size_t section_line,
                                                               std::string_view name) const {
  name = Trim(name);
  for (std::size_t i = section_line + 1; i < lines_.size(); ++i) {
    std::string_view t = Trim(Text(i));
    if (IsSectionLine(t)) break;
    if (!IsKeyLine(t)) continue;
    std::size_t eq = t.find('=');
    if (!NamesEqual(Trim(t.substr(0, eq)), name, utf16_)) continue;
    if (eq == std::string_view::npos) return Found{i, std::nullopt};
    return Found{i, Text(i).find('=')};
  }
  return std::nullopt;
}

// The result is the section's last non-blank line, or the header itself for an empty section, so a
// new key goes after it and any trailing blank lines stay below.
std::size_t LineModel::LastEntryLine(std::size_t section_line) const {
  std::size_t last = section_line;
  for (std::size_t i = section_line + 1; i < lines_.size(); ++i) {
    std::string_view t = Trim(Text(i));
    if (IsSectionLine(t)) break;
    if (!t.empty()) last = i;
  }
  return last;
}

// A new line always ends in CRLF; Set puts back the old end of a line it replaces.
LineModel::Line LineModel::NewLine(std::string_view text) {
  // The old text of a replaced line stays behind in the buffer, unreferenced.
  Line line{text_.size(), text.size(), End::kCrLf};
  text_ += text;
  return line;
}

void LineModel::InsertLine(std::size_t after, std::string_view text) {
  // A last line without a line end gets CRLF, so the inserted line does not run into it on output.
  if (lines_[after].end == End::kNone) lines_[after].end = End::kCrLf;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, NewLine(text));
  // Every header after the insert point moves down one line. A new header is then placed with
  // upper_bound so section_lines_ stays sorted.
  for (std::size_t& line : section_lines_) {
    if (line > after) ++line;
  }
  if (IsSectionLine(Trim(text))) {
    section_lines_.insert(std::upper_bound(section_lines_.begin(), section_lines_.end(), after), after + 1);
  }
}

void LineModel::AppendLine(std::string_view text) {
  if (!lines_.empty() && lines_.back().end == End::kNone) lines_.back().end = End::kCrLf;
  // The index is taken before push_back, so lines_.size() is the new line's index.
  if (IsSectionLine(Trim(text))) section_lines_.push_back(lines_.size());
  lines_.push_back(NewLine(text));
}

std::string LineModel::Get(std::string_view section, std::string_view key, std::string_view default_value,
                                 std::size_t buffer_length) const {
  // A buffer of n bytes holds n - 1 bytes plus a NUL, and a zero-length buffer holds nothing.
  const std::size_t max_bytes = buffer_length ? buffer_length - 1 : 0;
  // The platform drops trailing spaces of the default.
  while (!default_value.empty() && default_value.back() == ' ') default_value.remove_suffix(1);
  std::string section_arg(section), key_arg(key);
  if (utf16_) {
    // In a UTF-16 file the GBK names must convert to UTF-8 to match the stored lines. If either
    // fails, the default is returned, cut to the buffer.
    auto s = gbk::ToUtf8(section), k = gbk::ToUtf8(key);
    if (!s || !k) return std::string(gbk::CutToBytes(default_value, max_bytes));
    section_arg = std::move(*s);
    key_arg = std::move(*k);
  }
  std::string value(default_value);
  if (auto sec = FindSection(section_arg)) {
    if (auto found = FindKey(*sec, key_arg); found && found->equals) {
      std::string_view raw = Unquote(Trim(Text(found->line).substr(*found->equals + 1)));
      // A UTF-16 value is converted back to GBK; if that fails, the default stays.
      value = utf16_ ? gbk::FromUtf8Lossy(raw).value_or(value) : std::string(raw);
    }
  }
  // The caller of the platform's read sees its buffer as a C string.
  if (const std::size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return std::string(gbk::CutToBytes(value, max_bytes));
}

std::optional<std::string> LineModel::CheckWrite(std::string_view section, std::string_view key,
                                                       std::string_view value) {
  // ']' is searched as GBK, so it is allowed as the second byte of a two-byte character. The
  // checks run in a fixed order and the first failure's message is returned.
  if (HasLineBreakOrNul(section) || gbk::FindAscii(section, ']') != std::string_view::npos) {
    return "section name contains a line break, NUL or ']'";
  }
  if (Trim(section).empty()) return "section name is empty";
  if (!IsWellFormedGbk(section)) return "section name is not GBK text";
  std::string_view k = Trim(key);
  if (HasLineBreakOrNul(key) || key.find('=') != std::string_view::npos) {
    return "key name contains a line break, NUL or '='";
  }
  // A trimmed key that starts like a comment or a header would not be read back as a key.
  if (k.empty() || k.front() == ';' || k.front() == '[') return "key name is empty or begins with ';' or '['";
  if (!IsWellFormedGbk(key)) return "key name is not GBK text";
  // Values may hold '=', ']' and quotes; only a line break or NUL would split or end the line.
  if (HasLineBreakOrNul(value)) return "value contains a line break or NUL";
  return std::nullopt;
}

bool LineModel::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string s(section), k(key), v(value);
  // In a UTF-16 file all three strings must convert to UTF-8; otherwise nothing changes and false
  // is returned.
  if (utf16_) {
    auto su = gbk::ToUtf8(section), ku = gbk::ToUtf8(key), vu = gbk::ToUtf8(value);
    if (!su || !ku || !vu) return false;
    s = std::move(*su);
    k = std::move(*ku);
    v = std::move(*vu);
  }
  auto sec = FindSection(s);
  // A missing section is appended at the end, with the key as its first entry.
  if (!sec) {
    AppendLine("[" + s + "]");
    AppendLine(k + "=" + v);
    return true;
  }
  auto found = FindKey(*sec, k);
  if (!found) {
    // A missing key goes after the section's last non-blank line.
    InsertLine(LastEntryLine(*sec), k + "=" + v);
    return true;
  }
  std::string_view old_text = Text(found->line);
  std::string text;
  if (found->equals) {
    // Equal as a read would return it: blanks around the value do not count.
    if (Trim(old_text.substr(*found->equals + 1)) == Trim(v)) return false;
    // Everything up to and including '=' is kept, so the key's spelling and spacing stay as they
    // were.
    text = old_text.substr(0, *found->equals + 1);
  } else {
    // A key line without '=' gets one after its untouched text.
    text = std::string(old_text) + '=';
  }
  text += v;
  // The line keeps its old end, since NewLine always gives CRLF.
  const End end = lines_[found->line].end;
  lines_[found->line] = NewLine(text);
  lines_[found->line].end = end;
  return true;
}

std::vector<LineModel::Entry> LineModel::Entries() const {
  // Names and values are reported in GBK; a UTF-16 text that fails to convert gives an empty
  // string.
  auto gbk_text = [&](std::string_view text) {
    return utf16_ ? gbk::FromUtf8Lossy(text).value_or(std::string()) : std::string(text);
  };
  std::vector<Entry> entries;
  std::optional<std::size_t> section_line;
  bool section_seen = false;
  std::string section_name;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view t = Trim(Text(i));
    Entry entry;
    // Lines are counted from 1, and blank and comment lines give no entry.
    entry.line = i + 1;
    if (IsSectionLine(t)) {
      std::string_view name = SectionName(t, utf16_);
      section_line = i;
      // A header is seen only when FindSection, given its own name, lands on this very line.
      section_seen = FindSection(name) == i;
      section_name = gbk_text(name);
      entry.is_section = true;
      entry.section = section_name;
      entry.seen = section_seen;
    } else if (IsKeyLine(t)) {
      std::size_t eq = t.find('=');
      std::string_view name = Trim(t.substr(0, eq));
      // A key before any header gets no section and is never seen.
      if (section_line) entry.section = section_name;
      entry.key = gbk_text(name);
      if (eq != std::string_view::npos) entry.value = gbk_text(Unquote(Trim(t.substr(eq + 1))));
      if (section_line && section_seen) {
        // A key is seen only inside a seen section, and only when FindKey from that header stops
        // at this very line.
        auto found = FindKey(*section_line, name);
        entry.seen = found && found->line == i;
      }
    } else {
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace nuv::model
