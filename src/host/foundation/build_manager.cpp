/*
 * Holds the deployment's settings until the singleton is built, then copies them into the static
 * switches. The order matters: settings handed over after construction reach only the release
 * address, and the other switches keep their values until the next construction. The server
 * address is checked before anything is stored, so a refused address leaves the earlier settings
 * in force.
 */
#include "host/foundation/build_manager.h"

#include "base/error.h"
#include "base/text.h"

#include <fmt/core.h>

#include <charconv>

namespace host {
namespace {

// A function-local static is built on first use, so it is ready even if another file's static
// initialiser asks for it. Without a handover it holds the struct's defaults and an empty address.
BuildManager::BuildSettings& Pending() {
    static BuildManager::BuildSettings settings;
    return settings;
}

bool IsLoopbackIpv4(std::string_view host) {
    // The whole 127.x.x.x block counts as loopback, not just 127.0.0.1. Exactly four parts are
    // required, so the short form 127.1 and names such as 127.example.com are refused.
    const auto parts = base::Split(host, '.');
    if (parts.size() != 4) return false;
    int first = -1;
    for (const auto& part : parts) {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc() || end != part.data() + part.size() ||
            value > 255)
            return false;
        if (first < 0) first = value;
    }
    return first == 127;
}

// The host of an address of the form scheme://host[:port]/path, or nothing when it has another form.
std::string_view HostOf(std::string_view url, std::string_view scheme) {
    // Only the scheme's length is used, so the caller must have matched the scheme already, in any
    // letter case.
    const auto rest = url.substr(scheme.size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return {};
    auto authority = rest.substr(0, slash);
    if (authority.find('@') != std::string_view::npos) return {};  // credentials could hide the host
    // An IPv6 host contains colons itself, so it is cut at the closing bracket and not at the
    // first colon: [::1]:8080 gives [::1], brackets included.
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return {};
        const auto after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return {};
        return authority.substr(0, close + 1);
    }
    const auto colon = authority.find(':');
    return colon == std::string_view::npos ? authority : authority.substr(0, colon);
}

void CheckServerUrl(std::string_view url) {
    const auto lower = base::ToLowerAscii(url);
    bool accepted = false;
    if (lower.starts_with("https://")) {
        accepted = !HostOf(url, "https://").empty();
    } else if (lower.starts_with("http://")) {
        const auto host = base::ToLowerAscii(HostOf(url, "http://"));
        accepted = host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
    }
    if (!accepted || !url.ends_with("ovslot/"))
        throw base::ArgumentError(fmt::format(
            "content server address {} must be https (or http on a loopback address) and end in ovslot/",
            url));
}

}  // namespace

void BuildManager::SetBuildSettings(BuildSettings settings) {
    // The check must come first because it throws, and the address must be copied before the move
    // below empties the settings of it.
    CheckServerUrl(settings.releaseServerUrl);
    ReleaseNetServerURL = settings.releaseServerUrl;
    Pending() = std::move(settings);
}

BuildManager::BuildManager() {
    const auto& settings = Pending();
    RuntimeMode = settings.runtimeMode;
    ResMode = settings.resMode;
    DesignMode = settings.designMode;
    NetServerPort = 8001;
    // Taken from the static field and not from the pending settings. A new construction therefore
    // overwrites an address changed at run time.
    NetHotServerAddr = ReleaseNetServerURL;
    NetTimeOut = 12000;
    NetWeakNet = 6000;
    ForceVersion = settings.forceVersion;
}

}  // namespace host
