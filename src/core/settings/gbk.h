#pragma once
// Byte-level helpers for the GBK code page (Windows code page 936) that every
// settings value is kept in.

#include <optional>
#include <string>
#include <string_view>

namespace nuv::gbk {

// True for a byte that starts a two-byte character.
constexpr bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The longest prefix of `text` of at most `max_bytes` bytes that does not end
// inside a two-byte character.
std::string_view CutToBytes(std::string_view text, std::size_t max_bytes);

// Position of the first `ch` (an ASCII byte) that is a character of its own,
// never the second byte of a two-byte character; npos when there is none.
std::size_t FindAscii(std::string_view text, char ch);

// Removes every trailing `ch` (an ASCII byte), never taking the second byte of
// a two-byte character for it.
std::string TrimTrailing(std::string_view text, char ch);

// ASCII letter case folding that leaves both bytes of a two-byte character alone.
std::string FoldCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Conversions; nullopt when the text cannot be expressed in the other encoding.
std::optional<std::string> ToUtf8(std::string_view gbk);
std::optional<std::string> FromUtf8(std::string_view utf8);
// As the platform converts to its code page: a character GBK lacks becomes one
// "?" per UTF-16 unit. Only malformed UTF-8 gives nullopt.
std::optional<std::string> FromUtf8Lossy(std::string_view utf8);
std::optional<std::string> Utf16LeToUtf8(std::string_view utf16le);
std::optional<std::string> Utf8ToUtf16Le(std::string_view utf8);

}  // namespace nuv::gbk
