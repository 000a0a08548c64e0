#pragma once
// This computer's name and IPv4 address, the communication page's default
// monitoring computer. An interface so that tests can supply their own.

#include <optional>
#include <string>

namespace nuv {

struct HostIdentity {
  std::string name;  // host name
  std::string ip;    // first IPv4 address, dotted
};

class LocalHost {
 public:
  virtual ~LocalHost() = default;
  // nullopt when the name cannot be had or resolves to no IPv4 address.
  virtual std::optional<HostIdentity> Lookup() const = 0;
};

// This machine's name and first IPv4 address, through the platform layer.
const LocalHost& SystemLocalHost();

}  // namespace nuv
