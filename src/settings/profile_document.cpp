/*
 * Holds a profile file as lines, each keeping its own line end, so Serialize gives back the same
 * bytes except for lines that Set changed. Parse decodes a file that starts with the UTF-16LE mark
 * into UTF-8 and remembers this. Get and Set then convert their GBK arguments into that form
 * before looking anything up. Lookups find the section and the key with the same trimming and
 * case-blind matching. Get falls back to the default for a missing section or key, or for a key
 * line without '='. Set edits a value in place, adds a key after the section's last non-blank
 * line, or appends a new section.
 */
#include "settings/profile_document.h"

#include <algorithm>

#include "settings/gbk.h"

namespace nuv {
namespace {

// The blanks the platform trims from lines, names and values: tab to CR, 0x1A and space.
bool IsBlank(char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsSectionLine(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == '['; }

// The lines of a UTF-16 file are held as UTF-8, those of any other file as
// GBK bytes, where an ASCII byte may also be the second byte of a character.
std::size_t FindAscii(std::string_view text, char ch, bool utf8) {
  // In GBK a plain find could stop at the second byte of a two-byte character.
  return utf8 ? text.find(ch) : gbk::FindAscii(text, ch);
}

bool NamesEqual(std::string_view a, std::string_view b, bool utf8) {
  if (!utf8) return gbk::EqualsIgnoreCase(a, b);
  // No byte of a UTF-8 sequence is ASCII, so folding ASCII bytes is enough.
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// "[name] tail": the text up to the first ']', or to the end without one.
std::string_view SectionName(std::string_view trimmed, bool utf8) {
  std::string_view inner = trimmed.substr(1);
  // "[ Main ] x" gives "Main"; "[Main" with no ']' also gives "Main".
  return Trim(inner.substr(0, FindAscii(inner, ']', utf8)));
}

bool IsKeyLine(std::string_view trimmed) {
  // Lines starting with ';' are comments; a blank trimmed line is not a key line either.
  return !trimmed.empty() && trimmed.front() != '[' && trimmed.front() != ';';
}

// "Value" -> Value, 'Value' -> Value: the platform drops one matching outer pair of quotes.
std::string_view Unquote(std::string_view v) {
  // Both quotes must be the same character: 'a" stays as it is, and so does a lone quote of one
  // character.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// The view is given a length of 3 so that the NUL belongs to the set; a plain literal would end at
// it.
bool HasLineBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

}  // namespace

std::optional<ProfileDocument> ProfileDocument::Parse(std::string_view bytes) {
  ProfileDocument doc;
  std::string decoded;
  // Only the little-endian mark is recognised; every other file is kept as raw bytes.
  if (bytes.starts_with(kUtf16Mark)) {
    auto text = gbk::Utf16LeToUtf8(bytes.substr(kUtf16Mark.size()));
    if (!text) return std::nullopt;
    decoded = std::move(*text);
    bytes = decoded;
    doc.utf16_ = true;
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      // The last line without a line end keeps an empty eol, so Serialize adds none; an empty file
      // gives no lines at all.
      doc.lines_.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    // "\r\n" is one line end of two bytes, but "\n\r" is two ends: "a\n\rb" gives "a", then an
    // empty line ending in "\r", then "b".
    std::size_t eol_len = (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
    doc.lines_.push_back({std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, eol_len))});
    start = end + eol_len;
  }
  return doc;
}

std::string ProfileDocument::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.eol;
  }
  if (!utf16_) return out;
  // Every line came from valid UTF-16 or from checked GBK, so this cannot fail.
  return std::string(kUtf16Mark) + gbk::Utf8ToUtf16Le(out).value_or("");
}

std::optional<std::size_t> ProfileDocument::FindSection(std::string_view name) const {
  name = Trim(name);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view t = Trim(lines_[i].text);
    // The first matching section wins; a later section of the same name is never searched.
    if (IsSectionLine(t) && NamesEqual(SectionName(t, utf16_), name, utf16_)) return i;
  }
  return std::nullopt;
}

std::optional<ProfileDocument::Found> ProfileDocument::FindKey(std::size_t section_line,
                                                               std::string_view name) const {
  name = Trim(name);
  for (std::size_t i = section_line + 1; i < lines_.size(); ++i) {
    std::string_view t = Trim(lines_[i].text);
    // The key search ends at the next section line.
    if (IsSectionLine(t)) break;
    if (!IsKeyLine(t)) continue;
    std::size_t eq = t.find('=');
    // With no '=', eq is npos and the whole trimmed line is compared as the name.
    if (!NamesEqual(Trim(t.substr(0, eq)), name, utf16_)) continue;
    // A bare name counts as found but has no value: Get returns the default for it, and Set
    // appends '=' and the value.
    if (eq == std::string_view::npos) return Found{i, std::nullopt};
    // The position is taken in the untrimmed line so that it indexes lines_[i].text directly;
    // leading blanks would shift it in the trimmed view.
    return Found{i, lines_[i].text.find('=')};
  }
  return std::nullopt;
}

