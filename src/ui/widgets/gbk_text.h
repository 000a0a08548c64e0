#pragma once
// The one place where GBK settings text meets Qt's Unicode strings.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/gbk.h"

namespace nuv::ui {

// Stored GBK bytes as shown text. Bytes that are not GBK show as U+FFFD.
inline QString FromGbk(std::string_view gbk_text) {
  if (auto utf8 = gbk::ToUtf8(gbk_text)) return QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size()));
  return QString::fromLatin1(gbk_text.data(), static_cast<qsizetype>(gbk_text.size()));
}

// Typed text as GBK bytes; nullopt when GBK cannot express it (the caller
// refuses the text instead of storing question marks).
inline std::optional<std::string> ToGbk(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return gbk::FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Literal UI texts are written in UTF-8 source.
inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
// So are the display texts the models hold as constants.
inline QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace nuv::ui
