#include "core/settings/profile_document.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/settings/gbk.h"

namespace nuv {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::string_view kBreak = "\r\n";  // the line end of every line a write adds

// A set of byte values, cheap to make for each lookup.
class ByteSet {
 public:
  constexpr ByteSet() = default;
  constexpr explicit ByteSet(std::uint64_t below_64) : bits_{below_64, 0, 0, 0} {}
  constexpr void Add(unsigned char c) { bits_[c >> 6] |= std::uint64_t{1} << (c & 63); }
  constexpr bool Has(unsigned char c) const { return (bits_[c >> 6] >> (c & 63)) & 1; }
  constexpr ByteSet With(const ByteSet& other) const {
    ByteSet both;
    for (int i = 0; i < 4; ++i) both.bits_[i] = bits_[i] | other.bits_[i];
    return both;
  }

 private:
  std::uint64_t bits_[4] = {};
};

// The blanks the platform trims from lines, names and values: tab to CR, 0x1A and space.
constexpr ByteSet kBlanks{(std::uint64_t{0x1F} << 0x09) | (std::uint64_t{1} << 0x1A) | (std::uint64_t{1} << ' ')};

bool IsBlank(char c) { return kBlanks.Has(static_cast<unsigned char>(c)); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsSectionLine(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == '['; }

// The lines of a UTF-16 file are held as UTF-8, those of any other file as
// GBK bytes, where an ASCII byte may also be the second byte of a character.
std::size_t FindAscii(std::string_view text, char ch, bool utf8) {
  return utf8 ? text.find(ch) : gbk::FindAscii(text, ch);
}

// "[name] tail": the text up to the first ']', or to the end without one.
std::string_view SectionName(std::string_view trimmed, bool utf8) {
  std::string_view inner = trimmed.substr(1);
  return Trim(inner.substr(0, FindAscii(inner, ']', utf8)));
}

bool IsKeyLine(std::string_view trimmed) {
  return !trimmed.empty() && trimmed.front() != '[' && trimmed.front() != ';';
}

// "Value" -> Value, 'Value' -> Value: the platform drops one matching outer pair of quotes.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// What a name or value holds that a write could not put on its line: a line
// end, a NUL or `stop` as a character of its own; and whether every GBK lead
// byte has its second byte (a name ending in a lone lead byte would take the
// "]" or "=" written after it as that byte on reading). One pass over `s`.
struct Bytes {
  bool breaks = false;
  bool well_formed = true;
};
Bytes Inspect(std::string_view s, char stop) {
  Bytes found;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (gbk::IsLeadByte(c)) {
      const auto trail = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
      if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) {
        ++i;
      } else {
        found.well_formed = false;  // the byte after it stands on its own
      }
    } else if (c == '\r' || c == '\n' || c == '\0' || c == static_cast<unsigned char>(stop)) {
      found.breaks = true;
    }
  }
  return found;
}

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

unsigned char FoldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

// Where the line starting at `pos` ends: its first CR or LF, or the end of
// the text. Eight bytes at a time, as most lines of a large file are short.
std::size_t LineEnd(std::string_view text, std::size_t pos) {
  const char* p = text.data() + pos;
  const char* const end = text.data() + text.size();
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    // High bit set in each zero byte; a false one only above a true one.
    auto zeros = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    for (; end - p >= 8; p += 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t hits = zeros(word ^ (kOnes * '\n')) | zeros(word ^ (kOnes * '\r'));
      if (hits != 0) return static_cast<std::size_t>(p - text.data()) + std::countr_zero(hits) / 8;
    }
  }
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return static_cast<std::size_t>(p - text.data());
}

