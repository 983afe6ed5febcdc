#pragma once
// The connection state as the log reports it, with the flag names of the Windows call it
// stands in for. Linux can tell only whether a network interface other than loopback is up.
#include <cstdint>
#include <string>

enum ConnectionFlag : uint32_t {
    kConnectionModem = 0x01,
    kConnectionLan = 0x02,
    kConnectionProxy = 0x04,
    kConnectionModemBusy = 0x08,
    kConnectionRasInstalled = 0x10,
    kConnectionOffline = 0x20,
    kConnectionConfigured = 0x40,
};

// kConnectionLan when an interface is up, otherwise kConnectionOffline.
uint32_t ConnectedStateFlags();
// The names of the set flags ("INTERNET_CONNECTION_LAN", ...) in the log's order, joined by
// " | "; empty when none is set.
std::string ConnectionStateText(uint32_t flags);
// Whether a request to this URL can be expected to get through: an interface is up, or the
// server is this machine itself (127.x.x.x, ::1, localhost).
bool ConnectionAvailableFor(const std::string& url);
