#pragma once
// The titles of the program's message boxes (UTF-8).

#include <string_view>

namespace nuv::res {

// Refusals of input.
inline constexpr std::string_view kNoticeTitle = "提示";
// The product's own messages: failed saves, the sheet's notices.
inline constexpr std::string_view kProductTitle = "Orvane";

}  // namespace nuv::res
