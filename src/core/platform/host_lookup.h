#pragma once
// This computer's name and IPv4 addresses as the system gives them.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace nuv {

// The four bytes of an IPv4 address in network order.
using Ipv4Address = std::array<unsigned char, 4>;

// The host name; nullopt when the system has none to give.
std::optional<std::string> ThisHostName();

// The IPv4 addresses of this computer's interfaces that are up, in the
// system's order; empty when they cannot be listed.
std::vector<Ipv4Address> InterfaceIpv4Addresses();

// The IPv4 addresses that `host` resolves to, in the resolver's order.
std::vector<Ipv4Address> ResolvedIpv4Addresses(const std::string& host);

}  // namespace nuv
