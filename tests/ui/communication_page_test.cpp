// CPage6: the local default, the three boxes ticked by default, the port kept
// as text, and what OK writes.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <array>

#include "core/resources/communication_page.h"
#include "ui/pages/general/communication_page.h"
#include "ui_test_support.h"

namespace nuv::test {
namespace {

namespace r = res::communication_page;

// Stands in for the page's host lookup so each case chooses this computer's name and address; an
// empty `identity` plays a host whose name cannot be resolved.
class FakeHost final : public LocalHost {
 public:
  std::optional<HostIdentity> Lookup() const override { return identity; }
  std::optional<HostIdentity> identity;
};

// The order the page writes its proppage5 keys in; Section pairs the i-th value with the i-th key,
// so every `saved` array must follow this order.
constexpr std::array<const char*, 6> kKeys = {"m_servername",     "m_remote", "m_message",
                                              "m_reporttoserver", "m_port",   "m_ip"};

// Builds the expected target text; each value is turned into GBK first because ReadFile compares
// the stored bytes, not decoded text.
std::string Section(const std::array<const char*, 6>& values) {
  std::vector<std::string> gbk;
  for (const char* value : values) gbk.push_back(Gbk(value));
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  for (std::size_t i = 0; i < kKeys.size(); ++i) entries.emplace_back(kKeys[i], gbk[i]);
  return IniSection("proppage5", entries);
}

class CommunicationPageTest : public UiTest {
 protected:
  QLineEdit* Edit(const QWidget* page, int number) const { return Control<QLineEdit>(page, number); }
};

// Each case loads the page on its own from a GBK source, checks what the controls show, then
// takes, saves and commits to a fresh target that must hold exactly `saved` in kKeys order,
// defaults included.
TEST_F(CommunicationPageTest, LoadsWithTheLocalDefaultAndSavesWhatItShows) {
  struct Case {
    const char* name;
    const char* section;
    std::optional<HostIdentity> host;
    // Same order as the three checks that follow LoadSettings.
    std::array<bool, 3> ticked;  // kReportToServer, kRemote, kMessage
    // Entries 1 to 3 are the box states as "1" or "0", matching `ticked` as remote, message,
    // report-to-server.
    std::array<const char*, 6> saved;  // also what the edits show: name, -, -, -, port, address
  };
  const HostIdentity self{"pc-07", "10.1.2.3"};
  // The second case shows the default is all or nothing: a stored address alone keeps the name
  // empty even though the host has one. The fourth shows an unresolvable host leaving both edits
  // empty while the boxes still default to ticked.
  const Case cases[] = {
      {"nothing stored: this computer, every box ticked", "", self, {true, true, true},
       {"pc-07", "1", "1", "1", "", "10.1.2.3"}},
      {"only the address: no default", "m_ip=192.168.1.9\nm_remote=0\n", self, {true, false, true},
       {"", "0", "1", "1", "", "192.168.1.9"}},
      {"the port is text, kept as it is", "m_servername=监控中心\nm_port=95x端口\nm_message=0\nm_reporttoserver=0\n",
       self, {false, true, false}, {"监控中心", "1", "0", "0", "95x端口", ""}},
      {"no resolvable name: both stay empty", "m_remote=0\n", std::nullopt, {true, false, true},
       {"", "0", "1", "1", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The section header is written even when `section` is empty, so the first case loads from a
    // present but empty section.
    const std::string source = MakeGbkFile("source.ini", "[proppage5]\n" + std::string(c.section));
    const std::string target = Path("target.ini");
    // Removed first so the comparison at the end sees only this case's output.
    std::filesystem::remove(target);
    FakeHost host;
    host.identity = c.host;
    ui::CPage6 page(host);
    page.show();
    ProfileSession files(source, target);
    page.LoadSettings(files);

    EXPECT_EQ(Control<QCheckBox>(&page, r::kReportToServer.id)->isChecked(), c.ticked[0]);
    EXPECT_EQ(Control<QCheckBox>(&page, r::kRemote.id)->isChecked(), c.ticked[1]);
    EXPECT_EQ(Control<QCheckBox>(&page, r::kMessage.id)->isChecked(), c.ticked[2]);
    EXPECT_EQ(Edit(&page, r::kServerName.id)->text(), Q(c.saved[0]));
    EXPECT_EQ(Edit(&page, r::kPort.id)->text(), Q(c.saved[4]));
    EXPECT_EQ(Edit(&page, r::kIp.id)->text(), Q(c.saved[5]));
    EXPECT_FALSE(Edit(&page, r::kPort.id)->isEnabled()) << "the port is shown, not edited";
    EXPECT_FALSE(page.isChanged()) << "filling the controls is no command of the user";

    // TakeFields must succeed before SaveSettings, since it moves the control values into what is
    // saved.
    ASSERT_TRUE(page.TakeFields());
    page.SaveSettings(files);
    // Commit yields nothing on success, so a false result means the target was written.
    ASSERT_FALSE(files.Commit());
    EXPECT_EQ(ReadFile(target), Section(c.saved));
  }
}

TEST_F(CommunicationPageTest, UserEditsReachTheTargetOnOk) {
  const std::string source = MakeGbkFile(
      "source.ini", "[proppage5]\nm_servername=监控中心\nm_remote=1\nm_message=1\nm_reporttoserver=1\nm_port=9527\n"
                    "m_ip=192.168.10.5\n");
  const std::string target = Path("target.ini");
  // Mode "1" arguments: source, page list "6", "e", target.
  auto sheet = OpenSheet({"1", source, "6", "e", target});
  QWidget* page = sheet->page(6);
  ASSERT_NE(page, nullptr);

  // The source stored m_remote=1, so this click clears it and "0" is expected below.
  ClickButton(Control<QCheckBox>(page, r::kRemote.id));
  QLineEdit* name = Edit(page, r::kServerName.id);
  TypeOver(name, Q("监控二号"));
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible()) << ShownTexts();
  // The page list section comes before proppage5, and every other value passes through unchanged
  // from the source.
  EXPECT_EQ(ReadFile(target), IniSection("STRATEGY CONFIGRATIONS", {{"SERIAL NMBER", "6"}}) +
                                  Section({"监控二号", "0", "1", "1", "9527", "192.168.10.5"}));
}

// The source stores no box keys, so all three load ticked; each round clears one box, and only its
// key must read "0".
TEST_F(CommunicationPageTest, EachBoxTheUserClearsIsWritten) {
  const struct {
    int box;
    const char* key;
  } boxes[] = {{r::kReportToServer.id, "m_reporttoserver"}, {r::kRemote.id, "m_remote"}, {r::kMessage.id, "m_message"}};
  const std::string source = MakeGbkFile("source.ini", "[proppage5]\nm_servername=监控中心\n");
  const std::string target = Path("target.ini");
  for (const auto& clicked : boxes) {
    SCOPED_TRACE(clicked.key);
    // Each round opens a new sheet against a removed target, so a value left by the previous round
    // cannot pass the check.
    std::filesystem::remove(target);
    auto sheet = OpenSheet({"1", source, "6", "e", target});
    ClickButton(Control<QCheckBox>(sheet->page(6), clicked.box));
    Press(*sheet, res::config_sheet::kOk.id);
    for (const auto& box : boxes) {
      EXPECT_EQ(Value(target, "proppage5", box.key), box.box == clicked.box ? "0" : "1") << box.key;
    }
  }
}

TEST_F(CommunicationPageTest, TextThatGbkCannotHoldIsRefused) {
  const std::string source = MakeGbkFile("source.ini", "[proppage5]\nm_servername=监控中心\nm_ip=10.0.0.1\n");
  const std::string target = Path("target.ini");
  auto sheet = OpenSheet({"1", source, "6", "e", target});
  QLineEdit* address = Edit(sheet->page(6), r::kIp.id);
  address->setFocus();
  TypeText(address, Q("한"));
  Press(*sheet, res::config_sheet::kOk.id);
  // Exactly one warning: it names the encoding, the field's caption and the character that cannot
  // be stored.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(Q("GBK"))) << ShownTexts();
  // The field by its caption in the grid, and the character the file cannot hold.
  EXPECT_TRUE(messages.shown[0].text.contains(Q("“监控机IP”"))) << ShownTexts();
  EXPECT_TRUE(messages.shown[0].text.contains(Q("“한”"))) << ShownTexts();
  EXPECT_TRUE(sheet->isVisible());
  // Focus returns to the refused field, and the sheet stays open without writing.
  EXPECT_EQ(sheet->focusWidget(), address);
  EXPECT_FALSE(std::filesystem::exists(target)) << "no question marks are stored";

  QTest::keyClick(address, Qt::Key_End);
  QTest::keyClick(address, Qt::Key_Backspace);
  Press(*sheet, res::config_sheet::kOk.id);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(Value(target, "proppage5", "m_ip"), "10.0.0.1");
}

}  // namespace
}  // namespace nuv::test
