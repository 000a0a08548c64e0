/*
 * Builds the management page: a reporting group and a rights group of three check boxes each, over
 * ManagementSettings. LoadSettings refills the controls only when the settings object reports that
 * it read a source file. TakeFields copies the check states back into the fields with no separate
 * take order, and SaveSettings writes what the fields hold.
 */
#include "ui/pages/general/management_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "core/resources/management_page.h"
#include "ui/widgets/controls.h"

namespace nuv::ui {
namespace {

namespace r = res::management_page;

}  // namespace

CPage7::CPage7(QWidget* parent) : SettingsPage(r::kTemplate, parent) {
  auto* reporting = MakeGroupBox(r::kReporting);
  auto* reporting_column = new QVBoxLayout(reporting);
  reporting_column->addWidget(MakeCheckBox(r::kReport));
  reporting_column->addWidget(MakeCheckBox(r::kAccount));
  reporting_column->addWidget(MakeCheckBox(r::kWarning));

  auto* rights = MakeGroupBox(r::kRights);
  auto* rights_column = new QVBoxLayout(rights);
  rights_column->addWidget(MakeCheckBox(r::kForbidModify));
  rights_column->addWidget(MakeCheckBox(r::kForbidExit));
  rights_column->addWidget(MakeCheckBox(r::kScanHide));

  auto* page = new QVBoxLayout(this);
  page->addWidget(reporting);
  page->addWidget(rights);
  page->addStretch();

  watchControls();
}

void CPage7::LoadSettings(ProfileSession& files) {
  // Without a source file nothing was read and the controls keep showing the fields.
  if (settings_.LoadSettings(files)) ShowFields();
}

// Unlike the communication and system pages, no take order is passed, so the rows are taken in
// their own order.
bool CPage7::TakeFields() { return takeRows<ManagementFields>(ManagementSettings::kRows, settings_.fields); }

void CPage7::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage7::ShowFields() {
  showQuietly([this] { showRows<ManagementFields>(ManagementSettings::kRows, settings_.fields); });
}

}  // namespace nuv::ui
