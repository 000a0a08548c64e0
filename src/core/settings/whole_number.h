#pragma once
// The check a whole-number text field makes when its text is taken back into
// its field (the size field of the system page, the prompt time of the mail
// page): the view shows its prompt when this gives nullopt.

#include <optional>
#include <string_view>

namespace nuv {

// Blanks, an optional sign, at least one digit, blanks; nothing else, and
// within the integer range.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace nuv
