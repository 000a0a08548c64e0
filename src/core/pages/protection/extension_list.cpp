#include "core/pages/protection/extension_list.h"

#include <stdexcept>

#include "core/settings/gbk.h"

namespace nuv {
namespace {

// "." and "#" are single bytes that no GBK trail byte can equal, so a byte
// search never splits a two-byte character.
bool IsDelimiter(char c) { return c == '.' || c == '#'; }

// Upper-cases a to z only, removes the variant's dots and puts one "." in front.
std::string CleanTypedExtension(std::string_view typed, DotRule dots) {
  std::string upper = gbk::FoldCase(typed);
  std::string cleaned = ".";
  bool removed_one = false;
  for (char c : upper) {
    if (c == '.' && (dots == DotRule::kEveryDot || !removed_one)) {
      removed_one = true;
      continue;
    }
    cleaned += c;
  }
  return cleaned;
}

// An item holding "#", or a "." after its leading one, would split into
// several items on the next load.
bool LoadsBackWhole(std::string_view item) {
  return item.substr(1).find_first_of(".#") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> ParseExtList(std::string_view stored) {
  std::vector<std::string> items;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (!IsDelimiter(stored[i])) continue;
    if (start != std::string_view::npos) items.emplace_back(stored.substr(start, i - start));
    start = i;
  }
  return items;
}

std::string FormatExtList(const std::vector<std::string>& items) {
  std::string stored;
  for (const auto& item : items) stored += item;
  stored += '#';
  return stored;
}

void CopyExtList(ProfileSession& files, std::string_view key) {
  files.Write(kExtListSection, key, files.Read(kExtListSection, key, "", kExtListBuffer));
}

const ExtListVariant& GetExtListVariant(int variant) {
  if (variant < 0 || variant >= kExtListVariantCount) {
    throw std::out_of_range("extension list variant " + std::to_string(variant));
  }
  return kExtListVariants[static_cast<std::size_t>(variant)];
}

ExtensionList::ExtensionList(int variant) : variant_(&GetExtListVariant(variant)) {}

void ExtensionList::Load(ProfileSession& files) {
  items_ = ParseExtList(files.Read(kExtListSection, variant_->key, "", kExtListBuffer));
}

void ExtensionList::Save(ProfileSession& files) const {
  files.Write(kExtListSection, variant_->key, FormatExtList(items_));
}

ExtensionList::AddResult ExtensionList::Add(std::string_view typed) {
  std::string cleaned = CleanTypedExtension(typed, variant_->dots);
  if (!LoadsBackWhole(cleaned)) return AddResult::kRefused;
  for (const auto& item : items_) {
    if (gbk::StartsWithIgnoreCase(item, cleaned)) return AddResult::kRefused;
  }
  items_.push_back(std::move(cleaned));
  // The stored list must come back whole, its closing "#" and last item included.
  if (!ReadsBackWhole(FormatExtList(items_), kExtListBuffer)) {
    items_.pop_back();
    return AddResult::kTooLong;
  }
  return AddResult::kAdded;
}

bool ExtensionList::Delete(int first_selected) {
  if (first_selected < 0 || static_cast<std::size_t>(first_selected) >= items_.size()) return false;
  items_.erase(items_.begin() + first_selected);
  return true;
}

void ExtensionList::RestoreDefault() {
  items_.assign(variant_->default_list.begin(), variant_->default_list.end());
}

}  // namespace nuv
