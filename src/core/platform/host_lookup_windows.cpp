/*
 * On Windows, each function first makes sure Winsock is started and gives nullopt or an empty list
 * when it is not. Interface addresses come from a SIO_GET_INTERFACE_LIST query on a UDP socket
 * opened only for that query. Resolution works as it does on POSIX.
 */
#include "core/platform/host_lookup.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <memory>

namespace nuv {
namespace {

// Winsock is started once for the rest of the run.
bool WinsockReady() {
  // The static is set on the first call only, so a failed start is kept and not retried, and every
  // later call also gets the empty result.
  static const bool ready = [] {
    WSADATA data{};
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return ready;
}

Ipv4Address BytesOf(const sockaddr* address) {
  Ipv4Address bytes{};
  const auto* in = reinterpret_cast<const sockaddr_in*>(address);
  std::memcpy(bytes.data(), &in->sin_addr.s_addr, bytes.size());  // already in network order
  return bytes;
}

}  // namespace

std::optional<std::string> ThisHostName() {
  if (!WinsockReady()) return std::nullopt;
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::nullopt;
  return std::string(name);
}

std::vector<Ipv4Address> InterfaceIpv4Addresses() {
  std::vector<Ipv4Address> found;
  if (!WinsockReady()) return found;
  // This socket serves only as the handle for the interface query below, and the guard closes it
  // on every return.
  SOCKET probe = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (probe == INVALID_SOCKET) return found;
  std::unique_ptr<void, void (*)(void*)> guard(reinterpret_cast<void*>(probe),
                                               [](void* s) { ::closesocket(reinterpret_cast<SOCKET>(s)); });
  INTERFACE_INFO list[64];
  DWORD bytes = 0;
  if (::WSAIoctl(probe, SIO_GET_INTERFACE_LIST, nullptr, 0, list, sizeof list, &bytes, nullptr, nullptr) != 0) {
    return found;
  }
  // `bytes` is how much of the array the query filled, so dividing it by the entry size gives the
  // number of interfaces listed.
  for (std::size_t i = 0; i < bytes / sizeof(INTERFACE_INFO); ++i) {
    if ((list[i].iiFlags & IFF_UP) == 0 || list[i].iiAddress.Address.sa_family != AF_INET) continue;
    found.push_back(BytesOf(&list[i].iiAddress.Address));
  }
  return found;
}

std::vector<Ipv4Address> ResolvedIpv4Addresses(const std::string& host) {
  std::vector<Ipv4Address> found;
  if (!WinsockReady()) return found;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket kind
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return found;
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> guard(list, [](addrinfo* l) { ::freeaddrinfo(l); });
  for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
    if (entry->ai_addr && entry->ai_family == AF_INET) found.push_back(BytesOf(entry->ai_addr));
  }
  return found;
}

}  // namespace nuv
