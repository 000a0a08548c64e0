#pragma once
// CExtListDlg's four templates, one per list variant. They share every
// control but OK, Cancel and the label above the list: the two scanned-file
// lists (variants 0 and 1) number OK and Cancel apart from the two
// shared-folder lists (variants 2 and 3).

#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::ext_list_dlg {

inline constexpr std::string_view kOkText = "确定";
inline constexpr std::string_view kCancelText = "取消";

inline constexpr Control kList{1094, ControlKind::kListView};
inline constexpr Control kScanOk{1018, ControlKind::kPushButton, kOkText};
inline constexpr Control kScanCancel{1092, ControlKind::kPushButton, kCancelText};
inline constexpr Control kShareOk{1124, ControlKind::kPushButton, kOkText};
inline constexpr Control kShareCancel{1125, ControlKind::kPushButton, kCancelText};
inline constexpr Control kDelete{1038, ControlKind::kPushButton, "删除"};
inline constexpr Control kDefault{1098, ControlKind::kPushButton, "默认"};
inline constexpr Control kAdd{1097, ControlKind::kPushButton, "添加"};
inline constexpr Control kEdit{1064, ControlKind::kEdit};
inline constexpr Control kScanLabel{kNoNumber, ControlKind::kLabel, "对具有下列扩展名的文件进行病毒检测："};
inline constexpr Control kForbidLabel{kNoNumber, ControlKind::kLabel, "禁止下列扩展名文件写入目录"};
inline constexpr Control kOnlyLabel{kNoNumber, ControlKind::kLabel, "只允许下列扩展名文件写入目录"};

inline constexpr Control kScanControls[] = {kList, kScanOk, kScanCancel, kDelete, kDefault, kAdd, kEdit, kScanLabel};
inline constexpr Control kForbidControls[] = {kList,    kShareOk, kShareCancel, kDelete,
                                              kDefault, kAdd,     kEdit,        kForbidLabel};
inline constexpr Control kOnlyControls[] = {kList,    kShareOk, kShareCancel, kDelete,
                                            kDefault, kAdd,     kEdit,        kOnlyLabel};

inline constexpr std::string_view kChooseTypesCaption = "选择扫描文件类型";

// Variant 0: the scan page's list; 1: the real-time page's list; 2: file types
// forbidden in shared folders; 3: the only file types allowed there.
inline constexpr DialogTemplate kScanTemplate{148, "扫描文件配置", 190, 150, kScanControls};
inline constexpr DialogTemplate kRealtimeTemplate{149, kChooseTypesCaption, 190, 150, kScanControls};
inline constexpr DialogTemplate kForbidTemplate{152, kChooseTypesCaption, 190, 150, kForbidControls};
inline constexpr DialogTemplate kOnlyTemplate{153, "扫描文件类型", 190, 150, kOnlyControls};

// The list's one column, whose header is hidden.
inline constexpr std::string_view kColumnTitle = "kd";
// The refusal of Add.
inline constexpr std::string_view kRefusal = "请输入正确的文件扩展名";
// Add refused because the stored list would be cut on the next reading: %1
// the most it may hold, in bytes.
inline constexpr std::string_view kListFull = "扩展名列表保存后最多只能有 %1 个字节，再添加就会被截断。请先删除一些扩展名。";

}  // namespace nuv::res::ext_list_dlg
