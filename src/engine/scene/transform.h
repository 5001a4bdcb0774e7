#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/matrix.h"

#include <vector>

namespace engine {

/// Place of a scene object in the tree: parent, ordered children, and the local pose.
/// World values are composed up the parent chain on demand.
class Transform : public Component {
public:
    REELHOST_OBJECT(Transform, Component)

    Transform* Parent() const { return parent; }
    /// Moves under `newParent` (nullptr: the scene's top). With `keepWorldPose` the world
    /// position, rotation and scale stay as they were; otherwise the local values stay.
    void SetParent(Transform* newParent, bool keepWorldPose = true);

    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Throws ArgumentError outside [0, ChildCount()).
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    /// The descendant at a path of child names joined by "/", or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    base::Vector3 localPosition;
    base::Quaternion localRotation;
    base::Vector3 localScale{1, 1, 1};

    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    base::Vector3 Position() const;
    void SetPosition(base::Vector3 world);
    base::Quaternion Rotation() const;
    void SetRotation(base::Quaternion world);
    /// The world scale, as far as a scale can be told apart from rotation.
    base::Vector3 LossyScale() const;
    base::Vector3 TransformPoint(base::Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    base::Vector3 InverseTransformPoint(base::Vector3 world) const {
        return WorldToLocal().MultiplyPoint(world);
    }

    void CopyFieldsTo(Component& target) const override;

    /// Code that writes the pose fields directly (tweens, bindings) calls this afterwards, so that
    /// drawers keeping a copy of what they drew (the UI, for its rectangles) redraw. The world
    /// setters above call it themselves.
    virtual void PoseWritten() {}

    /// Grows whenever any transform changes parent or sibling place, so that drawers which keep a
    /// flattened copy of a tree (the UI) can tell in one comparison that it still holds.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion; }

private:
    friend class SceneObject;
    static inline std::uint64_t hierarchyVersion = 0;
    void Detach();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

}  // namespace engine
