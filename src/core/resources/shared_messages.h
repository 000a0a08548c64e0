#pragma once
// Messages that several windows show alike (UTF-8); %1, %2 ... are filled in
// by the window.

#include <string_view>

namespace nuv::res {

// This argument form names no target file (the sheet and every sub-dialog).
inline constexpr std::string_view kNotSavable = "这个命令行没有指明可以保存到的目标文件，所做的修改不能保存。";
// A save failed; %1 names the file and the reason.
inline constexpr std::string_view kNotSaved = "设置没有保存，目标文件保持原样。\n%1";
// The window modes' source file is missing; %1 names it.
inline constexpr std::string_view kSourceMissing = "源设置文件“%1”不存在。";
// A text the settings file could not give back whole: %1 the text, %2 its
// length in bytes, %3 the most a value may hold.
inline constexpr std::string_view kTooLong =
    "“%1”有 %2 个字节，设置文件最多只能完整保存 %3 个字节，再读取时会被截断。请改用较短的内容。";
// A typed text GBK cannot express: %1 names the field, %2 is the first
// character that cannot be stored.
inline constexpr std::string_view kNotGbkInField =
    "“%1”中的字符“%2”无法用 GBK 编码表示，设置文件不能保存它。请改用其他字符。";
// The same for a field without a caption: %1 is the character.
inline constexpr std::string_view kNotGbk = "输入中的字符“%1”无法用 GBK 编码表示，设置文件不能保存它。请改用其他字符。";

}  // namespace nuv::res
