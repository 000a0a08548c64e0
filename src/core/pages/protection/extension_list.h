#pragma once
// The four lists of file extensions, section "fileextended" ("fileextend0" to
// "fileextend3"), edited by one small dialog in four variants. A list is
// stored as its items run together with a closing "#": ".COM.DOC#".

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/resources/ext_list_dlg.h"
#include "core/settings/profile_session.h"

namespace nuv {

inline constexpr std::string_view kExtListSection = "fileextended";

// Every "." and "#" is a delimiter; an item runs from one delimiter up to the
// next, keeping its leading one. Text before the first delimiter and after
// the last belongs to no item.
std::vector<std::string> ParseExtList(std::string_view stored);
// The items run together, then "#"; an empty list is "#".
std::string FormatExtList(const std::vector<std::string>& items);

// The silent transfer's copy of one list: the stored text as it stands
// (cut to the list buffer), an absent key as the empty text.
void CopyExtList(ProfileSession& files, std::string_view key);

// Which dots Add removes from a typed extension.
enum class DotRule { kEveryDot, kFirstDot };

// The variants' default lists, as stored: GBK, all ASCII.
inline constexpr std::array<std::string_view, 10> kDefaultExtListAGbk = {
    ".COM", ".DOC", ".DOT", ".XLS", ".XLT", ".BIN", ".OVL", ".PIF", ".DLL", ".NWS"};
inline constexpr std::array<std::string_view, 14> kDefaultExtListBGbk = {
    ".DOT", ".XLS", ".XLT", ".BIN", ".OVL", ".OCX", ".PIF", ".SCR", ".DLL", ".HTM", ".HTML", ".ASP", ".HTA", ".HIT"};

// One dialog variant: its key and list rules, and its window with the
// controls that differ from one variant's window to the next.
struct ExtListVariant {
  std::string_view key;
  const res::DialogTemplate& window;
  const res::Control& ok_button;
  const res::Control& cancel_button;
  const res::Control& label;
  std::span<const std::string_view> default_list;
  DotRule dots;
};

// Variant 0: scan page; 1: real-time page "<<"; 2: shared folders, listed
// extensions forbidden; 3: shared folders, only listed extensions allowed.
inline constexpr int kExtListVariantCount = 4;
inline constexpr std::array<ExtListVariant, kExtListVariantCount> kExtListVariants = {{
    {"fileextend0", res::ext_list_dlg::kScanTemplate, res::ext_list_dlg::kScanOk, res::ext_list_dlg::kScanCancel,
     res::ext_list_dlg::kScanLabel, kDefaultExtListAGbk, DotRule::kEveryDot},
    {"fileextend1", res::ext_list_dlg::kRealtimeTemplate, res::ext_list_dlg::kScanOk, res::ext_list_dlg::kScanCancel,
     res::ext_list_dlg::kScanLabel, kDefaultExtListBGbk, DotRule::kFirstDot},
    {"fileextend2", res::ext_list_dlg::kForbidTemplate, res::ext_list_dlg::kShareOk, res::ext_list_dlg::kShareCancel,
     res::ext_list_dlg::kForbidLabel, kDefaultExtListAGbk, DotRule::kFirstDot},
    {"fileextend3", res::ext_list_dlg::kOnlyTemplate, res::ext_list_dlg::kShareOk, res::ext_list_dlg::kShareCancel,
     res::ext_list_dlg::kOnlyLabel, kDefaultExtListAGbk, DotRule::kFirstDot},
}};

// The variant's row; throws std::out_of_range outside 0..3.
const ExtListVariant& GetExtListVariant(int variant);

// The list one dialog edits. Items are GBK.
class ExtensionList {
 public:
  // kTooLong: the stored list would be longer than a read gives back.
  enum class AddResult { kAdded, kRefused, kTooLong };

  // Throws std::out_of_range for a variant outside 0..3.
  explicit ExtensionList(int variant);

  const ExtListVariant& variant() const { return *variant_; }
  const std::vector<std::string>& items() const { return items_; }

  // Replaces the items with the list stored in the source file.
  void Load(ProfileSession& files);
  // Writes the items to the target file, changed or not.
  void Save(ProfileSession& files) const;

  // Appends the typed extension, cleaned. Refused (the view shows the
  // warning) when an item already begins with it, or when the cleaned text
  // would not load back as one item; too long when the stored list would
  // outgrow the list buffer.
  AddResult Add(std::string_view typed);
  // Removes the item at the lowest selected position; nothing for -1 or a
  // position outside the list. Returns whether an item was removed.
  bool Delete(int first_selected);
  void RestoreDefault();

 private:
  const ExtListVariant* variant_;
  std::vector<std::string> items_;
};

}  // namespace nuv
