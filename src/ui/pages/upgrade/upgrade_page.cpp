/*
 * Builds the upgrade settings page and lets UpgradeSettings decide which controls are shown and
 * enabled. The constructor lays out the download method and connection radio groups, the start
 * switch, the LAN and proxy groups and two buttons that open dialogs. It connects each radio
 * button and the authentication box to a model method whose UpgradeControlStates result goes to
 * ApplyStates. LoadSettings loads the model, applies its opening states and then shows the fields.
 * TakeFields walks the model's rows in kTakeOrder and takes the password and shared path by their
 * own rules; the folder chooser and the download tasks button take the fields first.
 */
#include "ui/pages/upgrade/upgrade_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <span>

#include "core/resources/upgrade_page.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

namespace r = res::upgrade_page;

// Each table lists the controls that one member of UpgradeControlStates drives in ApplyStates.
constexpr res::Control kConnectionButtons[] = {r::kDialUp, r::kBrowser, r::kProxy};
constexpr res::Control kLanGroup[] = {r::kLanFrame, r::kSharedPathLabel, r::kSharedPath, r::kBrowse};
constexpr res::Control kProxyGroup[] = {r::kProxyFrame, r::kAddressLabel,  r::kPortLabel,     r::kAddress,
                                        r::kPort,       r::kUserLabel,     r::kPasswordLabel, r::kUser,
                                        r::kPassword,   r::kAuthentication};
// Address, port and the authentication switch share one state; user and password follow a separate
// one.
constexpr res::Control kProxyServerInputs[] = {r::kAddress, r::kPort, r::kAuthentication};
constexpr res::Control kProxyLoginInputs[] = {r::kUser, r::kPassword};

}  // namespace

CPage4::CPage4(QWidget* parent) : SettingsPage(r::kTemplate, parent) {
  auto* method_group = MakeGroupBox(r::kMethodFrame);
  auto* method_column = new QVBoxLayout(method_group);
  auto* http = MakeRadio(r::kHttp);
  auto* ftp = MakeRadio(r::kFtp);
  auto* lan_share = MakeRadio(r::kLanShare);
  RadioGroup(this, {http, ftp, lan_share});
  method_column->addWidget(http);
  method_column->addWidget(ftp);
  method_column->addWidget(lan_share);

  auto* connection_group = MakeGroupBox(r::kConnectionFrame);
  auto* connection_column = new QVBoxLayout(connection_group);
  auto* dial_up = MakeRadio(r::kDialUp);
  auto* browser = MakeRadio(r::kBrowser);
  auto* proxy = MakeRadio(r::kProxy);
  RadioGroup(this, {dial_up, browser, proxy});
  connection_column->addWidget(dial_up);
  connection_column->addWidget(browser);
  connection_column->addWidget(proxy);

  auto* ways = new QHBoxLayout;
  ways->addWidget(method_group, 1);
  ways->addWidget(connection_group, 2);

  auto* upgrade_at_start = MakeCheckBox(r::kUpgradeAtStart);

  // The LAN group and the proxy group take turns in the same place.
  auto* lan_group = MakeGroupBox(r::kLanFrame);
  auto* lan_grid = new QGridLayout(lan_group);
  auto* browse = MakeButton(r::kBrowse);
  lan_grid->addWidget(MakeLabel(r::kSharedPathLabel), 0, 0, 1, 2);
  lan_grid->addWidget(MakeEdit(r::kSharedPath), 1, 0);
  lan_grid->addWidget(browse, 1, 1);
  lan_grid->setColumnStretch(0, 1);

  auto* proxy_group = MakeGroupBox(r::kProxyFrame);
  auto* proxy_grid = new QGridLayout(proxy_group);
  auto* password = MakeEdit(r::kPassword);
  // The password is masked as it is typed.
  password->setEchoMode(QLineEdit::Password);
  auto* port = MakeEdit(r::kPort);
  // The port edit is capped at 50 dialog units wide.
  port->setMaximumWidth(dluX(50));
  auto* authentication = MakeCheckBox(r::kAuthentication);
  proxy_grid->addWidget(MakeLabel(r::kAddressLabel), 0, 0);
  proxy_grid->addWidget(MakeEdit(r::kAddress), 0, 1);
  proxy_grid->addWidget(MakeLabel(r::kPortLabel), 0, 2);
  proxy_grid->addWidget(port, 0, 3);
  proxy_grid->addWidget(MakeLabel(r::kUserLabel), 1, 0);
  proxy_grid->addWidget(MakeEdit(r::kUser), 1, 1);
  proxy_grid->addWidget(MakeLabel(r::kPasswordLabel), 1, 2);
  proxy_grid->addWidget(password, 1, 3);
  proxy_grid->addWidget(authentication, 2, 0, 1, 4);
  proxy_grid->setColumnStretch(1, 1);

  auto* download_tasks = MakeButton(r::kDownloadTasks);
  auto* timer = MakeButton(r::kTimer);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(download_tasks);
  buttons->addWidget(timer);

  auto* page = new QVBoxLayout(this);
  page->addLayout(ways);
  page->addWidget(upgrade_at_start);
  page->addWidget(lan_group);
  page->addWidget(proxy_group);
  page->addStretch();
  page->addLayout(buttons);

  watchControls();
  // Only the HTTP and authentication handlers take the fields before asking the model for new
  // states.
  connect(http, &QRadioButton::clicked, this, [this] {
    TakeFields();
    ApplyStates(settings_.ChooseDownloadMethod(UpgradeSettings::kHttp));
  });
  connect(ftp, &QRadioButton::clicked, this, [this] { ApplyStates(settings_.ChooseDownloadMethod(UpgradeSettings::kFtp)); });
  connect(lan_share, &QRadioButton::clicked, this,
          [this] { ApplyStates(settings_.ChooseDownloadMethod(UpgradeSettings::kLanShare)); });
  connect(dial_up, &QRadioButton::clicked, this, [this] { ApplyStates(settings_.ChooseConnection(UpgradeSettings::kDialUp)); });
  connect(browser, &QRadioButton::clicked, this, [this] { ApplyStates(settings_.ChooseConnection(UpgradeSettings::kBrowser)); });
  connect(proxy, &QRadioButton::clicked, this, [this] { ApplyStates(settings_.ChooseConnection(UpgradeSettings::kProxy)); });
  connect(authentication, &QCheckBox::clicked, this, [this] {
    TakeFields();
    // The authentication box is read after the fields are taken; the states returned by the model
    // decide whether the user and password inputs are enabled.
    ApplyStates(settings_.SetAuthentication(takeCheck(r::kAuthentication.id)));
  });
  connect(browse, &QPushButton::clicked, this, &CPage4::ChooseSharedFolder);
  connect(download_tasks, &QPushButton::clicked, this, &CPage4::OpenDownloadTasks);
  connect(timer, &QPushButton::clicked, this, [this] {
    // The button does nothing if no timer opener has been set.
    if (openers_.timer) openers_.timer(this);
  });
}

