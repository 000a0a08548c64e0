#pragma once
// Whole-text conversions between the encodings of settings files: GBK (the
// code page 936 of the suite's machines), UTF-8 and UTF-16LE. On Windows they
// are the system's own code page functions, which the platform's profile
// functions use too; elsewhere iconv.

#include <optional>
#include <string>
#include <string_view>

namespace nuv {

enum class TextEncoding { kGbk, kUtf8, kUtf16Le };

// nullopt when `text` is malformed in `from` or holds a character that `to` lacks.
std::optional<std::string> ConvertText(std::string_view text, TextEncoding from, TextEncoding to);

}  // namespace nuv
