/*
 * Turns the text of a whole-number field into an int: spaces and tabs are trimmed from both ends,
 * one leading sign is taken, and every remaining character must be a digit; anything else, or a
 * value outside int, gives nullopt.
 */
#include "core/settings/whole_number.h"

#include <climits>

namespace nuv {
namespace {

bool IsFieldBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsFieldBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsFieldBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The sum is kept in long long and stops once it passes INT_MAX + 1, the size of INT_MIN, so no
  // digit count can overflow it; "-2147483648" then passes the final range check while
  // "2147483648" fails it.
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // A number the field cannot hold is refused rather than cut.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace nuv
