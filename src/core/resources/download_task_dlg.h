#pragma once
// CDownloadTaskDlg's template: the download tasks of one download method.

#include <string_view>

#include "core/resources/dialog_template.h"

namespace nuv::res::download_task_dlg {

// Replaced at opening by the caption of the download method.
inline constexpr Control kCaption{1115, ControlKind::kLabel, "下载地址"};
inline constexpr Control kAddress{1062, ControlKind::kComboBox};
inline constexpr Control kEditionLabel{kNoNumber, ControlKind::kLabel, "下载版本"};
inline constexpr Control kEdition{1063, ControlKind::kComboBox};
inline constexpr Control kSavePathLabel{kNoNumber, ControlKind::kLabel, "保存路径"};
inline constexpr Control kSavePath{1064, ControlKind::kEdit};
inline constexpr Control kBrowse{1080, ControlKind::kPushButton, "<<", true};
inline constexpr Control kFiles{kNoNumber, ControlKind::kGroupBox, "文件"};
inline constexpr Control kTaskList{1110, ControlKind::kListView};
inline constexpr Control kAdd{1057, ControlKind::kPushButton, "添加"};
inline constexpr Control kDelete{1038, ControlKind::kPushButton, "删除"};
inline constexpr Control kConfirm{1112, ControlKind::kPushButton, "确认"};
inline constexpr Control kCancel{1113, ControlKind::kPushButton, "取消"};

inline constexpr Control kControls[] = {
    kCaption, kAddress, kEditionLabel, kEdition, kSavePathLabel, kSavePath, kBrowse,
    kFiles,   kTaskList, kAdd,         kDelete,  kConfirm,       kCancel,
};

inline constexpr DialogTemplate kTemplate{150, "升级任务配置", 241, 162, kControls};

// The maker's two download sites: the address box's entries in HTTP mode.
inline constexpr std::string_view kHttpSites[] = {"http://update.orvane.example", "http://update2.orvane.example"};
// The list's column headers read as the captions above them.
inline constexpr std::string_view kAddressColumn = kCaption.text;
inline constexpr std::string_view kSavePathColumn = kSavePathLabel.text;
// The save path shown from the opening on.
inline constexpr std::string_view kDefaultSavePath = "默认路径";
inline constexpr std::string_view kFolderTitle = "目录选择";

}  // namespace nuv::res::download_task_dlg
