// CPage4 through the sheet: the groups shown and enabled by the download
// method, the connection and the proxy login, the folder chooser, and the
// download task dialog handed the page's method and path as they stand.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <set>

#include "core/resources/upgrade_page.h"
#include "ui/pages/upgrade/upgrade_page.h"
#include "ui_test_support.h"
#include "ui_user_input.h"

namespace nuv::test {
namespace {

namespace r = res::upgrade_page;

// The NuvNet keys in the order SavedTarget writes them. Each `saved` array pairs its values with
// these by index, so `saved[3]` is PassWord and `saved[5]` is PathName.
constexpr std::array<const char*, 8> kKeys = {"Address", "Rz", "DownLoad", "PassWord",
                                              "Port",    "PathName", "User", "Internet"};
// Controls of the local-network share. Every case expects them shown exactly when the proxy group
// below is hidden, so the two groups swap places with the method.
constexpr std::array<int, 4> kLanGroup = {r::kLanFrame.id, r::kSharedPathLabel.id, r::kSharedPath.id, r::kBrowse.id};
constexpr std::array<int, 10> kProxyGroup = {r::kProxyFrame.id,    r::kAddressLabel.id,  r::kPortLabel.id,
                                             r::kAddress.id,       r::kPort.id,          r::kUserLabel.id,
                                             r::kPasswordLabel.id, r::kUser.id,          r::kPassword.id,
                                             r::kAuthentication.id};
// The connection buttons. The cases expect them enabled with HTTP or with no method ticked, and
// disabled with FTP or the share.
constexpr std::array<int, 3> kConnections = {r::kDialUp.id, r::kBrowser.id, r::kProxy.id};
// Address, port and the login box are enabled only with HTTP and the proxy connection. User and
// password also need the login box ticked.
constexpr std::array<int, 5> kProxyInputs = {r::kAddress.id, r::kPort.id, r::kAuthentication.id, r::kUser.id,
                                             r::kPassword.id};

// The whole target file expected after OK: a STRATEGY CONFIGRATIONS section with serial number 4,
// then NuvNet with all eight keys, empty values included, converted to GBK.
std::string SavedTarget(const std::array<const char*, 8>& values) {
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  for (std::size_t i = 0; i < kKeys.size(); ++i) entries.emplace_back(kKeys[i], values[i]);
  // The expected texts are written in UTF-8; the file holds GBK.
  return Gbk(IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", "4"}}) + IniSection("NuvNet", entries));
}

class UpgradePageTest : public PageTest<ui::CPage4> {
 protected:
  std::unique_ptr<ui::CConfigSheet> Open(std::string_view section_body) {
    // Page 4 alone, reading its NuvNet section from the source file.
    return OpenPage(4, "NuvNet", section_body);
  }
  // Keystrokes rather than setText, so the page reacts as it would to a user's edit.
  void Type(int number, const char* text) { TypeOver(Control<QLineEdit>(page_, number), Q(text)); }
  // isVisible is false when the control or any ancestor is hidden; with the sheet shown, this
  // tells whether the page's layout hides it.
  bool Shown(int number) const { return Control<QWidget>(page_, number)->isVisible(); }
  template <std::size_t N>
  void ExpectShown(const std::array<int, N>& numbers, bool shown) const {
    for (int number : numbers) EXPECT_EQ(Shown(number), shown) << number;
  }
  template <std::size_t N>
  void ExpectEnabled(const std::array<int, N>& numbers, bool enabled) const {
    for (int number : numbers) EXPECT_EQ(Enabled(number), enabled) << number;
  }
  QString TextOf(int number) const { return Control<QLineEdit>(page_, number)->text(); }
};

TEST_F(UpgradePageTest, LoadsGroupsByMethodAndOkWritesTheKeysBack) {
  struct Case {
    const char* name;
    const char* section;
    std::set<int> ticked;
    bool lan_shown;
    bool connections_enabled;
    std::set<int> proxy_inputs_enabled;
    std::array<const char*, 8> saved;
  };
  // The first case shows the defaults: no method or connection saves -1, an unticked login saves
  // 0. In the LAN case the hidden proxy values still load and save back unchanged. In the last
  // case Internet=2x ticks the proxy and saves as 2, while DownLoad=7 ticks nothing and saves -1.
  const Case cases[] = {
      {"empty section: nothing chosen, the template's groups", "", {}, false, true, {},
       {"", "0", "-1", "", "", "", "", "-1"}},
      {"local network share of the example strategy",
       "Address=proxy.corp.example\nRz=1\nDownLoad=2\nPassWord=s3cret-proxy\nPort=8080\n"
       "PathName=\\\\NUVSRV\\升级共享\\版本誠\\\nUser=netadmin\nInternet=2\n",
       {r::kLanShare.id, r::kProxy.id, r::kAuthentication.id}, true, false, {},
       {"proxy.corp.example", "1", "2", "s3cret-proxy", "8080", "\\\\NUVSRV\\升级共享\\版本誠\\", "netadmin", "2"}},
      {"FTP: proxy group inert", "DownLoad=1\nInternet=2\nRz=1\nAddress=10.0.0.8\n",
       {r::kFtp.id, r::kProxy.id, r::kAuthentication.id}, false, false, {},
       {"10.0.0.8", "1", "1", "", "", "", "", "2"}},
      {"HTTP through a proxy without login", "DownLoad=0\nInternet=2\nRz=0\nPort=3128\n", {r::kHttp.id, r::kProxy.id},
       false, true, {r::kAddress.id, r::kPort.id, r::kAuthentication.id}, {"", "0", "0", "", "3128", "", "", "2"}},
      {"HTTP through a proxy with login", "DownLoad=0\nInternet=2\nRz=1\nUser=张三\n",
       {r::kHttp.id, r::kProxy.id, r::kAuthentication.id}, false, true,
       {kProxyInputs.begin(), kProxyInputs.end()}, {"", "1", "0", "", "", "", "张三", "2"}},
      // No method is chosen and the template's layout stays; taken back as none.
      {"unknown method and connection", "DownLoad=7\nInternet=2x\n", {r::kProxy.id}, false, true, {},
       {"", "0", "-1", "", "", "", "", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens a fresh sheet; OpenPage deletes the target first, so the comparison sees
    // only this case's save.
    auto sheet = Open(c.section);
    for (int number : {r::kHttp.id, r::kFtp.id, r::kLanShare.id, r::kDialUp.id, r::kBrowser.id, r::kProxy.id,
                       r::kAuthentication.id}) {
      // The ticks must match the set exactly: a listed button outside it must be clear.
      EXPECT_EQ(Ticked(number), c.ticked.count(number) == 1) << number;
    }
    ExpectShown(kLanGroup, c.lan_shown);
    ExpectShown(kProxyGroup, !c.lan_shown);
    ExpectEnabled(kConnections, c.connections_enabled);
    for (int number : kProxyInputs) EXPECT_EQ(Enabled(number), c.proxy_inputs_enabled.count(number) == 1) << number;
    EXPECT_FALSE(Shown(r::kUpgradeAtStart.id)) << "never shown";
    EXPECT_EQ(TextOf(r::kSharedPath.id), Q(c.saved[5]));
    EXPECT_EQ(TextOf(r::kPassword.id), Q(c.saved[3]));
    Press(*sheet, res::config_sheet::kOk.id);
    // A sheet still open means OK was refused; the warnings explain why.
    EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
    EXPECT_EQ(ReadFile(target_), SavedTarget(c.saved));
  }
  EXPECT_TRUE(messages.shown.empty()) << ShownTexts();
}

TEST_F(UpgradePageTest, ProxySetupFollowsConnectionAndAuthentication) {
  // Internet=1 is not the proxy connection, so all proxy inputs start disabled.
  auto sheet = Open("DownLoad=0\nInternet=1\n");
  ExpectEnabled(kProxyInputs, false);
  Click(r::kProxy.id);
  EXPECT_TRUE(Enabled(r::kAddress.id));
  EXPECT_TRUE(Enabled(r::kPort.id));
  EXPECT_TRUE(Enabled(r::kAuthentication.id));
  // The login box is enabled but unticked, so the user field stays off.
  EXPECT_FALSE(Enabled(r::kUser.id));
  Click(r::kAuthentication.id);
  EXPECT_TRUE(Enabled(r::kUser.id));
  EXPECT_TRUE(Enabled(r::kPassword.id));
  Type(r::kAddress.id, "proxy.example");
  Type(r::kPort.id, "80x");  // the port is text as typed
  Type(r::kUser.id, "李四");
  Type(r::kPassword.id, "pa ss");
  EXPECT_EQ(Control<QLineEdit>(page_, r::kPassword.id)->echoMode(), QLineEdit::Password);
  const QString shown = Control<QLineEdit>(page_, r::kPassword.id)->displayText();
  // "pa ss" has five characters, space included, so five mask characters are expected.
  EXPECT_EQ(shown.size(), 5) << "one mask character per character";
  EXPECT_FALSE(shown.contains(Q("pa")));

  Click(r::kDialUp.id);
  ExpectEnabled(kProxyInputs, false);
  Press(*sheet, res::config_sheet::kOk.id);
  // Dial-up saves Internet=0; Rz stays 1 because the login box keeps its tick while disabled.
  EXPECT_EQ(ReadFile(target_), SavedTarget({"proxy.example", "1", "0", "pa ss", "80x", "", "李四", "0"}))
      << "disabled inputs keep and save their texts";
}

TEST_F(UpgradePageTest, MethodButtonsSwapTheGroupsAndKeepTheProxySetup) {
  auto sheet = Open("DownLoad=0\nInternet=2\nRz=1\nAddress=a.example\nUser=u\nPassWord=p\n");
  // FTP shows the proxy group but leaves every connection and proxy input disabled.
  Click(r::kFtp.id);
  ExpectShown(kLanGroup, false);
  ExpectShown(kProxyGroup, true);
  ExpectEnabled(kConnections, false);
  ExpectEnabled(kProxyInputs, false);
  EXPECT_TRUE(Ticked(r::kProxy.id)) << "the connection choice stays";

  Click(r::kLanShare.id);
  ExpectShown(kLanGroup, true);
  ExpectShown(kProxyGroup, false);
  ExpectEnabled(kConnections, false);

  Click(r::kHttp.id);  // the proxy connection's inputs come back with the login
  ExpectShown(kLanGroup, false);
  ExpectShown(kProxyGroup, true);
  ExpectEnabled(kConnections, true);
  ExpectEnabled(kProxyInputs, true);

  Click(r::kFtp.id);
  Press(*sheet, res::config_sheet::kOk.id);
  // FTP saves DownLoad=1; the proxy address, login and connection loaded at the start come through
  // every swap unchanged.
  EXPECT_EQ(ReadFile(target_), SavedTarget({"a.example", "1", "1", "p", "", "", "u", "2"}));
}

TEST_F(UpgradePageTest, FolderButtonChoosesTheSharedPath) {
  struct Case {
    const char* name;
    std::optional<QString> answer;
    const char* path;  // the shared path afterwards
    std::size_t warnings;
  };
  // Hangul has no GBK form, so that pick draws one warning and leaves the old path in place.
  const Case cases[] = {
      {"a chosen folder", Q("/srv/升级共享"), "/srv/升级共享", 0},
      {"cancelled", std::nullopt, "\\\\old\\share", 0},
      {"a name GBK cannot hold is refused", Q("/srv/한글"), "\\\\old\\share", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // `folders` is reset by assignment, not replaced, so the pointer UiTest installed stays valid;
    // `calls` then counts only this case.
    messages.shown.clear();
    folders = FakeFolders();
    folders.answer = c.answer;
    auto sheet = Open("DownLoad=2\nPathName=\\\\old\\share\n");
    Click(r::kBrowse.id);
    EXPECT_EQ(folders.calls, 1);
    EXPECT_EQ(folders.asked_title, Q("目录文件"));
    EXPECT_EQ(TextOf(r::kSharedPath.id), Q(c.path));
    EXPECT_EQ(messages.shown.size(), c.warnings) << ShownTexts();
    Press(*sheet, res::config_sheet::kOk.id);
    // Value reads the saved GBK back as UTF-8, so it compares directly with the expected path.
    EXPECT_EQ(Value(target_, "NuvNet", "PathName"), c.path);
  }
}

TEST_F(UpgradePageTest, SharedPathLongerThanAReadGivesBackIsRefused) {
  const QString longest = "\\\\srv\\" + QString(93, QChar('p'));  // 99 bytes
  const QString too_long = longest + Q("长");            // 101 bytes in GBK

  // Chosen: the pick is dropped with the message.
  auto sheet = Open("DownLoad=2\nPathName=\\\\old\\share\n");
  folders.answer = too_long;
  Click(r::kBrowse.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("99"))) << ShownTexts();
  EXPECT_EQ(TextOf(r::kSharedPath.id), Q("\\\\old\\share"));

  // Typed: leaving the page (here OK) is refused and nothing is written.
  messages.shown.clear();
  // setText bypasses the chooser's check; the length is then checked only when the page is left.
  Control<QLineEdit>(page_, r::kSharedPath.id)->setText(too_long);
  Press(*sheet, res::config_sheet::kOk.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("99"))) << ShownTexts();
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_FALSE(std::filesystem::exists(target_));
  // At exactly 99 bytes the path is accepted and read back whole. It is ASCII, so toStdString
  // matches the GBK bytes.
  Control<QLineEdit>(page_, r::kSharedPath.id)->setText(longest);
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
  EXPECT_EQ(Value(target_, "NuvNet", "PathName"), longest.toStdString());
}

TEST_F(UpgradePageTest, DownloadTasksGetTheUnsavedMethodAndPathAndTimerOpens) {
  auto sheet = Open("DownLoad=2\nPathName=\\\\old\\share\n");
  struct Opened {
    QWidget* parent;
    int method;
    std::string path;
  };
  std::vector<Opened> opened;
  int timers = 0;
  // The first hook opens the download tasks with the parent, method and path; the second opens the
  // timer with the parent alone.
  page_->SetDialogOpeners({[&](QWidget* parent, int method, const std::string& path) {
                             opened.push_back({parent, method, path});
                           },
                           [&](QWidget* parent) {
                             EXPECT_EQ(parent, page_);
                             ++timers;
                           }});
  // Typed but never saved: the hook must still receive this text, in GBK.
  Type(r::kSharedPath.id, "\\\\新\\共享");
  Click(r::kDownloadTasks.id);
  Click(r::kFtp.id);
  Click(r::kDownloadTasks.id);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].parent, page_);
  // 2 is the share loaded from DownLoad=2; after FTP is clicked the hook gets 1, the value FTP
  // saves.
  EXPECT_EQ(opened[0].method, 2);
  EXPECT_EQ(opened[0].path, Gbk("\\\\新\\共享")) << "the path as typed, in GBK";
  EXPECT_EQ(opened[1].method, 1);
  Click(r::kTimer.id);
  EXPECT_EQ(timers, 1);

  // No choice on the page hands over -1.
  sheet = Open("");
  opened.clear();
  page_->SetDialogOpeners({[&](QWidget* parent, int method, const std::string& path) {
                             opened.push_back({parent, method, path});
                           },
                           {}});
  Click(r::kDownloadTasks.id);
  Click(r::kTimer.id);  // an empty hook opens nothing
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].method, -1);
  EXPECT_EQ(opened[0].path, "");
  // Cancel writes nothing, so the target never appears.
  Press(*sheet, res::config_sheet::kCancel.id);
  EXPECT_FALSE(std::filesystem::exists(target_));
}

