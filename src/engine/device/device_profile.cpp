#include "engine/device/device_profile.h"

#include "base/error.h"
#include "base/files.h"
#include "base/record_json.h"

#include <fmt/core.h>

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 7> platforms{{
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
}};

constexpr std::array<std::pair<Reachability, std::string_view>, 3> reachabilities{{
    {Reachability::NotReachable, "NotReachable"},
    {Reachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
    {Reachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
}};

[[noreturn]] void Bad(std::string_view source, std::string_view what) {
    throw base::FormatError(fmt::format("{}: {}", source, what));
}

template <class Table>
auto Lookup(const Table& table, const base::Json& value, std::string_view member, std::string_view source) {
    if (!value.is_string()) Bad(source, fmt::format("\"{}\" must be a text", member));
    const auto text = value.get<std::string>();
    for (const auto& [item, name] : table)
        if (name == text) return item;
    Bad(source, fmt::format("\"{}\" has the unknown value \"{}\"", member, text));
}

int PositiveInt(const base::Json& value, std::string_view member, std::string_view source) {
    if (!value.is_number_integer() || value.get<long long>() <= 0 || value.get<long long>() > 1 << 20)
        Bad(source, fmt::format("\"{}\" must be a positive integer", member));
    return value.get<int>();
}

}  // namespace

DeviceProfile DeviceProfile::FromFile(const std::filesystem::path& file) {
    const auto source = file.string();
    const auto text = base::ReadFileText(file);
    return FromJson(base::ParseJson(text, source), source);
}

DeviceProfile DeviceProfile::FromJson(const base::Json& json, std::string_view source) {
    if (!json.is_object()) Bad(source, "a device file is a JSON object");
    DeviceProfile profile;
    for (const auto& [key, value] : json.items()) {
        if (key == "platform") {
            profile.platform = Lookup(platforms, value, key, source);
        } else if (key == "screen") {
            if (!value.is_array() || value.size() != 2) Bad(source, "\"screen\" must be [width, height]");
            profile.screenWidth = PositiveInt(value[0], "screen", source);
            profile.screenHeight = PositiveInt(value[1], "screen", source);
        } else if (key == "dpi") {
            if (!value.is_number() || value.get<double>() <= 0)
                Bad(source, "\"dpi\" must be a positive number");
            profile.dpi = base::detail::FloatInRange<float>(value, fmt::format("{}: \"dpi\"", source));
        } else if (key == "memoryMb") {
            profile.memoryMb = PositiveInt(value, key, source);
        } else if (key == "language") {
            if (!value.is_string() || value.get<std::string>().empty())
                Bad(source, "\"language\" must be a text");
            profile.language = value.get<std::string>();
        } else if (key == "reachability") {
            profile.reachability = Lookup(reachabilities, value, key, source);
        } else if (key == "services") {
            if (!value.is_object()) Bad(source, "\"services\" must be an object");
            profile.services = value;
        } else {
            Bad(source, fmt::format("unknown member \"{}\"", key));
        }
    }
    return profile;
}

std::string_view ToString(RuntimePlatform platform) {
    for (const auto& [item, name] : platforms)
        if (item == platform) return name;
    return "?";
}

}  // namespace engine
