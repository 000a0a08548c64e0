#include "ui/pages/protection/mail_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/editable_combo.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/up_down_control.h"

namespace nuv::ui {
namespace {

enum Control {
  kFilter = 1039,
  kMonitor = 1040,
  kAppendix = 1041,
  kTimeGroup = 1131,
  kTime = 1042,
  kTimeSpin = MailSettings::kTimeSpin,
  kAction = 1045,
  kActionGroup = 1132,
};

std::optional<int> ParseTime(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return MailSettings::ParseTime(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

CPage3::CPage3(QWidget* parent) : SettingsPage(kTemplate, Text("邮件过滤配置"), QSize(250, 166), parent) {
  // The time edit takes any text, so a stored value outside 0 to 30 is shown
  // as it is; only taking it back checks the range. A spin box would clamp it.
  auto* time = Numbered(new QLineEdit, kTime);
  time->setMaximumWidth(dluX(40));
  auto* spin = Numbered(new UpDownControl(time, MailSettings::kMinTime, MailSettings::kMaxTime), kTimeSpin);

  auto* time_group = Numbered(new QGroupBox(Text("提示处理时间可调")), kTimeGroup);
  auto* time_row = new QHBoxLayout(time_group);
  time_row->setSpacing(0);
  time_row->addWidget(time);
  time_row->addWidget(spin);
  time_row->addStretch();

  auto* action_group = Numbered(new QGroupBox(Text("选择处理方式")), kActionGroup);
  auto* action_row = new QHBoxLayout(action_group);
  QStringList actions;
  for (std::string_view item : MailSettings::kActionItems) actions << Text(item);
  auto* action = EditableCombo(kAction, actions);
  action->setMinimumContentsLength(12);
  action_row->addWidget(action);
  action_row->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addWidget(CheckBox("启动邮件过滤功能", kFilter));
  page->addWidget(CheckBox("开机启动邮件监控程序", kMonitor));
  page->addWidget(CheckBox("生成txt邮件报警附件", kAppendix));
  page->addWidget(time_group);
  page->addWidget(action_group);
  page->addStretch();

  watchControls();
  connect(action, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) settings_.ChooseAction(index);
  });
}

void CPage3::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  ShowFields();
}

bool CPage3::TakeFields() {
  MailFields& f = settings_.fields;
  f.m_filter = takeCheck(kFilter);
  f.m_appendix = takeCheck(kAppendix);
  f.m_monitor = takeCheck(kMonitor);
  auto* time = control<QLineEdit>(kTime);
  const std::optional<int> value = ParseTime(time->text());
  if (!value) {
    Messages().Warn(this, Text("提示"),
                    Text("提示处理时间必须是 %1 到 %2 之间的整数。").arg(MailSettings::kMinTime).arg(MailSettings::kMaxTime));
    time->setFocus(Qt::OtherFocusReason);
    time->selectAll();
    return false;
  }
  f.m_time = *value;
  // The action index follows the user's picks only; the typed action text is not stored.
  return true;
}

void CPage3::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage3::ShowFields() {
  showQuietly([this] {
    MailFields& f = settings_.fields;
    showCheck(kFilter, f.m_filter);
    showCheck(kMonitor, f.m_monitor);
    showCheck(kAppendix, f.m_appendix);
    showNumber(kTime, f.m_time);
    ShowComboChoice(control<QComboBox>(kAction), f.method, Text(MailSettings::ActionItemText(f.method)));
  });
}

}  // namespace nuv::ui