TEST_F(UpgradePageTest, TextGbkCannotHoldIsRefusedAndAPasswordIsNeverQuoted) {
  auto sheet = Open("DownLoad=0\nInternet=2\nRz=1\n");
  // The Hangul character has no GBK form, so OK is refused on this field.
  Type(r::kPassword.id, "pass한");
  Press(*sheet, res::config_sheet::kOk.id);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("GBK"))) << ShownTexts();
  EXPECT_FALSE(messages.shown[0].text.contains(Q("pass한"))) << "the password is never shown";
  // Focus moves to the offending field.
  EXPECT_TRUE(Control<QLineEdit>(page_, r::kPassword.id)->hasFocus());
  EXPECT_TRUE(sheet->isVisible());

  Type(r::kPassword.id, "password");
  // The emoji is outside GBK too. The warnings were not cleared, so a second one is expected.
  Type(r::kAddress.id, "代理😀");
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(Control<QLineEdit>(page_, r::kAddress.id)->hasFocus());
  // Neither refusal wrote anything.
  EXPECT_FALSE(std::filesystem::exists(target_));
  Type(r::kAddress.id, "代理");
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
  EXPECT_EQ(Value(target_, "NuvNet", "Address"), "代理");
  EXPECT_EQ(Value(target_, "NuvNet", "PassWord"), "password");
}

}  // namespace
}  // namespace nuv::test