void CPage4::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  // The opening states are applied before the fields are shown, so the right group is visible when
  // the values appear.
  ApplyStates(settings_.OpeningStates());
  ShowFields();
}

bool CPage4::TakeFields() {
  // kTakeOrder holds indices into kRows; the first refused row stops the walk, and the rows
  // already taken stay stored in the model.
  for (std::size_t i : UpgradeSettings::kTakeOrder) {
    const SettingRow<UpgradeFields>& row = UpgradeSettings::kRows[i];
    bool taken = false;
    // The row is recognised by its text member pointer; every other row goes to the generic take
    // as a one-element span.
    if (row.text == &UpgradeFields::password) {
      taken = TakePassword();
    } else if (row.text == &UpgradeFields::shared_path) {
      taken = TakeSharedPath();
    } else {
      taken = takeRows<UpgradeFields>(std::span(&row, 1), settings_.fields);
    }
    if (!taken) return false;
  }
  return true;
}

bool CPage4::TakeSharedPath() {
  std::string path;
  // If takeText refuses, nothing is stored and the shared path keeps its previous value.
  if (!takeText(r::kSharedPath.id, path)) return false;
  if (!UpgradeSettings::SharedPathReadsBackWhole(path)) {
    // The warning gives the path's byte size against the limit of kValueBuffer - 1, then selects
    // the edit's text so it can be corrected.
    WarnTooLong(this, FromGbk(path), path.size(), kValueBuffer - 1);
    auto* edit = control<QLineEdit>(r::kSharedPath.id);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
  }
  settings_.fields.shared_path = std::move(path);
  return true;
}

bool CPage4::TakePassword() {
  auto* password = control<QLineEdit>(r::kPassword.id);
  const std::optional<std::string> typed = ToGbk(password->text());
  if (!typed) {
    // The prompt is a fixed text, so the password is never shown back to the user.
    Messages().Warn(this, Text(kNoticeTitle), Text(r::kPasswordNotGbk));
    password->setFocus(Qt::OtherFocusReason);
    password->selectAll();
    return false;
  }
  settings_.fields.password = *typed;
  return true;
}

void CPage4::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage4::ShowFields() {
  showQuietly([this] { showRows<UpgradeFields>(UpgradeSettings::kRows, settings_.fields); });
}

void CPage4::ApplyStates(const UpgradeControlStates& states) {
  // Skips an unset state; otherwise calls the given member, setVisible or setEnabled, with the
  // value on each listed control.
  const auto set = [this](std::span<const res::Control> controls, const std::optional<bool>& state, auto member) {
    if (!state) return;
    for (const res::Control& each : controls) (control<QWidget>(each.id)->*member)(*state);
  };
  set(kLanGroup, states.lan_group_visible, &QWidget::setVisible);
  set(kProxyGroup, states.proxy_group_visible, &QWidget::setVisible);
  set(kConnectionButtons, states.connection_buttons_enabled, &QWidget::setEnabled);
  set(kProxyServerInputs, states.proxy_server_enabled, &QWidget::setEnabled);
  set(kProxyLoginInputs, states.proxy_login_enabled, &QWidget::setEnabled);
}

void CPage4::ChooseSharedFolder() {
  // The refill below shows the fields, so the other controls are taken first.
  if (!TakeFields()) return;
  const std::optional<std::string> gbk =
      ChooseGbkFolder(this, Text(r::kFolderChooserTitle), control<QLineEdit>(r::kSharedPath.id)->text());
  if (!gbk) return;
  if (!UpgradeSettings::SharedPathReadsBackWhole(*gbk)) {
    WarnTooLong(this, FromGbk(*gbk), gbk->size(), kValueBuffer - 1);
    return;
  }
  // The chosen path goes to the model, and ShowFields then redraws every row from the model; that
  // is why the fields had to be taken first.
  settings_.fields.shared_path = *gbk;
  ShowFields();
}

void CPage4::OpenDownloadTasks() {
  // The dialog gets the method and path as they stand on the page, saved or not.
  if (!TakeFields()) return;
  if (openers_.download_tasks) {
    // The opener receives the method and shared path just taken from the page, even if they have
    // not been saved.
    openers_.download_tasks(this, settings_.GetDownloadMethod(), settings_.fields.shared_path);
  }
}

}  // namespace nuv::ui
