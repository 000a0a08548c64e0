/*
 * Checks how the local IPv4 address is chosen. PreferredIpv4 takes the first address whose first
 * byte is not 127 and otherwise falls back to the first loopback address. It gives nothing for an
 * empty list. A second test compares the system lookup with this machine's own interfaces.
 */
#include "core/pages/general/local_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nuv {
namespace {

TEST(LocalHostTest, PrefersTheFirstAddressOutsideLoopback) {
  // Each case lists addresses in interface order, with the dotted text expected or no result.
  const struct {
    const char* name;
    std::vector<Ipv4Address> addresses;
    std::optional<std::string> ip;
  } cases[] = {
      {"loopback listed first is passed over", {{127, 0, 0, 1}, {10, 0, 0, 5}, {192, 168, 1, 9}}, "10.0.0.5"},
      {"the whole 127 network is loopback", {{127, 0, 1, 1}, {192, 0, 2, 2}}, "192.0.2.2"},
      {"the first of several others", {{172, 16, 0, 1}, {127, 0, 0, 1}, {10, 0, 0, 5}}, "172.16.0.1"},
      {"loopback only when there is no other", {{127, 0, 1, 1}, {127, 0, 0, 1}}, "127.0.1.1"},
      {"bytes above 127 print unsigned", {{255, 254, 128, 0}}, "255.254.128.0"},
      {"no address", {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PreferredIpv4(c.addresses), c.ip) << c.name;
}

// On a machine with an interface outside loopback the default names one of
// its interfaces, whatever the own name resolves to.
TEST(LocalHostTest, SystemDefaultSkipsLoopbackWhenTheMachineHasAnotherAddress) {
  const std::vector<Ipv4Address> interfaces = InterfaceIpv4Addresses();
  const auto outside =
      std::find_if(interfaces.begin(), interfaces.end(), [](const Ipv4Address& a) { return a[0] != 127; });
  if (outside == interfaces.end()) GTEST_SKIP() << "this machine has no IPv4 address outside loopback";
  const std::optional<HostIdentity> self = SystemLocalHost().Lookup();
  ASSERT_TRUE(self);
  EXPECT_EQ(self->ip, PreferredIpv4(std::vector<Ipv4Address>{*outside}));
  EXPECT_FALSE(self->name.empty());
}

}  // namespace
}  // namespace nuv
