/*
 * Builds the scan page: three file-scope radio buttons with the "<<" list button beside the third,
 * a heuristic box, and a grid of seven place check boxes. kFileScope ties the three radios to the
 * list button, and WatchFileScope and EnableExtListButton use it together with settings_. The
 * button calls the opener given through SetExtListOpener with list variant 0. Loading sets the
 * button's enabled state from the new settings before the controls are refilled.
 */
#include "ui/pages/general/scan_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/resources/scan_page.h"
#include "ui/sheet/file_scope_buttons.h"
#include "ui/widgets/controls.h"

namespace nuv::ui {
namespace {

namespace r = res::scan_page;

// The three scope radio ids in button order, then the id of the list button.
constexpr FileScopeControls kFileScope = {{r::kAllFiles.id, r::kExecutables.id, r::kSpecified.id}, r::kExtList.id};

}  // namespace

CPage1::CPage1(QWidget* parent) : SettingsPage(r::kTemplate, parent) {
  auto* frame = MakeGroupBox(r::kOptions);
  auto* inside = new QVBoxLayout(frame);

  auto* ext_list = MakeButton(r::kExtList);
  auto* specified_row = new QHBoxLayout;
  specified_row->addWidget(MakeSoloRadio(r::kSpecified));
  specified_row->addWidget(ext_list);
  specified_row->addStretch();
  inside->addWidget(MakeSoloRadio(r::kAllFiles));
  inside->addWidget(MakeSoloRadio(r::kExecutables));
  inside->addLayout(specified_row);
  inside->addWidget(MakeCheckBox(r::kHeuristic));
  inside->addWidget(MakeLine(r::kSeparator));

  auto* places = new QGridLayout;
  places->addWidget(MakeCheckBox(r::kMemory), 0, 0);
  places->addWidget(MakeCheckBox(r::kBoot), 0, 1);
  places->addWidget(MakeCheckBox(r::kZip), 1, 0);
  places->addWidget(MakeCheckBox(r::kMailbox), 1, 1);
  places->addWidget(MakeCheckBox(r::kNetwork), 2, 0);
  places->addWidget(MakeCheckBox(r::kBackup), 2, 1);
  places->addWidget(MakeCheckBox(r::kMacro), 3, 0);
  inside->addLayout(places);
  inside->addStretch();

  auto* page = new QVBoxLayout(this);
  page->addWidget(frame);

  watchControls();
  // Called after watchControls, once all controls exist, so the scope radios and the button can be
  // found by id.
  WatchFileScope(this, kFileScope, settings_);
  connect(ext_list, &QPushButton::clicked, this, [this] {
    // With no opener set, a click does nothing.
    if (open_ext_list_) open_ext_list_(this, 0);
  });
}

void CPage1::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  // Runs after the load and before ShowFields, so the button follows the freshly read scope.
  EnableExtListButton(this, kFileScope, settings_);
  ShowFields();
}

bool CPage1::TakeFields() { return takeRows<ScanFields>(ScanSettings::kRows, settings_.fields); }

void CPage1::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage1::ShowFields() {
  showQuietly([this] { showRows<ScanFields>(ScanSettings::kRows, settings_.fields); });
}

}  // namespace nuv::ui
