/*
 * Checks UpgradeSettings, the page holding the download method, the connection and proxy choices
 * and their texts. LoadSettings or ReadSettings fill its fields from the NuvNet section, and
 * SaveSettings writes eight keys back. The state methods turn the chosen method, connection and
 * authentication into which control groups are shown or enabled. ReadAndSave runs a read and a
 * save in one session on a fresh page, so each expected target is the whole section as written
 * into an empty file. The row table kRows and its order kTakeOrder are checked apart from any
 * file.
 */
#include "core/pages/upgrade/upgrade_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>

#include "core/settings/gbk.h"
#include "test_files.h"

namespace nuv {
namespace {

// The password is stored in the clear; nothing may make it printable by accident.
template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };
// The build fails if an operator<< for either type becomes visible here, since that would let a
// stream or a failure message print the fields, password included.
static_assert(!Streamable<UpgradeFields>);
static_assert(!Streamable<UpgradeSettings>);

class UpgradeSettingsTest : public test::TempDirTest {
 protected:
  // Reads `source` the given way, saves into a fresh target and returns its bytes.
  std::string ReadAndSave(std::string_view source, ReadKind kind) {
    // Each call starts from a new page and an emptied target, so the Load and Read runs of one
    // case cannot see each other's values.
    return Written(source, [&](ProfileSession& files) {
      UpgradeSettings page;
      if (kind == ReadKind::kLoad) {
        page.LoadSettings(files);
      } else {
        page.ReadSettings(files);
      }
      page.SaveSettings(files);
    });
  }
};

// The same GBK conversion as in the timer tests; value() throws when a literal has no GBK form.
std::string Gbk(const char* utf8) { return gbk::FromUtf8(utf8).value(); }

// The bytes SaveSettings gives an empty target: Address, Rz, DownLoad, PassWord, Port, PathName,
// User and Internet in this order, the three numbers in decimal and the texts as given.
std::string Saved(std::string_view address, int rz, int download, std::string_view password, std::string_view port,
                  std::string_view path, std::string_view user, int internet) {
  return "[NuvNet]\r\nAddress=" + std::string(address) + "\r\nRz=" + std::to_string(rz) +
         "\r\nDownLoad=" + std::to_string(download) + "\r\nPassWord=" + std::string(password) +
         "\r\nPort=" + std::string(port) + "\r\nPathName=" + std::string(path) + "\r\nUser=" + std::string(user) +
         "\r\nInternet=" + std::to_string(internet) + "\r\n";
}

// Load and Read agree on every value present; only a missing or empty DownLoad or Internet
// differs: -1 on load against 0 and 1 on read. Rz falls to 0 either way, even from "abc"; " 2x"
// gives 2, out-of-range indexes such as 7 and -5 pass through, Port stays text ("80a"), and a
// 150-byte Address returns as its first 99 bytes.
TEST_F(UpgradeSettingsTest, LoadAndReadDifferOnlyInEmptyRadioValues) {
  const std::string long_address(150, 'a');
  const std::string share = Gbk("\\\\srv\\升级");
  const struct {
    const char* name;
    std::string source;
    std::string loaded;  // target after LoadSettings + SaveSettings
    std::string read;    // target after ReadSettings + SaveSettings
  } cases[] = {
      {"no section: no method and no connection on load, HTTP and browser with no window", "",
       Saved("", 0, -1, "", "", "", "", -1), Saved("", 0, 0, "", "", "", "", 1)},
      {"empty values read as missing ones", "[NuvNet]\r\nDownLoad=\r\nInternet=\r\nRz=\r\n",
       Saved("", 0, -1, "", "", "", "", -1), Saved("", 0, 0, "", "", "", "", 1)},
      {"indexes are stored as they are, leading numbers taken",
       "[NuvNet]\r\nInternet=2\r\nDownLoad= 2x\r\nRz=1\r\nUser=bob\r\nPassWord=p@ss w\r\nPort=80a\r\nPathName=" +
           share + "\r\nAddress=proxy.lan\r\n",
       Saved("proxy.lan", 1, 2, "p@ss w", "80a", share, "bob", 2),
       Saved("proxy.lan", 1, 2, "p@ss w", "80a", share, "bob", 2)},
      {"zero is HTTP and dial-up, not 'none'", "[NuvNet]\r\nDownLoad=0\r\nInternet=0\r\nRz=abc\r\n",
       Saved("", 0, 0, "", "", "", "", 0), Saved("", 0, 0, "", "", "", "", 0)},
      {"out of range values are kept", "[NuvNet]\r\nDownLoad=7\r\nInternet=-5\r\n",
       Saved("", 0, 7, "", "", "", "", -5), Saved("", 0, 7, "", "", "", "", -5)},
      {"texts come back cut to 99 bytes", "[NuvNet]\r\nAddress=" + long_address + "\r\n",
       Saved(long_address.substr(0, 99), 0, -1, "", "", "", "", -1),
       Saved(long_address.substr(0, 99), 0, 0, "", "", "", "", 1)},
  };
  for (const auto& c : cases) {
    // Both ways run on the same source, each into its own fresh target.
    EXPECT_EQ(ReadAndSave(c.source, ReadKind::kLoad), c.loaded) << c.name;
    EXPECT_EQ(ReadAndSave(c.source, ReadKind::kRead), c.read) << c.name;
  }
}

TEST_F(UpgradeSettingsTest, DownloadMethodIsWhatWasRead) {
  ProfileSession files(MakeFile("source.ini", "[NuvNet]\r\nDownLoad=1\r\n"), Path("target.ini"));
  UpgradeSettings page;
  // A page that has read nothing reports -1.
  EXPECT_EQ(page.GetDownloadMethod(), -1);
  page.ReadSettings(files);
  EXPECT_EQ(page.GetDownloadMethod(), 1);
  ProfileSession empty(Path("missing.ini"), Path("target.ini"));
  // A second read replaces the method rather than keeping 1: a missing file reads as 0, the Read
  // default.
  page.ReadSettings(empty);
  EXPECT_EQ(page.GetDownloadMethod(), 0);
}

TEST_F(UpgradeSettingsTest, SavingBeforeReadingWritesInitialValues) {
  ProfileSession files(Path("missing.ini"), Path("target.ini"));
  // A default page already holds the Load defaults, -1 for DownLoad and Internet and 0 for Rz, and
  // empty texts.
  UpgradeSettings().SaveSettings(files);
  ASSERT_FALSE(files.Commit().has_value());
  EXPECT_EQ(test::ReadFile(Path("target.ini")), Saved("", 0, -1, "", "", "", "", -1));
}

// The page takes the rows in kTakeOrder: each row once, and every choice
// before the first text, so that a refused text leaves no stale choice.
TEST(UpgradeTakeOrderTest, TakesEveryRowOnceWithTheChoicesFirst) {
  // Counts how often each row index appears; the array starts at zero, and ASSERT_LT stops the
  // test before an index past kRows is counted.
  std::array<int, UpgradeSettings::kRows.size()> taken{};
  bool text_taken = false;
  for (std::size_t i : UpgradeSettings::kTakeOrder) {
    ASSERT_LT(i, taken.size());
    ++taken[i];
    // A row with a text member is a text row; every other row is a choice.
    const bool text = UpgradeSettings::kRows[i].text != nullptr;
    EXPECT_TRUE(text || !text_taken) << UpgradeSettings::kRows[i].key << " is taken after a text";
    text_taken = text_taken || text;
  }
  // Exactly one each, so a missing row or a repeated one fails here.
  for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], 1) << UpgradeSettings::kRows[i].key;
}