// Calls `at(pos)` for each CR and LF in text[from, to), in order, until it
// returns false: eight bytes at a time, without a branch per byte. A CR that
// a LF follows in the same eight bytes is left out: the line starts after the LF.
template <class At>
void ForEachBreak(std::string_view text, std::size_t from, std::size_t to, At at) {
  std::size_t p = from;
#if defined(__SSE2__)
  // Sixty-four bytes at a time where the processor compares sixteen at once.
  const __m128i lf_bytes = _mm_set1_epi8('\n'), cr_bytes = _mm_set1_epi8('\r');
  for (; to - p >= 64; p += 64) {
    std::uint64_t lf = 0, cr = 0;
    for (int i = 0; i < 4; ++i) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + p + 16 * i));
      lf |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf_bytes)))} << (16 * i);
      cr |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr_bytes)))} << (16 * i);
    }
    for (std::uint64_t hits = lf | (cr & ~(lf >> 1)); hits != 0; hits &= hits - 1) {
      if (!at(p + static_cast<std::size_t>(std::countr_zero(hits)))) return;
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    // High bit set in exactly the bytes equal to the pattern's.
    auto equal = [](std::uint64_t x, std::uint64_t pattern) {
      const std::uint64_t y = x ^ pattern;
      return ~(((y & kLow7) + kLow7) | y | kLow7);
    };
    for (; to - p >= 8; p += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + p, sizeof word);
      const std::uint64_t lf = equal(word, kOnes * '\n');
      for (std::uint64_t hits = lf | (equal(word, kOnes * '\r') & ~(lf >> 8)); hits != 0; hits &= hits - 1) {
        if (!at(p + std::countr_zero(hits) / 8)) return;
      }
    }
  }
  for (; p < to; ++p) {
    if ((text[p] == '\r' || text[p] == '\n') && !at(p)) return;
  }
}

// The size of the line end at `pos`, where a line ended: CR LF, LF, CR, or none at the end of the text.
std::size_t BreakSize(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

// Calls `at(begin)` for the start of each line of text[body, end), in order,
// until it returns false. Every line begins at the body or after a CR or LF;
// after the CR of a CR LF, the LF makes it look blank.
template <class At>
void ForEachLineStart(std::string_view text, std::size_t body, std::size_t end, At at) {
  if (body >= end || !at(body)) return;
  ForEachBreak(text, body, end, [&](std::size_t pos) { return pos + 1 >= end || at(pos + 1); });
}

// Where the key name of the line that begins at `begin` starts (its first
// byte that is no blank), or kNone when the line holds none: blank, or a comment.
std::size_t KeyStart(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t first = begin;
  while (first < end && text[first] != '\r' && text[first] != '\n' && IsBlank(text[first])) ++first;
  if (first == end || text[first] == '\r' || text[first] == '\n' || text[first] == ';') return kNone;
  return first;
}

// The name of a key line that starts at its first byte that is no blank.
std::string_view KeyName(std::string_view line) { return Trim(line.substr(0, line.find('='))); }

// The largest section whose key lines are kept: its offsets fit 16 bits.
constexpr std::size_t kMaxKeyLinesSection = std::size_t{32} << 10;

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out += part;
  return out;
}

// A value written over a key line, or nullopt when a read would return the same.
std::optional<std::string> Rewritten(std::string_view line, std::string_view value) {
  const std::size_t eq = line.find('=');
  if (eq == kNone) return Joined({line, "=", value});
  // Equal as a read would return it: blanks around the value do not count.
  if (Trim(line.substr(eq + 1)) == Trim(value)) return std::nullopt;
  return Joined({line.substr(0, eq + 1), value});
}

}  // namespace

// A key name a section is searched for, and its first line there: in the
// file's text [begin, begin + size), or the begin-th added line.
struct ProfileDocument::Wanted {
  enum class Where : unsigned char { kNowhere, kText, kAdded };
  std::string_view name;
  std::uint64_t hash = 0;
  Where where = Where::kNowhere;
  std::size_t begin = 0, size = 0;
};

