#pragma once

#include "base/vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a slot's pixels meet what is drawn below them.
enum class SlotBlend : std::uint8_t { Normal, Additive, Multiply, Screen };
inline constexpr int kSlotBlendCount = 4;

/// A named rectangle of the skeleton's atlas texture, in pixels from the texture's bottom-left.
struct SkeletonRegion {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
};

/// The skeleton's own atlas: the size of the texture it was cut from and its regions. The texture
/// itself travels beside the data and is attached to the asset.
struct SkeletonAtlas {
    float width = 0, height = 0;
    std::vector<SkeletonRegion> regions;
};

/// A bone's setup pose, relative to its parent. Angles are degrees, counter-clockwise.
struct BoneData {
    std::string name;
    std::int32_t parent = -1;  // index into SkeletonData::bones; -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

/// A textured quad placed in its slot's bone space.
struct RegionAttachment {
    std::string name;
    std::int32_t region = 0;  // index into the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    /// The quad's corners in bone space (bottom-left, top-left, top-right, bottom-right) and
    /// texture coordinates, worked out once at load.
    base::Vector2 corners[4];
    base::Vector2 uvs[4];
};

struct SlotData {
    std::string name;
    std::int32_t bone = 0;
    base::Color color{1, 1, 1, 1};
    SlotBlend blend = SlotBlend::Normal;
    std::int32_t setupAttachment = -1;  // index into `attachments`; -1 shows nothing
    std::vector<RegionAttachment> attachments;

    std::int32_t FindAttachment(std::string_view attachmentName) const;
};

struct EventData {
    std::string name;
    std::int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// How a key moves to the next: straight, or holding its value until the next key.
enum class KeyCurve : std::uint8_t { Linear, Stepped };

/// Keys of one bone property: rotate (angle in `a`), translate and scale (x in `a`, y in `b`).
struct BoneTimeline {
    enum class Kind : std::uint8_t { Rotate, Translate, Scale };
    struct Key {
        float time = 0, a = 0, b = 0;
        KeyCurve curve = KeyCurve::Linear;
    };
    Kind kind = Kind::Rotate;
    std::int32_t bone = 0;
    std::vector<Key> keys;  // by time
};

struct ColorTimeline {
    struct Key {
        float time = 0;
        base::Color color;
        KeyCurve curve = KeyCurve::Linear;
    };
    std::int32_t slot = 0;
    std::vector<Key> keys;
};

/// Switches a slot's attachment at each key; -1 hides it.
struct AttachmentTimeline {
    struct Key {
        float time = 0;
        std::int32_t attachment = -1;
    };
    std::int32_t slot = 0;
    std::vector<Key> keys;
};

struct EventKey {
    float time = 0;
    std::int32_t event = 0;  // index into SkeletonData::events
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<EventKey> events;  // by time
};

/// Everything about a skeleton that its instances share and never change: the bone tree, the
/// slots in drawing order, their attachments, the atlas, events and animations. Made once per
/// asset and held by every instance through a shared pointer.
struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;
    /// Bone indices with every parent before its children: the order the world pose is computed in.
    std::vector<std::int32_t> updateOrder;
    std::vector<SlotData> slots;  // drawing order, back to front
    SkeletonAtlas atlas;
    std::vector<EventData> events;
    std::vector<SkeletonAnimation> animations;  // in the document's order

    /// Reads the JSON form described in docs/skeleton.md. Throws FormatError naming `source` and
    /// the fault: bad syntax, an unknown parent, bone, slot, region, attachment or event name, a
    /// bone cycle, a duplicate name, keys out of time order.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string_view source);

    std::int32_t FindBone(std::string_view boneName) const;
    std::int32_t FindSlot(std::string_view slotName) const;
    std::int32_t FindEvent(std::string_view eventName) const;
    const SkeletonAnimation* FindAnimation(std::string_view animationName) const;
};

}  // namespace engine
