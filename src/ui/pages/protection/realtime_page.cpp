/*
 * Builds the real-time protection page and keeps several controls' enabled states in step with
 * RealtimeSettings. The options grid holds the file-scope radios and their list button, five type
 * check boxes, and, below a gap, the share-protection box with its two rule radios. A click on
 * boot start or share protection first takes the fields, then asks the settings what to enable. A
 * click on a share rule stores the rule and opens the list variant the settings return. Loading
 * applies the on-load enabled states before refilling the controls.
 */
#include "ui/pages/protection/realtime_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/resources/realtime_page.h"
#include "ui/sheet/file_scope_buttons.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/editable_combo.h"
#include "ui/widgets/gbk_text.h"

namespace nuv::ui {
namespace {

namespace r = res::realtime_page;

// Built in the same way as the scan page's: three scope radios in order, then the id of the list
// button.
constexpr FileScopeControls kFileScope = {{r::kAllFiles.id, r::kExecutables.id, r::kSpecified.id}, r::kExtList.id};

// Enables or disables both share-rule radios together, finding each by its id under `page`.
void EnableShareRules(const QWidget* page, bool enabled) {
  for (const res::Control& button : {r::kOnlyListed, r::kForbidListed}) {
    FindNumbered<QRadioButton>(page, button.id)->setEnabled(enabled);
  }
}

}  // namespace

CPage2::CPage2(QWidget* parent) : SettingsPage(r::kTemplate, parent) {
  auto* start_row = new QHBoxLayout;
  start_row->addWidget(MakeCheckBox(r::kBootStart));
  start_row->addWidget(MakeCheckBox(r::kDelayStart));
  start_row->addStretch();

  auto* options = MakeGroupBox(r::kOptions);
  auto* grid = new QGridLayout(options);
  grid->setVerticalSpacing(dluY(2));
  auto* ext_list = MakeButton(r::kExtList);
  auto* specified_row = new QHBoxLayout;
  specified_row->addWidget(MakeSoloRadio(r::kSpecified));
  specified_row->addWidget(ext_list);
  specified_row->addStretch();
  grid->addWidget(MakeSoloRadio(r::kAllFiles), 0, 0);
  grid->addWidget(MakeSoloRadio(r::kExecutables), 1, 0);
  grid->addLayout(specified_row, 2, 0);
  grid->addWidget(MakeCheckBox(r::kBackup), 0, 1);
  grid->addWidget(MakeCheckBox(r::kZip), 1, 1);
  grid->addWidget(MakeCheckBox(r::kNetwork), 2, 1);
  grid->addWidget(MakeCheckBox(r::kMacro), 0, 2);
  grid->addWidget(MakeCheckBox(r::kFloppy), 1, 2);
  // The separator spans all three columns of row 3.
  grid->addWidget(MakeLine(r::kSeparator), 3, 0, 1, 3);
  // A gap, not a line: the template has none above the shared folders.
  grid->setRowMinimumHeight(3, dluY(4));

  auto* only_listed = MakeRadio(r::kOnlyListed);
  auto* forbid_listed = MakeRadio(r::kForbidListed);
  RadioGroup(this, {only_listed, forbid_listed});
  auto* rules = new QHBoxLayout;
  rules->addSpacing(dluX(10));
  rules->addWidget(only_listed);
  rules->addWidget(forbid_listed);
  rules->addStretch();
  grid->addWidget(MakeCheckBox(r::kProtectShares), 4, 0, 1, 3);
  grid->addLayout(rules, 5, 0, 1, 3);

  auto* found = MakeGroupBox(r::kFound);
  auto* found_row = new QHBoxLayout(found);
  auto* action = EditableCombo(r::kAction, r::kActionItems);
  action->setMinimumContentsLength(14);
  found_row->addWidget(action);
  found_row->addStretch();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(dluX(4), dluY(4), dluX(4), dluY(4));
  page->addLayout(start_row);
  page->addWidget(options);
  page->addWidget(found);
  page->addStretch();

  watchControls();
  WatchFileScope(this, kFileScope, settings_);
  // The list button always opens the page's fixed variant, not the one a share rule picks.
  connect(ext_list, &QPushButton::clicked, this, [this] { OpenExtList(RealtimeSettings::kExtListVariant); });
  connect(control<QCheckBox>(r::kBootStart.id), &QCheckBox::clicked, this, [this] {
    // Taking the fields first lets the settings decide from the click's new state whether delay
    // start is enabled.
    TakeFields();
    control<QCheckBox>(r::kDelayStart.id)->setEnabled(settings_.DelayStartEnabledOnClick());
  });
  connect(control<QCheckBox>(r::kProtectShares.id), &QCheckBox::clicked, this, [this] {
    // As with boot start: the new check state reaches the settings before the rule radios are
    // enabled or disabled.
    TakeFields();
    EnableShareRules(this, settings_.ShareRuleButtonsEnabledOnClick());
  });
  // Every click opens the list, also on the rule already chosen.
  connect(only_listed, &QRadioButton::clicked, this,
          [this] { ChooseShareRule(RealtimeSettings::ShareRule::kOnlyListed); });
  connect(forbid_listed, &QRadioButton::clicked, this,
          [this] { ChooseShareRule(RealtimeSettings::ShareRule::kForbidListed); });
  // Only user choices move the stored action index; a negative index is ignored.
  connect(action, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) settings_.ChooseAction(index);
  });
}

void CPage2::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  // Enabled states are set before ShowFields refills the values.
  EnableOnLoad();
  ShowFields();
}

bool CPage2::TakeFields() {
  // The action index follows the user's picks only, so a stored index the
  // combo cannot show is written back unchanged; the action text is not stored.
  return takeRows<RealtimeFields>(RealtimeSettings::kRows, settings_.fields);
}

void CPage2::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage2::ShowFields() {
  showQuietly([this] {
    RealtimeFields& f = settings_.fields;
    showRows<RealtimeFields>(RealtimeSettings::kRows, f);
    ShowComboChoice(control<QComboBox>(r::kAction.id), f.m_findvirus,
                    Text(RealtimeSettings::ActionItemText(f.m_findvirus)));
  });
}

void CPage2::ChooseShareRule(RealtimeSettings::ShareRule rule) {
  // Stores the rule and returns the list variant to open for it.
  const int variant = settings_.ChooseShareRule(rule);
  showQuietly([this] {
    // The radios are redrawn from the stored rule, not from the button that was clicked.
    showRadio({r::kOnlyListed.id, r::kForbidListed.id}, settings_.fields.m_stop_extrafile_write_sharepath);
  });
  OpenExtList(variant);
}

void CPage2::OpenExtList(int variant) {
  // With no opener set, nothing opens.
  if (open_ext_list_) open_ext_list_(this, variant);
}

void CPage2::EnableOnLoad() {
  // An empty optional leaves the delay-start box as it was; a value enables or disables it.
  if (auto enabled = settings_.DelayStartEnabledOnLoad()) control<QCheckBox>(r::kDelayStart.id)->setEnabled(*enabled);
  EnableExtListButton(this, kFileScope, settings_);
  // The same applies to the two share-rule radios: they change only when the settings return a
  // value.
  if (auto enabled = settings_.ShareRuleButtonsEnabledOnLoad()) EnableShareRules(this, *enabled);
}

}  // namespace nuv::ui