std::optional<ProfileDocument> ProfileDocument::Parse(std::string_view bytes) {
  if (bytes.starts_with(kUtf16Mark)) return Decoded(bytes);
  return FromText(ByteBuffer::CopyOf(bytes), false);
}

std::optional<ProfileDocument> ProfileDocument::Parse(ByteBuffer&& bytes) {
  if (bytes.view().starts_with(kUtf16Mark)) return Decoded(bytes.view());
  return FromText(std::move(bytes), false);
}

std::optional<ProfileDocument> ProfileDocument::Decoded(std::string_view utf16_file) {
  auto text = gbk::Utf16LeToUtf8(utf16_file.substr(kUtf16Mark.size()));
  if (!text) return std::nullopt;
  return FromText(ByteBuffer::CopyOf(*text), true);
}

ProfileDocument ProfileDocument::FromText(ByteBuffer&& text_bytes, bool utf16) {
  ProfileDocument doc;
  doc.bytes_ = std::move(text_bytes);
  doc.utf16_ = utf16;
  // Only section headers are looked for: a '[' with nothing but blanks
  // between it and the start of its line.
  const std::string_view text = doc.Text();
  // Room for the sections of a settings file of the suite without regrowth.
  doc.headers_.reserve(32);
  doc.name_hashes_.reserve(32);
  for (std::size_t pos = 0; pos < text.size();) {
    const void* hit = std::memchr(text.data() + pos, '[', text.size() - pos);
    if (!hit) break;
    const std::size_t bracket = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    std::size_t begin = bracket;
    while (begin > 0 && text[begin - 1] != '\r' && text[begin - 1] != '\n' && IsBlank(text[begin - 1])) --begin;
    if (begin == 0 || text[begin - 1] == '\r' || text[begin - 1] == '\n') {
      // Named now, while the line is at hand: a lookup later reads no header
      // but the one it finds.
      doc.headers_.push_back(begin);
      doc.name_hashes_.push_back(doc.NameHash(doc.HeaderName(doc.headers_.size() - 1)));
    }
    pos = bracket + 1;
  }
  return doc;
}

std::vector<std::string_view> ProfileDocument::Pieces() const {
  const std::string_view text = Text();
  std::size_t count = 2;
  for (const auto& [nth, e] : edits_) count += 2 * (e.replaced.size() + e.added.size()) + 3;
  std::vector<std::string_view> out;
  out.reserve(count);
  // A last line without a line end gets one before anything written after it.
  bool open_end = !text.empty() && text.back() != '\r' && text.back() != '\n';
  auto close_end = [&] {
    if (open_end) out.push_back(kBreak);
    open_end = false;
  };
  std::size_t cursor = 0;
  auto edits = edits_.begin();
  for (; edits != edits_.end() && edits->first < FileSections(); ++edits) {
    const SectionEdits& e = edits->second;
    for (const Replaced& r : e.replaced) {
      out.push_back(text.substr(cursor, r.begin - cursor));
      out.push_back(r.text);
      cursor = r.begin + r.size;
    }
    if (e.added.empty()) continue;
    out.push_back(text.substr(cursor, e.insert_at - cursor));
    cursor = e.insert_at;
    if (cursor == text.size()) close_end();
    for (const std::string& line : e.added) {
      out.push_back(line);
      out.push_back(kBreak);
    }
  }
  out.push_back(text.substr(cursor));
  for (; edits != edits_.end(); ++edits) {
    close_end();
    out.push_back(edits->second.header);
    out.push_back(kBreak);
    for (const std::string& line : edits->second.added) {
      out.push_back(line);
      out.push_back(kBreak);
    }
  }
  if (!utf16_) return out;
  std::string joined;
  for (std::string_view piece : out) joined += piece;
  // Every line came from valid UTF-16 or from checked GBK, so this cannot fail.
  utf16_bytes_ = std::string(kUtf16Mark) + gbk::Utf8ToUtf16Le(joined).value_or("");
  return {utf16_bytes_};
}

