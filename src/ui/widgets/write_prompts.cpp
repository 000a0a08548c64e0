#include "ui/widgets/write_prompts.h"

#include <QDir>

#include "core/resources/shared_messages.h"
#include "core/settings/profile_session.h"
#include "core/sheet/save_step.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"

namespace nuv::ui {
namespace {

std::optional<FileError> last_save_failure;

}  // namespace

bool CommitOrWarn(QWidget* parent, ProfileSession& files) {
  const std::optional<FileError> error = files.Commit();
  RecordSaveAttempt(error);
  if (!error) return true;
  // File names and system reasons come from the local system, not from GBK files.
  const std::string message = error->Message();
  const QString why = QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size()));
  Messages().Warn(parent, Text(kProductTitle), Text(res::kNotSaved).arg(why));
  return false;
}

bool SavableOrWarn(QWidget* parent, const CommandLine& args) {
  if (CanSave(args)) return true;
  Messages().Warn(parent, Text(kProductTitle), Text(res::kNotSavable));
  return false;
}

void RecordSaveAttempt(const std::optional<FileError>& failure) { last_save_failure = failure; }
const std::optional<FileError>& LastSaveFailure() { return last_save_failure; }
void ForgetSaveAttempts() { last_save_failure.reset(); }

void WarnTooLong(QWidget* parent, const QString& text, std::size_t bytes, std::size_t longest) {
  Messages().Warn(parent, Text(kNoticeTitle), Text(res::kTooLong).arg(text).arg(bytes).arg(longest));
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
