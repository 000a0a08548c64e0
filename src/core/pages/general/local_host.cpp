#include "core/pages/general/local_host.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace nuv {
namespace {

class PosixLocalHost final : public LocalHost {
 public:
  std::optional<HostIdentity> Lookup() const override {
    char name[100] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> guard(found, ::freeaddrinfo);
    const auto* addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const auto* b = reinterpret_cast<const unsigned char*>(&addr->sin_addr.s_addr);  // network order
    char ip[16];
    std::snprintf(ip, sizeof ip, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return HostIdentity{name, ip};
  }
};

}  // namespace

const LocalHost& SystemLocalHost() {
  static const PosixLocalHost host;
  return host;
}

}  // namespace nuv
