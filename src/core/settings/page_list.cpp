/*
 * Turns the stored page list text into distinct page numbers from 1 to 8, and reads that text
 * through a profile session under the page list's fixed section and key.
 */
#include "core/settings/page_list.h"

#include <algorithm>

#include "core/settings/profile_session.h"

namespace nuv {

std::vector<int> ParsePageList(std::string_view text) {
  std::vector<int> pages;
  for (char c : text.substr(0, std::min(text.size(), kPageListMaxChars))) {
    if (c < '1' || c > '8') break;
    int page = c - '0';
    // A linear search is enough here, as the list never holds more than eight pages; for example,
    // "1213" gives 1, 2.
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
  }
  return pages;
}

std::string ReadPageList(ProfileSession& session) {
  return session.Read(kPageListSection, kPageListKey, kPageListDefault);
}

}  // namespace nuv
