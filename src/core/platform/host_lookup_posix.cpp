/*
 * Reports this computer's host name and IPv4 addresses through gethostname, getifaddrs and
 * getaddrinfo. BytesOf copies each address as four bytes in network order, and a guard frees each
 * list the system allocates before the function returns.
 */
#include "core/platform/host_lookup.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace nuv {
namespace {

// The cast to sockaddr_in holds because each caller first checks that the address family is
// AF_INET.
Ipv4Address BytesOf(const sockaddr* address) {
  Ipv4Address bytes{};
  const auto* in = reinterpret_cast<const sockaddr_in*>(address);
  std::memcpy(bytes.data(), &in->sin_addr.s_addr, bytes.size());  // already in network order
  return bytes;
}

}  // namespace

std::optional<std::string> ThisHostName() {
  char name[100] = {};
  // The last byte stays zero from the initializer and is never handed to gethostname, so the name
  // is terminated even when it is cut short.
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::nullopt;
  return std::string(name);
}

std::vector<Ipv4Address> InterfaceIpv4Addresses() {
  std::vector<Ipv4Address> found;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return found;
  std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> guard(list, ::freeifaddrs);
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // Entries without an address are skipped, as are IPv6 and every other family.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_UP) == 0) continue;
    found.push_back(BytesOf(entry->ifa_addr));
  }
  return found;
}

std::vector<Ipv4Address> ResolvedIpv4Addresses(const std::string& host) {
  std::vector<Ipv4Address> found;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket kind
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return found;
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> guard(list, ::freeaddrinfo);
  for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
    if (entry->ai_addr && entry->ai_family == AF_INET) found.push_back(BytesOf(entry->ai_addr));
  }
  return found;
}

}  // namespace nuv
