/*
 * Turns control values into profile text and back, parsing numbers as the C run-time does but
 * saturating, with radio groups stored one-based.
 */
#include "core/settings/value_codec.h"

#include <climits>

namespace nuv {

int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  // isspace in the C locale: the blanks atoi skips.
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at INT_MAX + 1 keeps the sum from overflowing and still lets "-2147483648" reach
    // INT_MIN once negated.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int DecodeNumber(Encoding encoding, std::string_view stored, int empty_value) {
  if (stored.empty()) return empty_value;
  int n = LeadingNumber(stored);
  // INT_MIN is kept because subtracting one would overflow; "3" decodes to index 2.
  if (encoding == Encoding::kRadio1) return n == INT_MIN ? INT_MIN : n - 1;
  return n;
}

std::string EncodeNumber(Encoding encoding, int value) {
  long long stored = value;
  // Widened first, so INT_MAX + 1 prints without overflow.
  if (encoding == Encoding::kRadio1) stored += 1;
  return std::to_string(stored);
}

}  // namespace nuv
