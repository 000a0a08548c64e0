#include "ui/widgets/write_prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>

#include "core/resources/shared_messages.h"
#include "core/settings/profile_session.h"
#include "core/sheet/save_step.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"

namespace nuv::ui {
namespace {

std::optional<FileError> last_save_failure;

// A control caption as read: no mnemonic marker, no trailing colon.
QString Caption(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  text.replace(QStringLiteral("&&"), QStringLiteral("&"));
  text = text.trimmed();
  while (text.endsWith(QChar(u':')) || text.endsWith(QChar(u'：'))) text.chop(1);
  return text.trimmed();
}

bool NestedHolds(const QLayout* layout, const QWidget* field) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == field) return true;
    if (item->layout() && NestedHolds(item->layout(), field)) return true;
  }
  return false;
}

// The label placed just before `field` in `layout` or one of its nested
// layouts; nullptr when something else comes before it.
const QLabel* LabelBefore(const QLayout* layout, const QWidget* field) {
  const QLabel* before = nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == field) {
      // In a grid the label is the cell to the left, whatever the order of adding.
      if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QLayoutItem* left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        const auto* label = left ? qobject_cast<const QLabel*>(left->widget()) : nullptr;
        return label && !label->text().trimmed().isEmpty() ? label : nullptr;
      }
      return before;
    }
    if (const QLayout* nested = item->layout()) {
      if (NestedHolds(nested, field)) {
        return LabelBefore(nested, field);
      }
    }
    if (item->widget()) {
      const auto* label = qobject_cast<const QLabel*>(item->widget());
      before = label && !label->text().trimmed().isEmpty() ? label : nullptr;
    }
  }
  return nullptr;
}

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

void WarnNotGbk(QWidget* parent, const QWidget* field, const QString& text) {
  const QString name = FieldName(field);
  const QString character = FirstNonGbk(text);
  Messages().Warn(parent, Text(kNoticeTitle),
                  name.isEmpty() ? Text(res::kNotGbk).arg(character) : Text(res::kNotGbkInField).arg(name, character));
}

QString FieldName(const QWidget* field) {
  if (!field) return {};
  const QWidget* window = field->window();
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() == field) return Caption(label->text());
  }
  if (const QWidget* owner = field->parentWidget(); owner && owner->layout()) {
    if (const QLabel* label = LabelBefore(owner->layout(), field)) return Caption(label->text());
  }
  for (const QWidget* up = field->parentWidget(); up && up != window->parentWidget(); up = up->parentWidget()) {
    if (const auto* box = qobject_cast<const QGroupBox*>(up); box && !box->title().isEmpty()) {
      return Caption(box->title());
    }
  }
  return {};
}

QString FirstNonGbk(const QString& text) {
  // By code point, so that a character outside the BMP is quoted whole.
  for (const char32_t point : text.toUcs4()) {
    const QString one = QString::fromUcs4(&point, 1);
    if (!ToGbk(one)) return one;
  }
  return {};
}

QString StartFolder(const QString& current) {
  // A stale or unfinished path would leave the chooser at some other folder
  // the user did not ask for; the system's choice is clearer.
  const QString folder = QDir::fromNativeSeparators(current.trimmed());
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

std::optional<std::string> ChooseGbkFolder(QWidget* parent, const QString& title, const QString& current) {
  const std::optional<QString> chosen = Folders().ChooseFolder(parent, title, StartFolder(current));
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
