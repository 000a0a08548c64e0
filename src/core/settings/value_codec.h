#pragma once
// How control values are written as profile text and read back.

#include <optional>
#include <string>
#include <string_view>

namespace nuv {

// The C run-time's leading number: blanks, an optional sign, digits; 0 when no
// digit follows. Saturates at the integer range instead of overflowing.
int LeadingNumber(std::string_view text);

enum class Encoding {
  kCheck,    // check box: "%d"; empty reads as the row's empty value (normally 0)
  kRadio1,   // radio group stored 1-based: index + 1; empty reads as -1
  kIndex,    // radio or list index stored as is; empty value given per key
  kText,     // text, unchanged
  kNumber,   // whole number in a text field: "%d"; empty reads as 0
};

// Reads a stored text; `empty_value` is what an empty text gives (ignored by kText).
int DecodeNumber(Encoding encoding, std::string_view stored, int empty_value);
// Formats a field for writing.
std::string EncodeNumber(Encoding encoding, int value);

}  // namespace nuv
