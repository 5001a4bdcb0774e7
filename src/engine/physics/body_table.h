#pragma once

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/physics/finite.h"
#include "engine/physics/world_pose.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What the 3D and the 2D world keep alike, whatever library simulates them: one body per scene
// object, rebuilt lazily from its components, and its pose kept in step with the transform.

namespace engine::physics {

struct IdHash {
    std::size_t operator()(ObjectId id) const {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};

/// The part of a body that both worlds keep: its object and the pose the body and the
/// transform last agreed on.
struct BodyRecord {
    ObjectId object;
    base::Vector3 position;
    base::Quaternion rotation;

    /// Takes the transform's world pose as agreed. Read back after writing a body's pose: under
    /// a parent the transform may round, and that must not look like a move.
    void Agree(const Transform& transform) {
        position = WorldPosition(transform);
        rotation = WorldRotation(transform);
    }
};

/// The scene object of a body, or nullptr when it is gone.
inline SceneObject* ObjectOf(ObjectId id) {
    return static_cast<SceneObject*>(ObjectTable::Find(id));
}

/// The object to build a body for, or nullptr when it should have none: gone, being destroyed
/// or inactive.
inline SceneObject* ObjectToBuild(ObjectId id) {
    auto* object = ObjectOf(id);
    return object && !object->IsDestroying() && object->ActiveInHierarchy() ? object : nullptr;
}

/// Starts a new body at its object's pose; false, with a logged error, when that pose is not
/// finite and the object can have no body.
inline bool StartPose(BodyRecord& record, const SceneObject& object) {
    const Transform& transform = object.GetTransform();
    record.object = object.Id();
    record.position = transform.Position();
    record.rotation = transform.Rotation();
    if (Finite(record.position) && Finite(record.rotation)) return true;
    base::log::Error("{}: its position or rotation is not finite; it has no body", object.Name());
    return false;
}

/// The bodies of a world by object, and the objects whose body is to be built again before the
/// next use. `Body` derives from BodyRecord.
template <class Body>
class BodyTable {
public:
    using Map = std::unordered_map<ObjectId, std::unique_ptr<Body>, IdHash>;

    Map& Bodies() { return bodies; }
    int Count() const { return static_cast<int>(bodies.size()); }

    void Add(std::unique_ptr<Body> body) {
        const ObjectId id = body->object;
        bodies.emplace(id, std::move(body));
    }
    /// Takes the object's body out of the table, or nullptr when it has none.
    std::unique_ptr<Body> Take(ObjectId id) {
        auto node = bodies.extract(id);
        return node ? std::move(node.mapped()) : nullptr;
    }
    Body* Find(ObjectId id) {
        const auto found = bodies.find(id);
        return found == bodies.end() ? nullptr : found->second.get();
    }

    void MarkChanged(ObjectId id) {
        if (changed.insert(id).second) changeOrder.push_back(id);
    }

    /// Calls `build(id)` for each object marked since the last flush, in the order they were
    /// marked, so that the same scene makes the same world. Building may log but never calls out
    /// to components, so the list stays as it is.
    template <class Build>
    void Flush(Build&& build) {
        if (changeOrder.empty()) return;
        for (const ObjectId id : changeOrder) build(id);
        changeOrder.clear();
        changed.clear();
    }

    /// Calls `move(body)` for each body whose transform was put elsewhere since they last agreed,
    /// once the body holds the new pose. A body whose object is gone is marked to be built again;
    /// one put at a pose that is not finite stays where it was.
    template <class Move>
    void ReadMoves(Move&& move) {
        for (auto& [id, body] : bodies) {
            auto* object = ObjectOf(id);
            if (!object) {
                MarkChanged(id);
                continue;
            }
            const Transform& transform = object->GetTransform();
            const auto position = WorldPosition(transform);
            const auto rotation = WorldRotation(transform);
            if (position == body->position && rotation == body->rotation) continue;
            if (!Finite(position) || !Finite(rotation)) {
                base::log::Error("{}: its position or rotation is not finite; its body stays where it was",
                                 object->Name());
                continue;
            }
            body->position = position;
            body->rotation = rotation;
            move(*body);
        }
    }

private:
    Map bodies;
    std::unordered_set<ObjectId, IdHash> changed;
    std::vector<ObjectId> changeOrder;
};

/// Checks a ray's arguments and returns its direction's length; an endless ray is cut to where
/// single precision still resolves a metre.
template <class V>
float CheckRay(V origin, V direction, float& maxDistance) {
    RequireFinite(origin, "ray origin");
    RequireFinite(direction, "ray direction");
    const float length = direction.Magnitude();
    if (!(length > 0)) throw base::ArgumentError("ray direction must not be zero");
    if (std::isnan(maxDistance) || maxDistance < 0)
        throw base::ArgumentError("ray length must not be negative");
    maxDistance = std::min(maxDistance, 1e6f);
    return length;
}

}  // namespace engine::physics
