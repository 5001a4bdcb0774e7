#include "engine/content/deployment.h"

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/content/bundle_scrambler.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

bool IsLoopbackIpv4(std::string_view host) {
    const auto parts = base::Split(host, '.');
    if (parts.size() != 4) return false;
    for (const auto& part : parts) {
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc() || end != part.data() + part.size() ||
            value > 255) {
            return false;
        }
    }
    return parts[0] == "127";
}

bool IsLoopbackHost(std::string_view host) {
    return base::EqualsIgnoreCaseAscii(host, "localhost") || host == "[::1]" || IsLoopbackIpv4(host);
}

// The host of "scheme://host[:port]/path", without the port.
std::string_view HostOf(std::string_view rest) {
    const auto authority = rest.substr(0, rest.find('/'));
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        return close == std::string_view::npos ? std::string_view() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

class Members {
public:
    Members(const base::Json& json, std::string_view source) : json(json), source(source) {}

    [[noreturn]] void Fail(std::string_view member, std::string_view problem) const {
        throw base::FormatError(fmt::format("{}: {} {}", source, member, problem));
    }

    const base::Json* Find(std::string_view member) const {
        const auto found = json.find(member);
        return found == json.end() ? nullptr : &*found;
    }

    const base::Json& Require(std::string_view member) const {
        const auto* value = Find(member);
        if (!value) Fail(member, "is missing");
        return *value;
    }

    std::string Text(std::string_view member) const {
        const auto& value = Require(member);
        if (!value.is_string()) Fail(member, "must be a string");
        return value.get<std::string>();
    }

    std::string Text(std::string_view member, std::string fallback) const {
        return Find(member) ? Text(member) : std::move(fallback);
    }

    base::Bytes Hex(std::string_view member) const {
        try {
            return base::FromHex(Text(member));
        } catch (const base::FormatError&) {
            Fail(member, "must be hexadecimal digits");
        }
    }

    template <class T>
    T Integer(std::string_view member) const {
        const auto& value = Require(member);
        if (!value.is_number_integer()) Fail(member, "must be an integer");
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max())
                : value.get<std::int64_t>() < std::numeric_limits<T>::min() ||
                      value.get<std::int64_t>() > std::numeric_limits<T>::max()) {
            Fail(member, "is out of range");
        }
        return value.get<T>();
    }

    bool Flag(std::string_view member, bool fallback) const {
        const auto* value = Find(member);
        if (!value) return fallback;
        if (!value->is_boolean()) Fail(member, "must be true or false");
        return value->get<bool>();
    }

private:
    const base::Json& json;
    std::string_view source;
};

}  // namespace

bool IsValidServerRoot(std::string_view address) {
    if (!address.ends_with("/") || !base::IsValidUtf8(address)) return false;
    if (std::any_of(address.begin(), address.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        return false;
    }
    if (address.starts_with("https://")) return !HostOf(address.substr(8)).empty();
    if (address.starts_with("http://")) return IsLoopbackHost(HostOf(address.substr(7)));
    return false;
}

bool IsValidContentServer(std::string_view address) {
    return address.ends_with("ovslot/") && IsValidServerRoot(address);
}

Deployment ParseDeployment(std::string_view text, std::string_view source) {
    const auto json = base::ParseJson(text, source);
    if (!json.is_object()) throw base::FormatError(fmt::format("{}: must be a JSON object", source));
    const Members members(json, source);

    Deployment deployment;
    deployment.contentServer = members.Text("contentServer");
    if (!IsValidContentServer(deployment.contentServer)) {
        members.Fail("contentServer", "must end in ovslot/ and be https, or http on a loopback address");
    }
    if (members.Find("caFile")) deployment.caFile = members.Text("caFile");
    deployment.payloadKey = members.Text("payloadKey");
    deployment.loginKeyBytes = members.Hex("loginKeyBytes");
    deployment.logKeyBytes = members.Hex("logKeyBytes");
    deployment.messageAddend = members.Integer<std::int64_t>("messageAddend");
    deployment.socketKey = members.Text("socketKey");
    if (members.Text("bundleKey").size() != BundleScrambler::KeySize * 2) {
        members.Fail("bundleKey", fmt::format("must be {} hexadecimal digits", BundleScrambler::KeySize * 2));
    }
    deployment.bundleKey = members.Hex("bundleKey");
    deployment.aesPassword = members.Text("aesPassword");
    deployment.aesSalt = members.Text("aesSalt");
    deployment.aesIv = members.Text("aesIv");
    if (const auto* services = members.Find("services")) {
        if (!services->is_object()) members.Fail("services", "must be an object");
        deployment.services = *services;
    }
    deployment.runtimeMode = members.Text("runtimeMode", deployment.runtimeMode);
    if (deployment.runtimeMode != "Debug" && deployment.runtimeMode != "Release") {
        members.Fail("runtimeMode", "must be Debug or Release");
    }
    deployment.resMode = members.Text("resMode", deployment.resMode);
    if (deployment.resMode != "Editor" && deployment.resMode != "Local" && deployment.resMode != "Download") {
        members.Fail("resMode", "must be Editor, Local or Download");
    }
    deployment.designMode = members.Flag("designMode", deployment.designMode);
    if (members.Find("forceVersion")) deployment.forceVersion = members.Integer<std::int32_t>("forceVersion");
    return deployment;
}

Deployment LoadDeployment(const std::filesystem::path& path) {
    return ParseDeployment(base::ReadFileText(path), path.string());
}

}  // namespace engine
