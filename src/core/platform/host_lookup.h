#pragma once
// This computer's name and addresses as the system's resolver gives them.

#include <optional>
#include <string>

namespace nuv {

// The host name; nullopt when the system has none to give.
std::optional<std::string> ThisHostName();

// The first IPv4 address that `host` resolves to, dotted; nullopt when it has none.
std::optional<std::string> FirstIpv4Address(const std::string& host);

}  // namespace nuv
