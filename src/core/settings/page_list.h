#pragma once
// The page list: which settings pages a strategy holds, as page digits.

#include <string>
#include <string_view>
#include <vector>

namespace nuv {

class ProfileSession;

inline constexpr std::string_view kPageListSection = "STRATEGY CONFIGRATIONS";
inline constexpr std::string_view kPageListKey = "SERIAL NMBER";
inline constexpr std::string_view kPageListDefault = "$";
// The list is kept in ten characters, terminator included.
inline constexpr std::size_t kPageListMaxChars = 9;

// Pages 1..8 in list order: the first character that is no page digit ends
// the list, only the first nine characters count, and a repeated digit is
// taken once (a page is one tab and is saved once).
std::vector<int> ParsePageList(std::string_view text);

// The stored page list text of the source file ("$" when absent).
std::string ReadPageList(ProfileSession& session);

}  // namespace nuv
