#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The project's named sorting layers, drawn in the order they were added. "Default" is always
/// there with id 0. A name that was never added is added at the end the first time it is used,
/// so a template naming a layer of another project still draws, just after the known ones.
class SortingLayers {
public:
    static std::int32_t IdOf(std::string_view name);
    /// The name of an id; "Default" for an unknown id.
    static std::string NameOf(std::int32_t id);
    /// Where the layer draws relative to the others (0 for "Default" unless layers were put before it).
    static std::int32_t OrderOf(std::int32_t id);
    /// Declares the layers in drawing order, replacing earlier declarations; "Default" keeps its
    /// id and goes wherever it is listed (at the front when it is not).
    static void Define(std::initializer_list<std::string_view> names);
};

}  // namespace engine
