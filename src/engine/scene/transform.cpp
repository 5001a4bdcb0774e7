/*
 * Keeps the links of the scene tree and converts between local and world poses. A node with a
 * parent takes its place from the parent's child list, and a node without one from the root list
 * of its owner's scene. World values are worked out through the parents on each call, so
 * reparenting must read them before it cuts the old link. Changes of links or order raise one
 * counter shared by all transforms.
 */
#include "engine/scene/transform.h"

#include "base/error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <fmt/core.h>
#include <algorithm>

namespace engine {

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw base::ArgumentError(fmt::format("child index {} outside 0..{}", index, ChildCount() - 1));
    return *children[static_cast<std::size_t>(index)];
}

// Takes one path segment per pass: for "a/b" it looks for a child "a", then for "b" under it.
// Where siblings share a name, the first in sibling order is followed. An empty path gives
// nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* child : current->children)
            if (child->Owner().Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent) {
        const auto found = std::find(parent->children.begin(), parent->children.end(), this);
        return static_cast<int>(found - parent->children.begin());
    }
    if (auto* scene = Owner().GetScene()) {
        const auto& roots = scene->Roots();
        const auto found = std::find(roots.begin(), roots.end(), &Owner());
        return static_cast<int>(found - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    ++hierarchyVersion;
    // The item is taken out before the index is clamped, so the index counts the other siblings:
    // moving A in [A, B, C] to 2 gives [B, C, A].
    auto place = [&](auto& list, auto* item) {
        std::erase(list, item);
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent) {
        place(parent->children, this);
    } else if (auto* scene = Owner().GetScene()) {
        place(scene->roots, &Owner());
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent ? parent->ChildCount() : 1 << 30);
}

void Transform::Detach() {
    ++hierarchyVersion;
    if (parent) {
        std::erase(parent->children, this);
        parent = nullptr;
    } else if (auto* scene = Owner().GetScene()) {
        scene->RemoveRoot(Owner());
    }
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this))
        throw base::ArgumentError(
            fmt::format("{} cannot become a child of its own descendant", Owner().Name()));
    // Read while the old parent is still linked; after Detach the same calls would give the pose
    // without it.
    const auto position = Position();
    const auto rotation = Rotation();
    const auto scale = LossyScale();
    Detach();
    Scene* scene = newParent ? newParent->Owner().GetScene() : Owner().GetScene();
    if (newParent) {
        parent = newParent;
        newParent->children.push_back(this);
        ++hierarchyVersion;
    } else if (scene) {
        scene->AddRoot(Owner());
    }
    Owner().SetScene(scene);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const auto parentScale = parent ? parent->LossyScale() : base::Vector3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale of 0
        // no local value can restore it, so the world value is stored undivided.
        const auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                      divide(scale.z, parentScale.z)};
    }
    // Comes last because being active in the hierarchy depends on the ancestors and the scene set
    // above.
    Owner().PropagateActivation();
}

Matrix4 Transform::LocalToWorld() const {
    const auto local = Matrix4::Pose(localPosition, localRotation, localScale);
    return parent ? parent->LocalToWorld() * local : local;
}

base::Vector3 Transform::Position() const {
    return LocalToWorld().MultiplyPoint({0, 0, 0});
}

void Transform::SetPosition(base::Vector3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    PoseWritten();
}

base::Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(base::Quaternion world) {
    // Undoes the parent's turn: with the parent at 90 degrees and a wanted 120 about the same
    // axis, the local turn is 30.
    localRotation = parent ? parent->Rotation().Inverse() * world : world;
    PoseWritten();
}

base::Vector3 Transform::LossyScale() const {
    const auto parentScale = parent ? parent->LossyScale() : base::Vector3{1, 1, 1};
    return {parentScale.x * localScale.x, parentScale.y * localScale.y, parentScale.z * localScale.z};
}

void Transform::CopyFieldsTo(Component& target) const {
    // The cast is unchecked, so the target must be a Transform. Parent and children are not
    // copied; the target keeps its own place in the tree.
    auto& other = static_cast<Transform&>(target);
    other.localPosition = localPosition;
    other.localRotation = localRotation;
    other.localScale = localScale;
}

}  // namespace engine
