#include "ui/widgets/write_prompts.h"

#include <QDir>

#include "core/settings/profile_session.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"

namespace nuv::ui {

bool CommitOrWarn(QWidget* parent, ProfileSession& files) {
  const std::optional<FileError> error = files.Commit();
  if (!error) return true;
  // File names and system reasons come from the local system, not from GBK files.
  const std::string message = error->Message();
  Messages().Warn(parent, Text(kProductTitle),
                  Text("设置没有保存，目标文件保持原样。\n%1")
                      .arg(QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size()))));
  return false;
}

void WarnNotGbk(QWidget* parent, const QString& text) {
  Messages().Warn(parent, Text(kNoticeTitle),
                  Text("“%1”中有 GBK 编码无法表示的字符，设置文件不能保存它。请改用其他字符。").arg(text));
}

std::optional<std::string> ChooseGbkFolder(QWidget* parent, const QString& title) {
  const std::optional<QString> chosen = Folders().ChooseFolder(parent, title);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  const QString folder = QDir::toNativeSeparators(*chosen);
  std::optional<std::string> gbk = ToGbk(folder);
  if (!gbk) {
    Messages().Warn(parent, Text(kNoticeTitle),
                    Text("文件夹“%1”的名字中有 GBK 编码无法表示的字符，设置文件不能保存它。请选择其他文件夹。").arg(folder));
  }
  return gbk;
}

}  // namespace nuv::ui
