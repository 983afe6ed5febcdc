/*
 * Turns the machine's network state into the log's named connection flags and decides whether a
 * request to a URL is worth starting. When no interface is up, only URLs whose host is this
 * machine count as reachable.
 */
#include "common/connection_state.h"

#include <algorithm>
#include <cctype>

#include "common/url.h"
#include "platform/core/locale_facts.h"

uint32_t ConnectedStateFlags() {
    return platform::NetworkInterfaceUp() ? kConnectionLan : kConnectionOffline;
}

std::string ConnectionStateText(uint32_t flags) {
    static constexpr struct {
        uint32_t flag;
        const char* name;
    } kNames[] = {
        {kConnectionConfigured, "INTERNET_CONNECTION_CONFIGURED"},
        {kConnectionLan, "INTERNET_CONNECTION_LAN"},
        {kConnectionModem, "INTERNET_CONNECTION_MODEM"},
        {kConnectionModemBusy, "INTERNET_CONNECTION_MODEM_BUSY"},
        {kConnectionOffline, "INTERNET_CONNECTION_OFFLINE"},
        {kConnectionProxy, "INTERNET_CONNECTION_PROXY"},
        {kConnectionRasInstalled, "INTERNET_RAS_INSTALLED"},
    };
    std::string text;
    // Names appear in the table's order, not by bit value; bits not in the table are dropped. For
    // example, 0x22 gives "INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_OFFLINE".
    for (const auto& entry : kNames) {
        if (!(flags & entry.flag)) continue;
        if (!text.empty()) text += " | ";
        text += entry.name;
    }
    return text;
}

namespace {

// Takes the host by value because it is trimmed in place.
bool IsLoopbackHost(std::string host) {
    // Drop user information and the port.
    const auto at = host.rfind('@');
    if (at != std::string::npos) host.erase(0, at + 1);
    if (!host.empty() && host[0] == '[') {
        const auto close = host.find(']');
        // A bracketed IPv6 host matches only the exact text "::1". For example, "[::1]:8080" is
        // loopback, but any other spelling of that address is not.
        host = host.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        return host == "::1";
    }
    const auto colon = host.find(':');
    if (colon != std::string::npos) host.resize(colon);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

}  // namespace

bool ConnectionAvailableFor(const std::string& url) {
    std::string host;
    SplitUrl(url, &host, nullptr);
    // Loopback is checked first, so a local server passes even when the machine is offline.
    return IsLoopbackHost(host) || platform::NetworkInterfaceUp();
}