std::string ProfileDocument::Serialize() const {
  const std::vector<std::string_view> pieces = Pieces();
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string out;
  out.reserve(size);
  for (std::string_view piece : pieces) out += piece;
  return out;
}

std::size_t ProfileDocument::SectionEnd(std::size_t nth) const {
  return nth + 1 < headers_.size() ? headers_[nth + 1] : Text().size();
}

std::size_t ProfileDocument::SectionBody(std::size_t nth) const {
  const std::size_t header_end = LineEnd(Text(), headers_[nth]);
  return header_end + BreakSize(Text(), header_end);
}

std::string_view ProfileDocument::HeaderName(std::size_t nth) const {
  if (nth >= FileSections()) return SectionName(Trim(edits_.at(nth).header), utf16_);
  const std::string_view text = Text();
  const std::size_t begin = headers_[nth];
  return SectionName(Trim(text.substr(begin, LineEnd(text, begin) - begin)), utf16_);
}

bool ProfileDocument::NamesEqual(std::string_view a, std::string_view b) const {
  if (!utf16_) return gbk::EqualsIgnoreCase(a, b);
  // No byte of a UTF-8 sequence is ASCII, so folding ASCII bytes is enough.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(static_cast<unsigned char>(x)) == FoldAscii(static_cast<unsigned char>(y));
         });
}

// A hash of the name as NamesEqual compares it (ASCII letters folded, the
// bytes of a two-byte GBK character as they are), taken eight folded bytes
// at a time: names are hashed for every header of a file and every lookup.
std::uint64_t ProfileDocument::NameHash(std::string_view name) const {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  auto mix = [](std::uint64_t hash, std::uint64_t word) { return std::rotl((hash ^ word) * kMultiplier, 29); };
  std::uint64_t hash = name.size() * kMultiplier;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Words of ASCII bytes only: no byte there belongs to a two-byte character.
    for (; name.size() - i >= 8; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, name.data() + i, sizeof word);
      if ((word & kHighs) != 0) break;
      // High bit set in each byte from 'a' to 'z'; each bit 5 there is cleared.
      const std::uint64_t lower = ((word + kOnes * (0x80 - 'a')) ^ (word + kOnes * (0x80 - 'z' - 1))) & kHighs;
      hash = mix(hash, word ^ (lower >> 2));
    }
  }
  std::uint64_t word = 0;
  unsigned filled = 0;
  auto put = [&](unsigned char c) {
    word |= std::uint64_t{c} << (8 * filled);
    if (++filled == 8) {
      hash = mix(hash, word);
      word = 0;
      filled = 0;
    }
  };
  while (i < name.size()) {
    const auto c = static_cast<unsigned char>(name[i++]);
    if (!utf16_ && gbk::IsLeadByte(c) && i < name.size()) {
      put(c);
      put(static_cast<unsigned char>(name[i++]));
    } else {
      put(FoldAscii(c));
    }
  }
  if (filled != 0) hash = mix(hash, word);
  return hash ^ (hash >> 32);
}

void ProfileDocument::IndexSection(std::size_t nth) const {
  const std::uint64_t hash = name_hashes_[nth];
  const std::size_t mask = section_index_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::size_t other = section_index_[slot];
    if (other == 0) {
      section_index_[slot] = static_cast<std::uint32_t>(nth + 1);
      return;
    }
    // The first one of a name stays.
    if (name_hashes_[other - 1] == hash && NamesEqual(HeaderName(other - 1), HeaderName(nth))) return;
  }
}

