#pragma once
// This computer's name and IPv4 address, the communication page's default
// monitoring computer. An interface so that tests can supply their own.

#include <optional>
#include <span>
#include <string>

#include "core/platform/host_lookup.h"

namespace nuv {

struct HostIdentity {
  std::string name;  // host name
  std::string ip;    // IPv4 address, dotted
};

// The address the default names, dotted: the first one outside the loopback
// network 127.0.0.0/8 (the monitoring computer must reach this one), else the
// first; nullopt for none.
std::optional<std::string> PreferredIpv4(std::span<const Ipv4Address> addresses);

class LocalHost {
 public:
  virtual ~LocalHost() = default;
  // nullopt when the name cannot be had or resolves to no IPv4 address.
  virtual std::optional<HostIdentity> Lookup() const = 0;
};

// This machine's name and the preferred IPv4 address of its interfaces (of
// its resolved name when the interfaces offer only loopback), through the
// platform layer.
const LocalHost& SystemLocalHost();

}  // namespace nuv
