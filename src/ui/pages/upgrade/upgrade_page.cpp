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
#include <initializer_list>

#include "ui/widgets/gbk_text.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/write_prompts.h"

namespace nuv::ui {
namespace {

enum Control {
  kHttp = 1060,
  kFtp = 1117,
  kLanShare = 1118,
  kConnectionGroup = 1045,
  kDialUp = 1067,
  kBrowser = 1068,
  kProxy = 1069,
  kUpgradeAtStart = 1070,
  kLanGroup = 1079,
  kSharedPathLabel = 1084,
  kSharedPath = 1073,
  kBrowse = 1074,
  kProxyGroup = 1078,
  kAddressLabel = 1085,
  kPortLabel = 1086,
  kAddress = 1065,
  kPort = 1075,
  kUserLabel = 1133,
  kPasswordLabel = 1087,
  kUser = 1076,
  kPassword = 1077,
  kAuthentication = 1104,
  kDownloadTasks = 1018,
  kTimer = 1092,
};

constexpr std::initializer_list<int> kMethodButtons = {kHttp, kFtp, kLanShare};
constexpr std::initializer_list<int> kConnectionButtons = {kDialUp, kBrowser, kProxy};
constexpr std::initializer_list<int> kLanGroupMembers = {kLanGroup, kSharedPathLabel, kSharedPath, kBrowse};
constexpr std::initializer_list<int> kProxyGroupMembers = {kProxyGroup, kAddressLabel, kPortLabel, kAddress, kPort,
                                                          kUserLabel, kPasswordLabel, kUser, kPassword,
                                                          kAuthentication};
constexpr std::initializer_list<int> kProxyServerInputs = {kAddress, kPort, kAuthentication};
constexpr std::initializer_list<int> kProxyLoginInputs = {kUser, kPassword};

const char* const kFolderTitle = "目录文件";

QPushButton* Button(const char* text, int number) {
  auto* button = Numbered(new QPushButton(Text(text)), number);
  button->setAutoDefault(false);
  return button;
}

QRadioButton* Radio(const char* text, int number) { return Numbered(new QRadioButton(Text(text)), number); }

QLabel* Label(const char* text, int number) { return Numbered(new QLabel(Text(text)), number); }

}  // namespace

CPage4::CPage4(QWidget* parent) : SettingsPage(kTemplate, Text("升级配置"), QSize(251, 166), parent) {
  auto* method_group = new QGroupBox(Text("下载方式"));
  auto* method_column = new QVBoxLayout(method_group);
  auto* http = Radio("HTTP", kHttp);
  auto* ftp = Radio("FTP", kFtp);
  auto* lan_share = Radio("局域网", kLanShare);
  RadioGroup(this, {http, ftp, lan_share});
  method_column->addWidget(http);
  method_column->addWidget(ftp);
  method_column->addWidget(lan_share);

  auto* connection_group = Numbered(new QGroupBox(Text("上网方式")), kConnectionGroup);
  auto* connection_column = new QVBoxLayout(connection_group);
  auto* dial_up = Radio("通过拨号上网", kDialUp);
  auto* browser = Radio("通过IE设置上网", kBrowser);
  auto* proxy = Radio("通过代理服务器（proxy）上网", kProxy);
  RadioGroup(this, {dial_up, browser, proxy});
  connection_column->addWidget(dial_up);
  connection_column->addWidget(browser);
  connection_column->addWidget(proxy);

  auto* ways = new QHBoxLayout;
  ways->addWidget(method_group, 1);
  ways->addWidget(connection_group, 2);

  // Stored by nothing and never shown; kept so the control exists as in the template.
  auto* upgrade_at_start = Numbered(new QCheckBox(Text("启动升级控制项")), kUpgradeAtStart);
  upgrade_at_start->hide();

  // The LAN group and the proxy group take turns in the same place.
  auto* lan_group = Numbered(new QGroupBox(Text("局域网升级设置")), kLanGroup);
  auto* lan_grid = new QGridLayout(lan_group);
  auto* browse = Button("<<", kBrowse);
  lan_grid->addWidget(Label("共享文件升级路径", kSharedPathLabel), 0, 0, 1, 2);
  lan_grid->addWidget(Numbered(new QLineEdit, kSharedPath), 1, 0);
  lan_grid->addWidget(browse, 1, 1);
  lan_grid->setColumnStretch(0, 1);

  auto* proxy_group = Numbered(new QGroupBox(Text("代理设置")), kProxyGroup);
  auto* proxy_grid = new QGridLayout(proxy_group);
  auto* password = Numbered(new QLineEdit, kPassword);
  password->setEchoMode(QLineEdit::Password);
  auto* port = Numbered(new QLineEdit, kPort);
  port->setMaximumWidth(dluX(50));
  proxy_grid->addWidget(Label("地址", kAddressLabel), 0, 0);
  proxy_grid->addWidget(Numbered(new QLineEdit, kAddress), 0, 1);
  proxy_grid->addWidget(Label("端口", kPortLabel), 0, 2);
  proxy_grid->addWidget(port, 0, 3);
  proxy_grid->addWidget(Label("用户", kUserLabel), 1, 0);
  proxy_grid->addWidget(Numbered(new QLineEdit, kUser), 1, 1);
  proxy_grid->addWidget(Label("口令", kPasswordLabel), 1, 2);
  proxy_grid->addWidget(password, 1, 3);
  proxy_grid->addWidget(Numbered(new QCheckBox(Text("认证")), kAuthentication), 2, 0, 1, 4);
  proxy_grid->setColumnStretch(1, 1);
  lan_group->hide();

  auto* download_tasks = Button("下载文件设置", kDownloadTasks);
  auto* timer = Button("启动定时设置", kTimer);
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
  connect(control<QCheckBox>(kAuthentication), &QCheckBox::clicked, this, [this] {
    TakeFields();
    ApplyStates(settings_.SetAuthentication(takeCheck(kAuthentication)));
  });
  connect(browse, &QPushButton::clicked, this, &CPage4::ChooseSharedFolder);
  connect(download_tasks, &QPushButton::clicked, this, &CPage4::OpenDownloadTasks);
  connect(timer, &QPushButton::clicked, this, [this] {
    if (openers_.timer) openers_.timer(this);
  });
}

void CPage4::LoadSettings(ProfileSession& files) {
  settings_.LoadSettings(files);
  ApplyStates(settings_.OpeningStates());
  ShowFields();
}

bool CPage4::TakeFields() {
  // The choices first, so that a refused text keeps no stale choice behind it.
  UpgradeFields& f = settings_.fields;
  f.download_method = takeRadio(kMethodButtons);
  f.connection = takeRadio(kConnectionButtons);
  f.authentication = takeCheck(kAuthentication);
  auto* password = control<QLineEdit>(kPassword);
  const std::optional<std::string> typed_password = ToGbk(password->text());
  if (!typed_password) {
    // The password is never quoted back.
    Messages().Warn(this, Text("提示"), Text("口令中有 GBK 编码无法表示的字符，设置文件不能保存它。请改用其他字符。"));
    password->setFocus(Qt::OtherFocusReason);
    password->selectAll();
    return false;
  }
  f.password = *typed_password;
  return takeText(kSharedPath, f.shared_path) && takeText(kAddress, f.proxy_address) &&
         takeText(kPort, f.proxy_port) && takeText(kUser, f.proxy_user);
}

void CPage4::SaveSettings(ProfileSession& files) const { settings_.SaveSettings(files); }

void CPage4::ShowFields() {
  showQuietly([this] {
    UpgradeFields& f = settings_.fields;
    showRadio(kMethodButtons, f.download_method);
    showRadio(kConnectionButtons, f.connection);
    showCheck(kAuthentication, f.authentication);
    showText(kPassword, f.password);
    showText(kSharedPath, f.shared_path);
    showText(kAddress, f.proxy_address);
    showText(kPort, f.proxy_port);
    showText(kUser, f.proxy_user);
  });
}

void CPage4::ApplyStates(const UpgradeControlStates& states) {
  const auto set = [this](std::initializer_list<int> numbers, const std::optional<bool>& state, auto member) {
    if (!state) return;
    for (int number : numbers) (control<QWidget>(number)->*member)(*state);
  };
  set(kLanGroupMembers, states.lan_group_visible, &QWidget::setVisible);
  set(kProxyGroupMembers, states.proxy_group_visible, &QWidget::setVisible);
  set(kConnectionButtons, states.connection_buttons_enabled, &QWidget::setEnabled);
  set(kProxyServerInputs, states.proxy_server_enabled, &QWidget::setEnabled);
  set(kProxyLoginInputs, states.proxy_login_enabled, &QWidget::setEnabled);
}

void CPage4::ChooseSharedFolder() {
  // The refill below shows the fields, so the other controls are taken first.
  if (!TakeFields()) return;
  const std::optional<std::string> gbk = ChooseGbkFolder(this, Text(kFolderTitle));
  if (!gbk) return;
  settings_.fields.shared_path = *gbk;
  ShowFields();
}

void CPage4::OpenDownloadTasks() {
  // The dialog gets the method and path as they stand on the page, saved or not.
  if (!TakeFields()) return;
  if (openers_.download_tasks) {
    openers_.download_tasks(this, settings_.GetDownloadMethod(), settings_.fields.shared_path);
  }
}

}  // namespace nuv::ui