std::optional<std::size_t> ProfileDocument::FindSection(std::string_view name) const {
  const std::size_t sections = FileSections() + added_sections_;
  if (indexed_sections_ < sections) {
    // At most half full, so that probes stay short.
    if (sections * 2 > section_index_.size()) {
      std::size_t size = 16;
      while (size < sections * 2) size *= 2;
      section_index_.assign(size, 0);
      indexed_sections_ = 0;
    }
    for (; indexed_sections_ < sections; ++indexed_sections_) IndexSection(indexed_sections_);
  }
  if (section_index_.empty()) return std::nullopt;
  // Reads and writes come in runs over one section. A section found stays
  // the first of its name: one is added only when none of its name exists.
  if (last_found_ != kNone && name == last_found_name_) return last_found_;
  const std::string_view trimmed = Trim(name);
  const std::uint64_t hash = NameHash(trimmed);
  const std::size_t mask = section_index_.size() - 1;
  for (std::size_t slot = hash & mask; section_index_[slot] != 0; slot = (slot + 1) & mask) {
    const std::size_t nth = section_index_[slot] - 1;
    if (name_hashes_[nth] == hash && NamesEqual(HeaderName(nth), trimmed)) {
      last_found_name_.assign(name);
      last_found_ = nth;
      return nth;
    }
  }
  return std::nullopt;
}

std::size_t ProfileDocument::AddSection(std::string_view name) {
  const std::size_t nth = FileSections() + added_sections_++;
  edits_[nth].header = Joined({"[", name, "]"});
  name_hashes_.push_back(NameHash(HeaderName(nth)));
  return nth;
}

void ProfileDocument::Scan(std::size_t nth, std::span<Wanted> wanted, std::size_t* insert_at) const {
  std::size_t missing = wanted.size();
  // Most lines are ruled out by their first byte: one that no wanted name
  // begins with (letter case folded), and no blank.
  ByteSet first_bytes;
  for (const Wanted& w : wanted) {
    // An empty name is that of a line that begins with its "=".
    const auto c = static_cast<unsigned char>(w.name.empty() ? '=' : w.name.front());
    first_bytes.Add(c);
    first_bytes.Add(FoldAscii(c));
    if (c >= 'A' && c <= 'Z') first_bytes.Add(static_cast<unsigned char>(c - 'A' + 'a'));
  }
  const ByteSet may_begin = first_bytes.With(kBlanks);

  if (nth < FileSections()) {
    const std::string_view text = Text();
    const std::size_t end = SectionEnd(nth);
    const std::size_t body = SectionBody(nth);
    // A line may hold a wanted key when its first byte that is no blank may
    // begin one.
    auto consider = [&](std::size_t begin) {
      if (!may_begin.Has(static_cast<unsigned char>(text[begin]))) [[likely]] return true;
      const std::size_t first = KeyStart(text, begin, end);
      if (first == kNone || !first_bytes.Has(static_cast<unsigned char>(text[first]))) return true;
      const std::size_t line_end = LineEnd(text, first);
      const std::string_view name = KeyName(text.substr(first, line_end - first));
      // Names of another length never match, so most lines need no hash.
      std::optional<std::uint64_t> hash;
      for (Wanted& w : wanted) {
        if (w.where != Wanted::Where::kNowhere || w.name.size() != name.size()) continue;
        if (!hash) hash = NameHash(name);
        if (w.hash != *hash || !NamesEqual(w.name, name)) continue;
        w.where = Wanted::Where::kText;
        w.begin = begin;
        w.size = line_end - begin;
        --missing;
      }
      return missing > 0;
    };
    if (missing > 0) ForEachLineStart(text, body, end, consider);
    if (insert_at) {
      // After the last line that is not blank, or after the header.
      std::size_t last = end;
      while (last > body && IsBlank(text[last - 1])) --last;
      if (last == body) {
        *insert_at = body;
      } else {
        const std::size_t line_end = LineEnd(text, last - 1);
        *insert_at = line_end + BreakSize(text, line_end);
      }
    }
  }
  if (missing > 0) ScanAdded(nth, wanted);
}

