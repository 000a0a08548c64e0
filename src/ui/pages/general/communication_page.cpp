/*
 * Builds the communication page and moves its fields between the controls and
 * CommunicationSettings. The constructor lays out three check boxes above a reporting group of
 * server name, IP and port, then hooks the controls with watchControls. LoadSettings reads through
 * the settings object and refills the controls. TakeFields copies control values back into
 * settings_.fields in kTakeOrder, and SaveSettings writes whatever those fields hold, so edits
 * reach the files only after they have been taken.
 */
#include "ui/pages/general/communication_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <span>

#include "core/resources/communication_page.h"
#include "ui/widgets/controls.h"

namespace nuv::ui {
namespace {

namespace r = res::communication_page;

}  // namespace

CPage6::CPage6(const LocalHost& host, QWidget* parent) : SettingsPage(r::kTemplate, parent), settings_(host) {
  auto* reporting = MakeGroupBox(r::kReporting);
  auto* grid = new QGridLayout(reporting);
  grid->addWidget(MakeLabel(r::kServerNameCaption), 0, 0);
  grid->addWidget(MakeLabel(r::kIpCaption), 1, 0);
  auto* port = MakeEdit(r::kPort);
  // The port is shown, never changed here.
  port->setEnabled(false);
  grid->addWidget(MakeLabel(r::kPortCaption), 2, 0);
  grid->addWidget(MakeEdit(r::kServerName), 0, 1);
  grid->addWidget(MakeEdit(r::kIp), 1, 1);
  grid->addWidget(port, 2, 1);
  // Only the edit column grows when the page widens; the captions keep their width.
  grid->setColumnStretch(1, 1);

  auto* page = new QVBoxLayout(this);
  page->addWidget(MakeCheckBox(r::kReportToServer));
  page->addWidget(MakeCheckBox(r::kRemote));
  page->addWidget(MakeCheckBox(r::kMessage));
  page->addWidget(reporting);
  page->addStretch();

  // Called once the layout is complete, so every control made above already exists.
  watchControls();
}

void CPage6::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  ShowFields();
}

bool CPage6::TakeFields() {
  // A refused row makes this return false; kTakeOrder sets which rows are taken before that
  // refusal and which are not.
  return takeRows<CommunicationFields>(CommunicationSettings::kRows, settings_.fields,
                                      CommunicationSettings::kTakeOrder);
}

void CPage6::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage6::ShowFields() {
  showQuietly([this] { showRows<CommunicationFields>(CommunicationSettings::kRows, settings_.fields); });
}

}  // namespace nuv::ui
