/*
 * Each setting comes from the environment, or from the built-in value when the variable is unset
 * or empty. The host setting is split at its first colon into a name and a port.
 */
#include "foundation/web_hosts.hpp"

#include <cstdlib>

namespace {

std::string Setting(const char* name, const char* built) {
    const char* value = std::getenv(name);
    return value && *value ? value : built;
}

std::string WebHostSetting() { return Setting("QUARXEL_WEB_HOST", QUARXEL_WEB_HOST); }

}  // namespace

std::string ProductWebHost() {
    std::string host = WebHostSetting();
    return host.substr(0, host.find(':'));
}

int ProductWebPort() {
    std::string host = WebHostSetting();
    size_t colon = host.find(':');
    if (colon == std::string::npos) return 80;
    int port = 0;
    for (size_t i = colon + 1; i < host.size(); ++i) {
        // A non-digit, a value over 65535, or an empty or zero port all give 80. For example,
        // "name:8080" gives 8080.
        if (host[i] < '0' || host[i] > '9') return 80;
        port = port * 10 + (host[i] - '0');
        if (port > 65535) return 80;
    }
    return port > 0 ? port : 80;
}

std::string MakerSiteAddress() {
    std::string site = Setting("QUARXEL_MAKER_SITE", QUARXEL_MAKER_SITE);
    while (site.ends_with('/')) site.pop_back();
    return site;
}
