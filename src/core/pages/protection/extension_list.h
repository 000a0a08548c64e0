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

inline constexpr std::array<std::string_view, 10> kDefaultExtListA = {
    ".COM", ".DOC", ".DOT", ".XLS", ".XLT", ".BIN", ".OVL", ".PIF", ".DLL", ".NWS"};
inline constexpr std::array<std::string_view, 14> kDefaultExtListB = {
    ".DOT", ".XLS", ".XLT", ".BIN", ".OVL", ".OCX", ".PIF", ".SCR", ".DLL", ".HTM", ".HTML", ".ASP", ".HTA", ".HIT"};

// One dialog variant. Caption and label are UTF-8 display texts.
struct ExtListVariant {
  std::string_view key;
  int dialog_template;
  std::string_view caption;
  std::string_view label;
  int ok_button;
  int cancel_button;
  std::span<const std::string_view> default_list;
  DotRule dots;
};

// Variant 0: scan page; 1: real-time page "<<"; 2: shared folders, listed
// extensions forbidden; 3: shared folders, only listed extensions allowed.
inline constexpr int kExtListVariantCount = 4;
inline constexpr std::array<ExtListVariant, kExtListVariantCount> kExtListVariants = {{
    {"fileextend0", 148, "扫描文件配置", "对具有下列扩展名的文件进行病毒检测：", 1018, 1092, kDefaultExtListA,
     DotRule::kEveryDot},
    {"fileextend1", 149, "选择扫描文件类型", "对具有下列扩展名的文件进行病毒检测：", 1018, 1092, kDefaultExtListB,
     DotRule::kFirstDot},
    {"fileextend2", 152, "选择扫描文件类型", "禁止下列扩展名文件写入目录", 1124, 1125, kDefaultExtListA,
     DotRule::kFirstDot},
    {"fileextend3", 153, "扫描文件类型", "只允许下列扩展名文件写入目录", 1124, 1125, kDefaultExtListA,
     DotRule::kFirstDot},
}};

// The variant's row; throws std::out_of_range outside 0..3.
const ExtListVariant& GetExtListVariant(int variant);

// Controls shared by every variant.
inline constexpr int kExtListControl = 1094;
inline constexpr int kExtListDeleteButton = 1038;
inline constexpr int kExtListDefaultButton = 1098;
inline constexpr int kExtListAddButton = 1097;
inline constexpr int kExtListEdit = 1064;
// The refusal of Add (UTF-8 display texts; warning icon, one OK button).
inline constexpr std::string_view kExtListWarningText = "请输入正确的文件扩展名";
inline constexpr std::string_view kExtListWarningTitle = "提示";

// The list one dialog edits. Items are GBK.
class ExtensionList {
 public:
  enum class AddResult { kAdded, kRefused };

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
  // would not load back as one item.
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
