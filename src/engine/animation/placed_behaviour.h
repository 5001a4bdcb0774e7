#pragma once

#include "base/json.h"
#include "base/record_json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

class Animator;
struct AnimatorStateInfo;

/// A behaviour that a controller file places on a state. Every animator that gets the controller
/// makes its own instance of each, so that per-visit state stays with its object, and calls it as
/// the state is entered, updated on every animation step and left. Find them with
/// `Animator::PlacedBehaviours()` and tell them apart by `Type()`.
class PlacedBehaviour {
public:
    virtual ~PlacedBehaviour() = default;

    /// The name the controller file gives the kind.
    virtual std::string_view Type() const = 0;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, std::int32_t /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, std::int32_t /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, std::int32_t /*layer*/) {}

protected:
    PlacedBehaviour() = default;
    PlacedBehaviour(const PlacedBehaviour&) = default;
    PlacedBehaviour& operator=(const PlacedBehaviour&) = default;
};

/// What the controller reader knows of one kind: its type name, and how to read a placement's
/// fields into something that makes one fresh instance per animator.
struct PlacedBehaviourKind {
    using Maker = std::function<std::shared_ptr<PlacedBehaviour>()>;

    std::string type;
    /// Reads the placement's JSON object (with its "type"); throws FormatError naming `where`.
    std::function<Maker(const base::Json& json, std::string_view where)> read;
};

/// The kinds that controller files may name. The host registers its own at start-up.
class PlacedBehaviourKinds {
public:
    /// Replaces a kind of the same type name, so registering twice is harmless.
    static void Add(PlacedBehaviourKind kind);
    static const PlacedBehaviourKind* Find(std::string_view type);

    /// Throws FormatError when `json` has a member other than "type" and `fields`.
    static void CheckMembers(const base::Json& json, std::string_view where,
                             const std::vector<std::string_view>& fields);
};

/// Registers T (a PlacedBehaviour with a static `typeName` and a static `Fields()`): a placement
/// sets the declared fields, and each instance starts as a copy of what was read.
template <class T>
void RegisterPlacedBehaviour() {
    PlacedBehaviourKind kind;
    kind.type = std::string(T::typeName);
    kind.read = [](const base::Json& json, std::string_view where) -> PlacedBehaviourKind::Maker {
        const auto fields = std::apply(
            [](const auto&... field) { return std::vector<std::string_view>{field.name...}; }, T::Fields());
        PlacedBehaviourKinds::CheckMembers(json, where, fields);
        T prototype;
        base::FromJson(json, prototype, where);
        return [prototype] { return std::make_shared<T>(prototype); };
    };
    PlacedBehaviourKinds::Add(std::move(kind));
}

}  // namespace engine
