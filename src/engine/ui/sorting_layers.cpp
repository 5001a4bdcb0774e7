/*
 * Holds one process-wide list of named layers, where the position is the drawing order and the id
 * is a separate number. Looking up an unknown name appends it; Define rebuilds the list in a new
 * order but gives names it already knew their old ids, so an id kept elsewhere still means the
 * same layer if its name is listed again.
 */
#include "engine/ui/sorting_layers.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Layer {
    std::string name;
    std::int32_t id;
};

// In drawing order.
std::vector<Layer>& Layers() {
    static std::vector<Layer> layers{{"Default", 0}};
    return layers;
}

std::int32_t NextId() {
    std::int32_t next = 1;
    for (const auto& layer : Layers()) next = std::max(next, layer.id + 1);
    return next;
}

}  // namespace

std::int32_t SortingLayers::IdOf(std::string_view name) {
    auto& layers = Layers();
    for (const auto& layer : layers)
        if (layer.name == name) return layer.id;
    const auto id = NextId();
    layers.push_back({std::string(name), id});
    return id;
}

std::string SortingLayers::NameOf(std::int32_t id) {
    for (const auto& layer : Layers())
        if (layer.id == id) return layer.name;
    return "Default";
}

std::int32_t SortingLayers::OrderOf(std::int32_t id) {
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id) return static_cast<std::int32_t>(i);
    return 0;
}

void SortingLayers::Define(std::initializer_list<std::string_view> names) {
    auto old = Layers();
    // Taken before the list is cleared, so new names get ids above the old ones: with Default 0
    // and A 1, Define({"B", "A"}) gives Default 0, B 2, A 1.
    std::int32_t next = NextId();
    auto& layers = Layers();
    layers.clear();
    const auto idOf = [&](std::string_view name) {
        for (const auto& layer : old)
            if (layer.name == name) return layer.id;
        return next++;
    };
    if (std::find(names.begin(), names.end(), std::string_view("Default")) == names.end())
        layers.push_back({"Default", 0});
    for (auto name : names) layers.push_back({std::string(name), idOf(name)});
}

}  // namespace engine
