/*
 * Handles GBK bytes one character at a time: a lead byte and the byte after it form one two-byte
 * character. Cutting, searching, trimming and case folding all walk forward from the start,
 * because a byte's role is known only from the bytes before it. Only ASCII letters are folded. The
 * conversion helpers pass text through ConvertText between GBK, UTF-8 and UTF-16LE.
 */
#include "core/settings/gbk.h"

#include "core/platform/code_page.h"

namespace nuv::gbk {
namespace {

// Lead/trail walk: the width in bytes of the character at `i`.
std::size_t CharWidth(std::string_view text, std::size_t i) {
  // A lead byte in the last position has no trail byte, so it counts as one byte and no walk reads
  // past the end.
  return IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Bytes of 0x80 and up are left as they are, so GBK characters never change case.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string_view CutToBytes(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t w = CharWidth(text, i);
    // A two-byte character that would cross the limit is dropped whole. With "ab" plus one
    // two-byte character and max_bytes 3, i goes 0, 1, 2, then 2+2>3 stops it, and 2 bytes are
    // returned.
    if (i + w > max_bytes) break;
    i += w;
  }
  return text.substr(0, i);
}

std::size_t FindAscii(std::string_view text, char ch) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ch) return i;
    // A lead byte takes the next byte with it, whatever that byte is.
    if (IsLeadByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return std::string_view::npos;
}

std::string TrimTrailing(std::string_view text, char ch) {
  // Walk forward so that trail bytes are known; remember where the final run of `ch` began.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t w = CharWidth(text, i);
    // keep ends after the last character that is not a single-byte ch. For "ab  " with ' ', keep
    // is 2, and a two-byte character ending in ch's value stays.
    if (!(w == 1 && text[i] == ch)) keep = i + w;
    i += w;
  }
  return std::string(text.substr(0, keep));
}

std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t w = CharWidth(out, i);
    if (w == 1) out[i] = FoldAscii(out[i]);
    i += w;
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes are equal, so a prefix match covers the whole of both texts.
  if (a.size() != b.size()) return false;
  // Names are mostly written as they are stored.
  return a == b || StartsWithIgnoreCase(a, b);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size();) {
    // Widths come from prefix; since prefix is no longer than text, i + 1 stays inside text for a
    // two-byte character.
    std::size_t w = CharWidth(prefix, i);
    if (w == 2) {
      // Two-byte characters must match byte for byte; only ASCII letters compare without case.
      if (text[i] != prefix[i] || text[i + 1] != prefix[i + 1]) return false;
    } else if (FoldAscii(text[i]) != FoldAscii(prefix[i])) {
      return false;
    }
    i += w;
  }
  return true;
}

std::optional<std::string> ToUtf8(std::string_view gbk) {
  return ConvertText(gbk, TextEncoding::kGbk, TextEncoding::kUtf8);
}
std::optional<std::string> FromUtf8(std::string_view utf8) {
  return ConvertText(utf8, TextEncoding::kUtf8, TextEncoding::kGbk);
}
std::optional<std::string> FromUtf8Lossy(std::string_view utf8) {
  // The whole text converts directly when it can; otherwise it is retried one UTF-8 character at a
  // time.
  if (auto whole = FromUtf8(utf8)) return whole;
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length is read from the lead byte: 0x41 gives 1, 0xC3 gives 2, 0xE4 gives 3, 0xF0 gives
    // 4.
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A character cut short at the end refuses the whole text.
    if (i + len > utf8.size()) return std::nullopt;
    const std::string_view piece = utf8.substr(i, len);
    if (auto one = FromUtf8(piece)) {
      out += *one;
    } else if (!Utf8ToUtf16Le(piece)) {
      return std::nullopt;
    } else {
      out.append(len == 4 ? 2 : 1, '?');  // a character beyond the BMP is two UTF-16 units
    }
    i += len;
  }
  return out;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view utf16le) {
  return ConvertText(utf16le, TextEncoding::kUtf16Le, TextEncoding::kUtf8);
}
std::optional<std::string> Utf8ToUtf16Le(std::string_view utf8) {
  return ConvertText(utf8, TextEncoding::kUtf8, TextEncoding::kUtf16Le);
}

}  // namespace nuv::gbk