void ProfileDocument::ScanAdded(std::size_t nth, std::span<Wanted> wanted) const {
  const auto edits = edits_.find(nth);
  if (edits == edits_.end()) return;
  const std::vector<std::string>& added = edits->second.added;
  for (Wanted& w : wanted) {
    if (w.where != Wanted::Where::kNowhere) continue;
    for (std::size_t i = 0; i < added.size(); ++i) {
      const std::string_view t = Trim(added[i]);
      if (!IsKeyLine(t)) continue;
      const std::string_view name = KeyName(t);
      if (name.size() != w.name.size() || !NamesEqual(w.name, name)) continue;
      w.where = Wanted::Where::kAdded;
      w.begin = i;
      break;
    }
  }
}

const std::vector<ProfileDocument::KeyLine>* ProfileDocument::KeyLines(std::size_t nth) const {
  if (nth >= FileSections()) return nullptr;
  const std::size_t header = headers_[nth], end = SectionEnd(nth);
  if (end - header > kMaxKeyLinesSection) return nullptr;
  auto [found, added] = key_lines_.try_emplace(nth);
  std::vector<KeyLine>& lines = found->second;
  if (added) {
    const std::string_view text = Text();
    lines.reserve((end - header) / 16 + 4);  // lines of a few words each
    ForEachLineStart(text, SectionBody(nth), end, [&](std::size_t begin) {
      const std::size_t first = KeyStart(text, begin, end);
      if (first == kNone) return true;
      const std::size_t line_end = LineEnd(text, first);
      const std::string_view line = text.substr(begin, line_end - begin);
      const std::string_view name = KeyName(line.substr(first - begin));
      lines.push_back({static_cast<std::uint16_t>(begin - header), static_cast<std::uint16_t>(line.size()),
                       static_cast<std::uint16_t>(name.data() - line.data()), static_cast<std::uint16_t>(name.size())});
      return true;
    });
  }
  return &lines;
}

void ProfileDocument::FindKey(std::size_t nth, Wanted& wanted) const {
  const std::vector<KeyLine>* lines = KeyLines(nth);
  if (!lines) {
    Scan(nth, std::span<Wanted>(&wanted, 1), nullptr);
    return;
  }
  const std::string_view text = Text();
  const std::size_t header = headers_[nth];
  for (const KeyLine& line : *lines) {
    if (line.name_size != wanted.name.size()) continue;
    const std::size_t begin = header + line.begin;
    if (!NamesEqual(wanted.name, text.substr(begin + line.name_begin, line.name_size))) continue;
    wanted.where = Wanted::Where::kText;
    wanted.begin = begin;
    wanted.size = line.size;
    return;
  }
  ScanAdded(nth, std::span<Wanted>(&wanted, 1));
}

std::vector<ProfileDocument::Write> ProfileDocument::InFileEncoding(std::span<const Write> writes,
                                                                    std::vector<std::string>& storage) const {
  std::vector<Write> converted;
  storage.reserve(writes.size() * 3);  // the views below must not move
  for (const Write& w : writes) {
    auto s = gbk::ToUtf8(w.section), k = gbk::ToUtf8(w.key), v = gbk::ToUtf8(w.value);
    if (!s || !k || !v) continue;
    storage.push_back(std::move(*s));
    storage.push_back(std::move(*k));
    storage.push_back(std::move(*v));
    converted.push_back({storage[storage.size() - 3], storage[storage.size() - 2], storage.back()});
  }
  return converted;
}

bool ProfileDocument::Apply(std::span<const Write> writes) {
  std::vector<std::string> storage;
  std::vector<Write> converted;
  if (utf16_) {
    converted = InFileEncoding(writes, storage);
    writes = converted;
  }
  // Sections the writes add are added in the order the writes name them;
  // then each section takes its writes, in their order, in one pass.
  std::vector<std::pair<std::size_t, const Write*>> by_section;
  by_section.reserve(writes.size());
  for (const Write& w : writes) {
    const std::optional<std::size_t> nth = FindSection(w.section);
    by_section.emplace_back(nth ? *nth : AddSection(w.section), &w);
  }
  // Within a section the writes keep their order: their addresses rise with it.
  std::sort(by_section.begin(), by_section.end());
  bool changed = false;
  std::vector<const Write*> batch;
  for (std::size_t i = 0; i < by_section.size();) {
    batch.clear();
    std::size_t j = i;
    for (; j < by_section.size() && by_section[j].first == by_section[i].first; ++j) {
      batch.push_back(by_section[j].second);
    }
    changed |= ApplyToSection(by_section[i].first, batch);
    i = j;
  }
  return changed;
}

