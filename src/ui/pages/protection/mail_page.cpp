/*
 * Builds the mail page: three check boxes, a prompt-time edit with an up-down control bounded by
 * MailSettings::kMinTime and kMaxTime, and an editable action combo. Loading refills every control
 * from MailSettings. TakeFields takes the plain rows, then parses the time itself and fails when
 * the text is not a valid time, putting the focus back on the edit. The action index changes only
 * when the user picks an item, never from typed text.
 */
#include "ui/pages/protection/mail_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/resources/mail_page.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/editable_combo.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/up_down_control.h"

namespace nuv::ui {
namespace {

namespace r = res::mail_page;

// MailSettings::ParseTime takes a byte view, so the text goes in as UTF-8; `utf8` must outlive the
// call because the view points into it.
std::optional<int> ParseTime(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return MailSettings::ParseTime(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

CPage3::CPage3(QWidget* parent) : SettingsPage(r::kTemplate, parent) {
  // The time edit takes any text, so a stored value outside 0 to 30 is shown
  // as it is; only taking it back checks the range. A spin box would clamp it.
  auto* time = MakeEdit(r::kTime);
  time->setMaximumWidth(dluX(40));
  // The up-down steps within the same bounds that the refusal message names.
  auto* spin = Numbered(new UpDownControl(time, MailSettings::kMinTime, MailSettings::kMaxTime), r::kTimeSpin);

  auto* time_group = MakeGroupBox(r::kTimeGroup);
  auto* time_row = new QHBoxLayout(time_group);
  // No spacing, so the up-down sits right against the edit.
  time_row->setSpacing(0);
  time_row->addWidget(time);
  time_row->addWidget(spin);
  time_row->addStretch();

  auto* action_group = MakeGroupBox(r::kActionGroup);
  auto* action_row = new QHBoxLayout(action_group);
  auto* action = EditableCombo(r::kAction, r::kActionItems);
  action->setMinimumContentsLength(12);
  action_row->addWidget(action);
  action_row->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addWidget(MakeCheckBox(r::kFilter));
  page->addWidget(MakeCheckBox(r::kMonitor));
  page->addWidget(MakeCheckBox(r::kAppendix));
  page->addWidget(time_group);
  page->addWidget(action_group);
  page->addStretch();

  watchControls();
  // activated is emitted only for user choices, so ShowFields setting the combo never moves the
  // stored index; a negative index is ignored.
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
  takeRows<MailFields>(MailSettings::kRows, f, MailSettings::kTakeOrder);
  auto* time = control<QLineEdit>(r::kTime.id);
  // The time is parsed from the edit's text here, not by takeRows, so a refusal can name the
  // allowed range.
  const std::optional<int> value = ParseTime(time->text());
  if (!value) {
    Messages().Warn(this, Text(kNoticeTitle),
                    Text(r::kTimeRefusal).arg(MailSettings::kMinTime).arg(MailSettings::kMaxTime));
    // Focus and selection land on the refused text so that the user can retype it at once.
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
    showRows<MailFields>(MailSettings::kRows, f);
    // Shows the stored index together with the item text that MailSettings gives for it.
    ShowComboChoice(control<QComboBox>(r::kAction.id), f.method, Text(MailSettings::ActionItemText(f.method)));
  });
}

}  // namespace nuv::ui
