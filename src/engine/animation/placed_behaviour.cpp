/*
 * Keeps one process-wide list of behaviour kinds, looked up by type name, and checks the member
 * names of their placements. Adding replaces the entry of the same name or appends a new one, so a
 * name occurs at most once and the linear search has a single answer.
 */
#include "engine/animation/placed_behaviour.h"

#include "base/error.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {
namespace {

std::vector<PlacedBehaviourKind>& Kinds() {
    static std::vector<PlacedBehaviourKind> kinds;
    return kinds;
}

}  // namespace

void PlacedBehaviourKinds::Add(PlacedBehaviourKind kind) {
    auto& kinds = Kinds();
    for (auto& existing : kinds)
        if (existing.type == kind.type) {
            existing = std::move(kind);
            return;
        }
    kinds.push_back(std::move(kind));
}

// The pointer refers into the list: a later Add may move the entries or overwrite this one.
const PlacedBehaviourKind* PlacedBehaviourKinds::Find(std::string_view type) {
    for (const auto& kind : Kinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

void PlacedBehaviourKinds::CheckMembers(const base::Json& json, std::string_view where,
                                        const std::vector<std::string_view>& fields) {
    for (const auto& [key, value] : json.items())
        if (key != "type" && std::find(fields.begin(), fields.end(), key) == fields.end())
            throw base::FormatError(fmt::format("{} has the unknown member \"{}\"", where, key));
}

}  // namespace engine