bool ProfileDocument::ApplyToSection(std::size_t nth, std::span<const Write* const> writes) {
  std::vector<Wanted> wanted;
  wanted.reserve(writes.size());
  std::vector<std::size_t> wanted_of(writes.size());
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const std::string_view name = Trim(writes[i]->key);
    const std::uint64_t hash = NameHash(name);
    std::size_t w = 0;
    while (w < wanted.size() && (wanted[w].hash != hash || !NamesEqual(wanted[w].name, name))) ++w;
    if (w == wanted.size()) wanted.push_back({name, hash});
    wanted_of[i] = w;
  }
  SectionEdits& edits = edits_[nth];
  const bool placed = nth >= FileSections() || edits.insert_at != kNone;
  Scan(nth, wanted, placed ? nullptr : &edits.insert_at);
  if (edits.replaced.empty()) edits.replaced.reserve(writes.size());  // later calls grow it as usual

  bool changed = false;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const Write& write = *writes[i];
    Wanted& found = wanted[wanted_of[i]];
    switch (found.where) {
      case Wanted::Where::kNowhere:
        edits.added.push_back(Joined({write.key, "=", write.value}));
        found.where = Wanted::Where::kAdded;
        found.begin = edits.added.size() - 1;
        changed = true;
        break;
      case Wanted::Where::kAdded:
        if (auto line = Rewritten(edits.added[found.begin], write.value)) {
          edits.added[found.begin] = std::move(*line);
          changed = true;
        }
        break;
      case Wanted::Where::kText: {
        auto r = std::lower_bound(edits.replaced.begin(), edits.replaced.end(), found.begin,
                                  [](const Replaced& x, std::size_t begin) { return x.begin < begin; });
        const bool again = r != edits.replaced.end() && r->begin == found.begin;
        const std::string_view current = again ? std::string_view(r->text) : Text().substr(found.begin, found.size);
        if (auto line = Rewritten(current, write.value)) {
          if (again) {
            r->text = std::move(*line);
          } else {
            edits.replaced.insert(r, Replaced{found.begin, found.size, std::move(*line)});
          }
          changed = true;
        }
        break;
      }
    }
  }
  return changed;
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const Write write{section, key, value};
  return Apply(std::span<const Write>(&write, 1));
}