// Expected states in the order: lan group visible, proxy group visible, connection buttons
// enabled, proxy server enabled, proxy login enabled.
struct States {
  bool lan, proxy_group, connections, server, login;
};

// OpeningStates decides every state from the stored fields. The proxy server is enabled only for
// HTTP with connection 2, and the login only when authentication is also 1. Method -1 or an
// unknown 7 gives the HTTP-like template with the proxy inputs off, FTP shows the proxy group with
// everything in it off, and LAN shows only its own group.
TEST(UpgradeControlStatesTest, OpeningFollowsStoredMethodAndProxySetup) {
  const struct {
    const char* name;
    int method, connection, auth;
    States expected;
  } cases[] = {
      {"no method: the template, proxy inputs off", -1, 2, 1, {false, true, true, false, false}},
      {"HTTP, dial-up", 0, 0, 1, {false, true, true, false, false}},
      {"HTTP, browser", 0, 1, 0, {false, true, true, false, false}},
      {"HTTP, no connection", 0, -1, 1, {false, true, true, false, false}},
      {"HTTP, proxy without login", 0, 2, 0, {false, true, true, true, false}},
      {"HTTP, proxy with login", 0, 2, 1, {false, true, true, true, true}},
      {"FTP: proxy group shown but inert", 1, 2, 1, {false, true, false, false, false}},
      {"LAN share: only the shared path", 2, 2, 1, {true, false, false, false, false}},
      {"unknown method: the template", 7, 0, 0, {false, true, true, false, false}},
  };
  for (const auto& c : cases) {
    UpgradeSettings page;
    page.fields.download_method = c.method;
    page.fields.connection = c.connection;
    page.fields.authentication = c.auth;
    UpgradeControlStates s = page.OpeningStates();
    EXPECT_EQ(s.lan_group_visible, c.expected.lan) << c.name;
    EXPECT_EQ(s.proxy_group_visible, c.expected.proxy_group) << c.name;
    EXPECT_EQ(s.connection_buttons_enabled, c.expected.connections) << c.name;
    // These two states are optionals, and comparing an optional to a bool is true only when it
    // holds that value, so opening must give a definite state for each.
    EXPECT_EQ(s.proxy_server_enabled, c.expected.server) << c.name;
    EXPECT_EQ(s.proxy_login_enabled, c.expected.login) << c.name;
  }
}

