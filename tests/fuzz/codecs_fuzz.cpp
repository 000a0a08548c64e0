// The value codecs against plain reference implementations: the leading
// number (strtoll, clamped), the whole-number field check, the page list, and
// the round trip of every number encoding.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/page_list.h"
#include "core/settings/value_codec.h"
#include "core/settings/whole_number.h"
#include "fuzz_check.h"

namespace {

// strtoll skips leading whitespace, takes one sign and the digits after it, and gives 0 when there
// are none. On overflow it saturates at the long long limits, which the clamp then brings into int
// range, e.g. "99999999999" gives INT_MAX.
int ReferenceLeadingNumber(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);  // stops at a NUL too
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Only spaces and tabs are trimmed, at most one sign is taken, and at least one digit with nothing
// else must remain. Leading zeros are dropped but the last digit is kept, so "000" becomes "0".
// More than 10 digits can never fit an int, and rejecting them keeps stoll from overflowing. For
// example, "-2147483648" has 10 digits and passes the range check as INT_MIN.
std::optional<int> ReferenceWholeNumber(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.erase(0, 1);
  while (!text.empty() && blank(text.back())) text.pop_back();
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.erase(0, 1);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
  if (text.size() > 10) return std::nullopt;
  long long value = std::stoll(text);
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Only the first nine bytes count, and of those only the leading run of the digits 1 to 8. Each
// digit is kept at its first occurrence, so "3132x5" gives {3, 1, 2}.
std::vector<int> ReferencePageList(const std::string& text) {
  const std::string head = text.substr(0, 9);
  const std::string digits = head.substr(0, head.find_first_not_of("12345678"));
  std::vector<int> pages;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (digits.find(digits[i]) == i) pages.push_back(digits[i] - '0');
  }
  return pages;
}

}  // namespace

// The whole input, NULs included, goes to the three parsers, which must agree with the references
// above. The same bytes then seed one int for the encoding round trips.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CHECK(nuv::LeadingNumber(text) == ReferenceLeadingNumber(text));
  CHECK(nuv::ParseWholeNumber(text) == ReferenceWholeNumber(text));
  CHECK(nuv::ParsePageList(text) == ReferencePageList(text));

  FuzzedDataProvider in(data, size);
  const int value = in.ConsumeIntegral<int>();
  // Each of the four encodings must decode its own output back to the value, and apart from the
  // one skipped case that output must pass the whole-number check.
  for (nuv::Encoding encoding : {nuv::Encoding::kCheck, nuv::Encoding::kIndex, nuv::Encoding::kNumber,
                                 nuv::Encoding::kRadio1}) {
    if (encoding == nuv::Encoding::kRadio1 && value == INT_MAX) continue;  // stored as 2^31, beyond a read
    const std::string stored = nuv::EncodeNumber(encoding, value);
    CHECK(nuv::DecodeNumber(encoding, stored, 12345) == value);
    CHECK(nuv::ParseWholeNumber(stored).has_value() == (encoding != nuv::Encoding::kRadio1 || value != INT_MAX));
  }
  return 0;
}