std::size_t ProfileDocument::LastEntryLine(std::size_t section_line) const {
  std::size_t last = section_line;
  for (std::size_t i = section_line + 1; i < lines_.size(); ++i) {
    std::string_view t = Trim(lines_[i].text);
    if (IsSectionLine(t)) break;
    // Comment lines count because they are not blank, while trailing blank lines do not, so a new
    // key goes straight after the last written line and ahead of any blank lines.
    if (!t.empty()) last = i;
  }
  return last;
}

void ProfileDocument::InsertLine(std::size_t after, std::string text) {
  // A preceding line without a line end gets "\r\n", so the inserted text starts on a line of its
  // own.
  if (lines_[after].eol.empty()) lines_[after].eol = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, Line{std::move(text), "\r\n"});
}

std::string ProfileDocument::Get(std::string_view section, std::string_view key, std::string_view default_value,
                                 std::size_t buffer_length) const {
  // A buffer length of 5 allows 4 bytes; a length of 0 allows none, so the result is empty.
  const std::size_t max_bytes = buffer_length ? buffer_length - 1 : 0;
  // The platform drops trailing spaces of the default.
  while (!default_value.empty() && default_value.back() == ' ') default_value.remove_suffix(1);
  std::string section_arg(section), key_arg(key);
  if (utf16_) {
    auto s = gbk::ToUtf8(section), k = gbk::ToUtf8(key);
    // In a UTF-16 file, a section or key that cannot be converted reads as the default, cut to
    // size.
    if (!s || !k) return std::string(gbk::CutToBytes(default_value, max_bytes));
    section_arg = std::move(*s);
    key_arg = std::move(*k);
  }
  std::string value(default_value);
  if (auto sec = FindSection(section_arg)) {
    if (auto found = FindKey(*sec, key_arg); found && found->equals) {
      // The value after '=' is trimmed and then unquoted: ' "a b" ' gives a b.
      std::string_view raw = Unquote(Trim(std::string_view(lines_[found->line].text).substr(*found->equals + 1)));
      // When the UTF-8 value cannot be turned back into GBK, the default is kept.
      value = utf16_ ? gbk::FromUtf8Lossy(raw).value_or(value) : std::string(raw);
    }
  }
  return std::string(gbk::CutToBytes(value, max_bytes));
}

std::optional<std::string> ProfileDocument::CheckWrite(std::string_view section, std::string_view key,
                                                       std::string_view value) {
  // The ']' search is GBK-aware, so the second byte of a character does not count as ']'.
  if (HasLineBreakOrNul(section) || gbk::FindAscii(section, ']') != std::string_view::npos) {
    return "section name contains a line break, NUL or ']'";
  }
  if (Trim(section).empty()) return "section name is empty";
  std::string_view k = Trim(key);
  if (HasLineBreakOrNul(key) || key.find('=') != std::string_view::npos) {
    return "key name contains a line break, NUL or '='";
  }
  // A key starting with ';' would read back as a comment and one starting with '[' as a section
  // line.
  if (k.empty() || k.front() == ';' || k.front() == '[') return "key name is empty or begins with ';' or '['";
  if (HasLineBreakOrNul(value)) return "value contains a line break or NUL";
  return std::nullopt;
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string s(section), k(key), v(value);
  if (utf16_) {
    auto su = gbk::ToUtf8(section), ku = gbk::ToUtf8(key), vu = gbk::ToUtf8(value);
    if (!su || !ku || !vu) return false;
    s = std::move(*su);
    k = std::move(*ku);
    v = std::move(*vu);
  }
  auto sec = FindSection(s);
  if (!sec) {
    // A section is added at the end of the file, after giving a final line without a line end its
    // "\r\n".
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = "\r\n";
    lines_.push_back({"[" + s + "]", "\r\n"});
    lines_.push_back({k + "=" + v, "\r\n"});
    return true;
  }
  auto found = FindKey(*sec, k);
  if (!found) {
    // In a section with no entries, LastEntryLine returns the header line itself, so the key goes
    // right below it.
    InsertLine(LastEntryLine(*sec), k + "=" + v);
    return true;
  }
  std::string& text = lines_[found->line].text;
  if (found->equals) {
    // Equal as a read would return it: blanks around the value do not count.
    if (Trim(std::string_view(text).substr(*found->equals + 1)) == Trim(v)) return false;
    // The text up to and including '=' stays as written; the old value and the blanks after '='
    // are replaced, so "Size = 10" set to "20" becomes "Size =20".
    text.resize(*found->equals + 1);
  } else {
    text += '=';
  }
  text += v;
  return true;
}

}  // namespace nuv
