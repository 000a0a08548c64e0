/*
 * Provides the platform-backed LocalHost and the rule for picking which IPv4 address to report.
 * SystemHost::Lookup gets this machine's name, collects its interface addresses, adds the name's
 * resolved addresses only when the interfaces give nothing better, and passes the combined list to
 * PreferredIpv4 for the dotted text.
 */
#include "core/pages/general/local_host.h"

#include <algorithm>
#include <cstdio>

namespace nuv {
namespace {

bool IsLoopback(const Ipv4Address& address) { return address[0] == 127; }

class SystemHost final : public LocalHost {
 public:
  std::optional<HostIdentity> Lookup() const override {
    std::optional<std::string> name = ThisHostName();
    if (!name) return std::nullopt;
    std::vector<Ipv4Address> addresses = InterfaceIpv4Addresses();
    // The own name often resolves to loopback only, so it is asked last.
    if (std::all_of(addresses.begin(), addresses.end(), IsLoopback)) {
      // This branch also runs when there are no interface addresses, because all_of holds on an
      // empty list. The resolved addresses go after the loopback ones, so a non-loopback resolved
      // address still wins.
      const std::vector<Ipv4Address> resolved = ResolvedIpv4Addresses(*name);
      addresses.insert(addresses.end(), resolved.begin(), resolved.end());
    }
    std::optional<std::string> ip = PreferredIpv4(addresses);
    if (!ip) return std::nullopt;
    return HostIdentity{*name, *ip};
  }
};

}  // namespace

std::optional<std::string> PreferredIpv4(std::span<const Ipv4Address> addresses) {
  if (addresses.empty()) return std::nullopt;
  const auto outside = std::find_if_not(addresses.begin(), addresses.end(), IsLoopback);
  const Ipv4Address& b = outside != addresses.end() ? *outside : addresses.front();
  char ip[16];
  std::snprintf(ip, sizeof ip, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return std::string(ip);
}

const LocalHost& SystemLocalHost() {
  static const SystemHost host;
  return host;
}

}  // namespace nuv
