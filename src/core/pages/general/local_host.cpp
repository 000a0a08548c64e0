#include "core/pages/general/local_host.h"

#include "core/platform/host_lookup.h"

namespace nuv {
namespace {

class SystemHost final : public LocalHost {
 public:
  std::optional<HostIdentity> Lookup() const override {
    std::optional<std::string> name = ThisHostName();
    if (!name) return std::nullopt;
    std::optional<std::string> ip = FirstIpv4Address(*name);
    if (!ip) return std::nullopt;
    return HostIdentity{*name, *ip};
  }
};

}  // namespace

const LocalHost& SystemLocalHost() {
  static const SystemHost host;
  return host;
}

}  // namespace nuv
