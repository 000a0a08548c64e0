/*
 * Tests how the communication page reads and saves its six proppage5 keys, with a fake LocalHost
 * supplying this computer's name and address. Each case writes an optional source, runs a read
 * step and SaveSettings through one profile session, and compares the target's bytes with an
 * expected proppage5 section. The fake counts its lookups, showing the host is asked once when
 * neither a name nor an address is stored and not otherwise.
 */
#include "core/pages/general/communication_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "test_files.h"

namespace nuv {
namespace {

// A host with a given identity, counting how often it is asked.
class FakeHost final : public LocalHost {
 public:
  explicit FakeHost(std::optional<HostIdentity> identity) : identity_(std::move(identity)) {}
  std::optional<HostIdentity> Lookup() const override {
    // Lookup is const, so the counter is mutable.
    ++lookups;
    return identity_;
  }
  mutable int lookups = 0;

 private:
  std::optional<HostIdentity> identity_;
};

class CommunicationSettingsTest : public test::TempDirTest {
 protected:
  // Reads `source` (nullopt: no source file) with `read`, saves, and returns the target's bytes.
  template <class ReadStep>
  std::string Transfer(const std::optional<std::string>& source, CommunicationSettings& page, ReadStep read) {
    // Written is handed the source and a step over the session; the step reads then saves, so one
    // call covers a whole transfer.
    return Written(source, [&](ProfileSession& files) {
      read(page, files);
      page.SaveSettings(files);
    });
  }
};

// Builds the expected target with the keys in this order, which the byte comparison holds
// SaveSettings to.
std::string Target(std::string_view server, std::string_view remote, std::string_view message,
                   std::string_view report, std::string_view port, std::string_view ip) {
  return test::IniSection("proppage5", {{"m_servername", server},
                                        {"m_remote", remote},
                                        {"m_message", message},
                                        {"m_reporttoserver", report},
                                        {"m_port", port},
                                        {"m_ip", ip}});
}

struct Case {
  const char* name;
  std::optional<std::string> source;
  std::optional<HostIdentity> host;
  std::string target;
  // How many times the host must be asked during the case.
  int lookups;
};

TEST_F(CommunicationSettingsTest, ReadingAndSavingWithTheLocalDefault) {
  const HostIdentity self{"client-07", "192.168.1.7"};
  const Case cases[] = {
      {"missing file: this computer, boxes ticked", std::nullopt, self,
       Target("client-07", "1", "1", "1", "", "192.168.1.7"), 1},
      {"missing file, name not resolvable: both empty, boxes still ticked", std::nullopt, std::nullopt,
       Target("", "1", "1", "1", "", ""), 1},
      {"empty values read as missing ones",
       "[proppage5]\r\nm_servername=\r\nm_ip=\r\nm_remote=\r\nm_message=\r\nm_reporttoserver=\r\n", self,
       Target("client-07", "1", "1", "1", "", "192.168.1.7"), 1},
      {"only the name: no default", "[proppage5]\r\nm_servername=CONSOLE\r\n", self,
       Target("CONSOLE", "1", "1", "1", "", ""), 0},
      {"only the address: no default", "[proppage5]\r\nm_ip=10.0.0.1\r\n", self,
       Target("", "1", "1", "1", "", "10.0.0.1"), 0},
      {"stored values kept; port is text",
       "[proppage5]\r\nm_port=abc9\r\nm_ip=10.0.0.1\r\nm_servername=CONSOLE\r\nm_remote=0\r\nm_message= 2\r\n"
       "m_reporttoserver=x\r\nm_account =1\r\n",
       self, Target("CONSOLE", "0", "2", "0", "abc9", "10.0.0.1"), 0},
  };
  // The stored-values case shows the reading rules: m_message ` 2` reads as 2, m_reporttoserver
  // `x` as 0, and m_port keeps the text `abc9`.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host(c.host);
    CommunicationSettings page(host);
    EXPECT_EQ(Transfer(c.source, page, [](auto& p, auto& f) { p.ReadSettings(f); }), c.target);
    EXPECT_EQ(host.lookups, c.lookups);
  }
}

TEST_F(CommunicationSettingsTest, LoadingReadsLikeTheTransfer) {
  const std::optional<std::string> source = "[proppage5]\r\nm_remote=0\r\nm_port=2967\r\n";
  FakeHost host(HostIdentity{"client-07", "192.168.1.7"});
  // Two pages over one host, so the host's count covers both transfers.
  CommunicationSettings loaded(host), read(host);
  EXPECT_EQ(Transfer(source, loaded, [](auto& p, auto& f) { p.LoadSettings(f); }),
            Transfer(source, read, [](auto& p, auto& f) { p.ReadSettings(f); }));
  // Loading must leave the fields as reading does: the missing name takes the host's name and the
  // missing m_message reads as 1.
  EXPECT_EQ(loaded.fields.m_servername, "client-07");
  EXPECT_EQ(loaded.fields.m_remote, 0);
  EXPECT_EQ(loaded.fields.m_message, 1);
  EXPECT_EQ(loaded.fields.m_port, "2967");
}

TEST_F(CommunicationSettingsTest, InitialFieldsSaveClearBoxesAndEmptyTexts) {
  FakeHost host(std::nullopt);
  CommunicationSettings page(host);
  // With no read the fields keep their initial values, boxes 0 and texts empty, and the host is
  // never asked.
  EXPECT_EQ(Transfer(std::nullopt, page, [](auto&, auto&) {}), Target("", "0", "0", "0", "", ""));
  EXPECT_EQ(host.lookups, 0);
}

}  // namespace
}  // namespace nuv