std::string ProfileDocument::Get(std::string_view section, std::string_view key, std::string_view default_value,
                                 std::size_t buffer_length) const {
  const std::size_t max_bytes = buffer_length ? buffer_length - 1 : 0;
  // The platform drops trailing spaces of the default.
  while (!default_value.empty() && default_value.back() == ' ') default_value.remove_suffix(1);
  std::string section_arg, key_arg, converted;
  if (utf16_) {
    auto s = gbk::ToUtf8(section), k = gbk::ToUtf8(key);
    if (!s || !k) return std::string(gbk::CutToBytes(default_value, max_bytes));
    section_arg = std::move(*s);
    key_arg = std::move(*k);
    section = section_arg;
    key = key_arg;
  }
  std::string_view value = default_value;
  if (auto nth = FindSection(section)) {
    Wanted wanted{Trim(key), NameHash(Trim(key))};
    FindKey(*nth, wanted);
    std::string_view line;
    const auto edits = edits_.find(*nth);
    if (wanted.where == Wanted::Where::kAdded) {
      line = edits->second.added[wanted.begin];
    } else if (wanted.where == Wanted::Where::kText) {
      line = Text().substr(wanted.begin, wanted.size);
      if (edits != edits_.end()) {
        const auto& replaced = edits->second.replaced;
        auto r = std::lower_bound(replaced.begin(), replaced.end(), wanted.begin,
                                  [](const Replaced& x, std::size_t begin) { return x.begin < begin; });
        if (r != replaced.end() && r->begin == wanted.begin) line = r->text;
      }
    }
    if (const std::size_t eq = line.find('='); wanted.where != Wanted::Where::kNowhere && eq != kNone) {
      value = Unquote(Trim(line.substr(eq + 1)));
      if (utf16_) {
        if (auto in_gbk = gbk::FromUtf8Lossy(value)) {
          converted = std::move(*in_gbk);
          value = converted;
        } else {
          value = default_value;
        }
      }
    }
  }
  // The caller of the platform's read sees its buffer as a C string.
  value = value.substr(0, value.find('\0'));
  return std::string(gbk::CutToBytes(value, max_bytes));
}

std::optional<std::string> ProfileDocument::CheckWrite(std::string_view section, std::string_view key,
                                                       std::string_view value) {
  const Bytes in_section = Inspect(section, ']');
  if (in_section.breaks) return "section name contains a line break, NUL or ']'";
  if (Trim(section).empty()) return "section name is empty";
  if (!in_section.well_formed) return "section name is not GBK text";
  const Bytes in_key = Inspect(key, '=');
  if (in_key.breaks) return "key name contains a line break, NUL or '='";
  const std::string_view k = Trim(key);
  if (k.empty() || k.front() == ';' || k.front() == '[') return "key name is empty or begins with ';' or '['";
  if (!in_key.well_formed) return "key name is not GBK text";
  if (Inspect(value, '\0').breaks) return "value contains a line break or NUL";
  return std::nullopt;
}

std::vector<ProfileDocument::Entry> ProfileDocument::Entries() const {
  // Line numbers count the lines as written; tools list files as read.
  if (!edits_.empty()) {
    auto written = Parse(Serialize());
    return written ? written->Entries() : std::vector<Entry>();
  }
  auto gbk_text = [&](std::string_view text) {
    return utf16_ ? gbk::FromUtf8Lossy(text).value_or(std::string()) : std::string(text);
  };
  std::vector<Entry> entries;
  const std::string_view text = Text();
  std::optional<std::size_t> section;
  bool section_seen = false;
  std::string section_name;
  std::unordered_multimap<std::uint64_t, std::string_view> keys_met;  // in the section, when it is read
  std::size_t line = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t line_end = LineEnd(text, pos);
    const std::string_view t = Trim(text.substr(pos, line_end - pos));
    pos = line_end + BreakSize(text, line_end);
    ++line;
    Entry entry;
    entry.line = line;
    if (IsSectionLine(t)) {
      section = section ? *section + 1 : 0;
      std::string_view name = SectionName(t, utf16_);
      section_seen = FindSection(name) == section;
      section_name = gbk_text(name);
      keys_met.clear();
      entry.is_section = true;
      entry.section = section_name;
      entry.seen = section_seen;
    } else if (IsKeyLine(t)) {
      std::size_t eq = t.find('=');
      std::string_view name = Trim(t.substr(0, eq));
      if (section) entry.section = section_name;
      entry.key = gbk_text(name);
      if (eq != std::string_view::npos) entry.value = gbk_text(Unquote(Trim(t.substr(eq + 1))));
      if (section && section_seen) {
        const std::uint64_t hash = NameHash(name);
        auto [from, to] = keys_met.equal_range(hash);
        entry.seen = std::none_of(from, to, [&](const auto& met) { return NamesEqual(met.second, name); });
        if (entry.seen) keys_met.emplace(hash, name);
      }
    } else {
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace nuv
