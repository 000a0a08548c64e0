/*
 * Implements ConvertText on Windows by way of UTF-16. ToWide decodes the source into a wide string
 * and FromWide encodes that string into the target; each returns nullopt instead of substituting
 * characters. UTF-16LE is assembled and split byte by byte. GBK and UTF-8 go through the system's
 * conversion functions with strict flags, with a first call that measures and a second that fills.
 */
#include "core/platform/code_page.h"

#include "core/platform/windows_text.h"

namespace nuv {
namespace {

constexpr UINT kGbkCodePage = 936;

// To UTF-16 units; nullopt for bytes that are no character of the code page.
std::optional<std::wstring> ToWide(std::string_view text, TextEncoding from) {
  if (from == TextEncoding::kUtf16Le) {
    // An odd byte count cannot form whole UTF-16 units.
    if (text.size() % 2 != 0) return std::nullopt;
    std::wstring out(text.size() / 2, L'\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
      // The low byte comes first: the bytes 0x41 0x00 give the unit 0x0041.
      out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[2 * i]) |
                                    (static_cast<unsigned char>(text[2 * i + 1]) << 8));
    }
    // Only whole surrogate pairs: a lone half is no character.
    for (std::size_t i = 0; i < out.size(); ++i) {
      // A high half followed by a low half is skipped as one pair, so D83D DE00 passes, while D83D
      // alone or DE00 first fails.
      if (IS_HIGH_SURROGATE(out[i]) && i + 1 < out.size() && IS_LOW_SURROGATE(out[i + 1])) {
        ++i;
      } else if (IS_HIGH_SURROGATE(out[i]) || IS_LOW_SURROGATE(out[i])) {
        return std::nullopt;
      }
    }
    return out;
  }
  // An empty text is answered here because the system call fails on zero length, which would
  // otherwise read as malformed input.
  if (text.empty()) return std::wstring();
  const UINT code_page = from == TextEncoding::kGbk ? kGbkCodePage : CP_UTF8;
  // This call only measures the number of units; the second call fills them.
  const int n = ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::optional<std::string> FromWide(const std::wstring& text, TextEncoding to) {
  if (to == TextEncoding::kUtf16Le) {
    std::string out;
    out.reserve(text.size() * 2);
    for (wchar_t unit : text) {
      // Each unit is written low byte first, the reverse of ToWide.
      out += static_cast<char>(unit & 0xFF);
      out += static_cast<char>((unit >> 8) & 0xFF);
    }
    return out;
  }
  if (text.empty()) return std::string();
  if (to == TextEncoding::kUtf8) {
    // WC_ERR_INVALID_CHARS makes a lone surrogate fail instead of becoming a replacement
    // character.
    const int n = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), out.data(), n,
                          nullptr, nullptr);
    return out;
  }
  // No best fit: a character the code page lacks is a failure, not a look-alike.
  BOOL lacked = FALSE;
  // Only the measuring call reports a missing character through lacked; the filling call repeats
  // the same conversion without asking.
  const int n = ::WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, &lacked);
  if (n <= 0 || lacked) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

}  // namespace

std::optional<std::string> ConvertText(std::string_view text, TextEncoding from, TextEncoding to) {
  std::optional<std::wstring> wide = ToWide(text, from);
  if (!wide) return std::nullopt;
  return FromWide(*wide, to);
}

}  // namespace nuv