// Each handler stores its choice and returns the states it affects, an empty optional meaning that
// the control keeps its state; the texts in the fields stay as they are.
TEST(UpgradeControlStatesTest, ClickHandlersChangeOnlyWhatTheyName) {
  UpgradeSettings page;
  page.fields.proxy_address = "proxy.lan";
  page.fields.password = "secret";

  // The default connection is not the proxy one, so HTTP gives the proxy inputs no state.
  UpgradeControlStates s = page.ChooseDownloadMethod(0);
  EXPECT_EQ(page.fields.download_method, 0);
  EXPECT_EQ(s.connection_buttons_enabled, true);
  EXPECT_EQ(s.proxy_group_visible, true);
  EXPECT_EQ(s.lan_group_visible, false);
  EXPECT_FALSE(s.proxy_server_enabled.has_value()) << "no proxy connection: inputs keep their state";

  // Choosing the proxy connection enables the server but gives the login no state until
  // SetAuthentication decides it.
  s = page.ChooseConnection(2);
  EXPECT_EQ(s.proxy_server_enabled, true);
  EXPECT_FALSE(s.proxy_login_enabled.has_value());
  s = page.SetAuthentication(1);
  EXPECT_EQ(s.proxy_login_enabled, true);
  EXPECT_EQ(page.fields.authentication, 1);

  s = page.ChooseDownloadMethod(1);
  EXPECT_EQ(s.connection_buttons_enabled, false);
  EXPECT_EQ(s.proxy_group_visible, true);
  EXPECT_EQ(s.proxy_server_enabled, false);
  EXPECT_EQ(s.proxy_login_enabled, false);
  EXPECT_EQ(page.fields.connection, 2) << "FTP keeps the connection choice";

  // Going back to HTTP rebuilds both states from the kept connection 2 and authentication 1.
  s = page.ChooseDownloadMethod(0);
  EXPECT_EQ(s.proxy_server_enabled, true) << "back to HTTP with a proxy";
  EXPECT_EQ(s.proxy_login_enabled, true);

  s = page.ChooseDownloadMethod(2);
  EXPECT_EQ(s.lan_group_visible, true);
  EXPECT_EQ(s.proxy_group_visible, false);
  EXPECT_EQ(s.connection_buttons_enabled, false);

  // With HTTP and a connection other than the proxy one, both proxy inputs turn off, while the
  // address and password remain in the fields.
  page.ChooseDownloadMethod(0);
  s = page.ChooseConnection(0);
  EXPECT_EQ(s.proxy_server_enabled, false);
  EXPECT_EQ(s.proxy_login_enabled, false);
  EXPECT_EQ(page.fields.proxy_address, "proxy.lan") << "disabled inputs keep their texts";
  EXPECT_EQ(page.fields.password, "secret");
}

// HTTP with a proxy connection sets the login by "Rz": 1 enables it, 0
// disables it, and any other stored value leaves it as it is.
TEST(UpgradeHandlersTest, HttpWithAProxySetsTheLoginOnlyForRzZeroOrOne) {
  // Authentication holds the stored Rz unchecked, so values such as 2, -1 or 7 reach the handler;
  // for them the login gets no state, while the server is still enabled.
  const struct {
    int rz;
    std::optional<bool> login;
  } cases[] = {{1, true}, {0, false}, {2, std::nullopt}, {-1, std::nullopt}, {7, std::nullopt}};
  for (const auto& c : cases) {
    UpgradeSettings page;
    page.fields.connection = UpgradeSettings::kProxy;
    page.fields.authentication = c.rz;
    const UpgradeControlStates s = page.ChooseDownloadMethod(UpgradeSettings::kHttp);
    EXPECT_EQ(s.proxy_server_enabled, true) << c.rz;
    EXPECT_EQ(s.proxy_login_enabled, c.login) << c.rz;
  }
}

}  // namespace
}  // namespace nuv
