// The skeleton's JSON form (docs/skeleton.md): read strictly, with every fault named, so that a
// broken export fails at load and never as a wrong pose or a crash later.
#include "base/error.h"
#include "base/json.h"
#include "base/record_json.h"
#include "engine/skeleton/skeleton_data.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace engine {
namespace {

using base::Json;

using base::FailAt;
using base::OptionalMember;
using base::RequiredMember;
using base::RequireKnownMembers;

// Gives the named array member, or a shared empty array when it is absent, so callers can loop
// without a separate check. The fallback is static because the result is a reference that must
// outlive the call; otherwise it points into `json`. A member of another type fails with its full
// path.
const Json& Array(const Json& json, std::string_view where, const char* name) {
    static const Json empty = Json::array();
    const auto found = json.find(name);
    if (found == json.end()) return empty;
    if (!found->is_array()) FailAt(fmt::format("{}.{}", where, name), "must be an array");
    return *found;
}

// Works as Array does, for objects. The result is either static or part of the document, so a
// caller can loop over its items() directly.
const Json& Object(const Json& json, std::string_view where, const char* name) {
    static const Json empty = Json::object();
    const auto found = json.find(name);
    if (found == json.end()) return empty;
    if (!found->is_object()) FailAt(fmt::format("{}.{}", where, name), "must be an object");
    return *found;
}

// All four parts are required: [1, 1, 1] fails and does not get an alpha of 1. The numbers go
// through as read, with no clamping to a range.
base::Color ReadColor(const Json& json, std::string_view where) {
    std::vector<float> parts;
    base::FromJson(json, parts, where);
    if (parts.size() != 4) FailAt(where, "must be [r, g, b, a]");
    return {parts[0], parts[1], parts[2], parts[3]};
}

// An omitted curve means linear, and the spelling must match exactly. Nothing follows the last
// FailAt because it does not return.
KeyCurve ReadCurve(const Json& key, std::string_view where) {
    const auto curve = OptionalMember<std::string>(key, where, "curve", "linear");
    if (curve == "linear") return KeyCurve::Linear;
    if (curve == "stepped") return KeyCurve::Stepped;
    FailAt(fmt::format("{}.curve", where), fmt::format("is \"{}\", not linear or stepped", curve));
}

// Checks a finished key list and raises `duration` to its latest time. Equal times are allowed: 0,
// 0.5, 0.5, 1 passes and lifts a duration of 0.8 to 1, while 0, 0.5, 0.4 fails at index 2. Since
// `duration` only grows here, calling this for one timeline after another leaves the latest key
// time of them all; an empty list leaves it alone.
template <class Key>
void CheckOrder(const std::vector<Key>& keys, std::string_view where, float& duration) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // NaN is not less than 0, so the finite test is what stops it. This comes before the order
        // test, which NaN would also slip through.
        if (keys[i].time < 0 || !std::isfinite(keys[i].time))
            FailAt(fmt::format("{}[{}].time", where, i), "must be a time of 0 or more");
        if (i > 0 && keys[i].time < keys[i - 1].time)
            FailAt(fmt::format("{}[{}]", where, i), "comes before the key ahead of it");
        duration = std::max(duration, keys[i].time);
    }
}

// Fills one SkeletonData from one document. Names are turned into list indices as they are read,
// so a section can refer only to sections read before it. A fault leaves Read before `data` is
// handed out, so no caller sees a half-filled skeleton.
class Reader {
public:
    Reader(const Json& root, std::string_view source) : root(root), source(source) {}

    // The order of the steps matters. Attachments in ReadSlots need the atlas regions and
    // pixelsPerUnit, slots need the bones, and animations look up bones, slots and events.
    std::shared_ptr<const SkeletonData> Read() {
        RequireKnownMembers(root, source,
                            {"name", "pixelsPerUnit", "atlas", "bones", "slots", "events", "animations"});
        data->name = OptionalMember<std::string>(root, source, "name", "");
        pixelsPerUnit = OptionalMember<float>(root, source, "pixelsPerUnit", 100);
        // Written as a negated comparison so that NaN fails as well as 0 and negatives.
        // ReadAttachment divides by this value.
        if (!(pixelsPerUnit > 0)) FailAt(At("pixelsPerUnit"), "must be more than 0");
        ReadAtlas();
        ReadBones();
        ReadSlots();
        ReadEvents();
        const auto& animations = Array(root, source, "animations");
        for (std::size_t i = 0; i < animations.size(); ++i)
            ReadAnimation(animations[i], fmt::format("{}.animations[{}]", source, i));
        return data;
    }

private:
    std::string At(std::string_view member) const { return fmt::format("{}.{}", source, member); }

    // The size is read first because it bounds the region rectangles, and ReadAttachment later
    // divides by it to get texture coordinates.
    void ReadAtlas() {
        const auto where = At("atlas");
        if (!root.contains("atlas")) FailAt(source, "needs \"atlas\"");
        const auto& atlas = root["atlas"];
        RequireKnownMembers(atlas, where, {"size", "regions"});
        const auto size = RequiredMember<std::vector<float>>(atlas, where, "size");
        if (size.size() != 2 || !(size[0] > 0) || !(size[1] > 0))
            FailAt(where + ".size", "must be [width, height]");
        data->atlas.width = size[0];
        data->atlas.height = size[1];
        for (const auto& [name, rect] : Object(atlas, where, "regions").items()) {
            const auto at = fmt::format("{}.regions.{}", where, name);
            std::vector<float> r;
            base::FromJson(rect, r, at);
            // A region may touch the atlas edge but not cross it, and must not be empty. In an
            // atlas of 256 by 128, [200, 0, 56, 128] fits because 200 + 56 is 256, while a width
            // of 57 fails.
            if (r.size() != 4 || r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > size[0] ||
                r[1] + r[3] > size[1])
                FailAt(at, "must be [x, y, width, height] inside the atlas");
            data->atlas.regions.push_back({name, r[0], r[1], r[2], r[3]});
        }
    }

    // Works in two passes, because a bone may name a parent that the file lists later. The first
    // pass stores the bones and, at the same indices in `parents`, the parent names; the second
    // turns those names into indices.
    void ReadBones() {
        const auto& bones = Array(root, source, "bones");
        if (bones.empty()) FailAt(source, "needs at least one bone");
        std::vector<std::string> parents;
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const auto where = fmt::format("{}.bones[{}]", source, i);
            const auto& json = bones[i];
            RequireKnownMembers(
                json, where,
                {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY", "shearX", "shearY"});
            BoneData bone;
            bone.name = RequiredMember<std::string>(json, where, "name");
            // The bone is not in the list yet, so a hit is an earlier bone with the same name.
            // Names must be unique because parents, slots and animations refer to bones by name.
            if (data->FindBone(bone.name) >= 0)
                FailAt(where, fmt::format("repeats the bone name \"{}\"", bone.name));
            bone.length = OptionalMember<float>(json, where, "length", 0);
            bone.x = OptionalMember<float>(json, where, "x", 0);
            bone.y = OptionalMember<float>(json, where, "y", 0);
            bone.rotation = OptionalMember<float>(json, where, "rotation", 0);
            bone.scaleX = OptionalMember<float>(json, where, "scaleX", 1);
            bone.scaleY = OptionalMember<float>(json, where, "scaleY", 1);
            bone.shearX = OptionalMember<float>(json, where, "shearX", 0);
            bone.shearY = OptionalMember<float>(json, where, "shearY", 0);
            parents.push_back(OptionalMember<std::string>(json, where, "parent", ""));
            data->bones.push_back(std::move(bone));
        }
        for (std::size_t i = 0; i < parents.size(); ++i) {
            // An absent parent and an empty one both mean a root. Several roots are accepted.
            if (parents[i].empty()) continue;
            const auto parent = data->FindBone(parents[i]);
            if (parent < 0)
                FailAt(fmt::format("{}.bones[{}].parent", source, i),
                       fmt::format("names the unknown bone \"{}\"", parents[i]));
            // The index refers to the file's order, which data->bones keeps. A bone that names
            // itself gets through here and is caught as a cycle in OrderBones.
            data->bones[i].parent = parent;
        }
        // Must follow the pass above, as it climbs the parent indices set there.
        OrderBones();
    }

    // Parents before children, whatever order the file lists them in; a loop has no such order.
    void OrderBones() {
        // Only updateOrder is sorted; the bones stay where they are, so indices already stored as
        // parents remain right.
        const auto count = data->bones.size();
        std::vector<std::uint8_t> state(count, 0);  // 0 unseen, 1 on the current path, 2 placed
        for (std::size_t start = 0; start < count; ++start) {
            std::vector<std::int32_t> path;
            // Climbs from `start` towards the root, stopping past a root or at a bone already
            // placed, whose ancestors are then placed too. With hand (parent arm), arm (parent
            // root) and root listed in that order, the first climb collects 0, 1, 2 and the later
            // starts add nothing.
            for (auto bone = static_cast<std::int32_t>(start); bone >= 0 && state[bone] != 2;
                 bone = data->bones[bone].parent) {
                // A finished climb marks its whole path 2, so a 1 met here belongs to this same
                // climb. If A's parent is B and B's is A, the climb marks A, then B, and meets A
                // again; without this test it would never end.
                if (state[bone] == 1)
                    FailAt(At("bones"),
                           fmt::format("has a cycle through the bone \"{}\"", data->bones[bone].name));
                state[bone] = 1;
                path.push_back(bone);
            }
            // The path runs from child to ancestor, so it is placed backwards: 0, 1, 2 goes into
            // updateOrder as 2, 1, 0.
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                state[*it] = 2;
                data->updateOrder.push_back(*it);
            }
        }
    }

    // Gives an index that is always valid, since a miss fails here; callers need no check for -1.
    std::int32_t Region(const std::string& name, std::string_view where) const {
        const auto& regions = data->atlas.regions;
        for (std::size_t i = 0; i < regions.size(); ++i)
            if (regions[i].name == name) return static_cast<std::int32_t>(i);
        FailAt(where, fmt::format("names the region \"{}\", which the atlas lacks", name));
    }

    // Reads one attachment and works out its quad in the bone's space and its texture coordinates
    // once, at load. BuildMeshes then has only to move the corners by the bone's transform.
    RegionAttachment ReadAttachment(const std::string& name, const Json& json, std::string_view where) const {
        RequireKnownMembers(json, where,
                            {"region", "x", "y", "rotation", "scaleX", "scaleY", "width", "height"});
        RegionAttachment a;
        a.name = name;
        // Without a "region" member, the attachment's own name is looked up in the atlas.
        a.region =
            Region(OptionalMember<std::string>(json, where, "region", name), fmt::format("{}.region", where));
        const auto& region = data->atlas.regions[a.region];
        a.x = OptionalMember<float>(json, where, "x", 0);
        a.y = OptionalMember<float>(json, where, "y", 0);
        a.rotation = OptionalMember<float>(json, where, "rotation", 0);
        a.scaleX = OptionalMember<float>(json, where, "scaleX", 1);
        a.scaleY = OptionalMember<float>(json, where, "scaleY", 1);
        // The default size comes from the region's pixels: 200 pixels at 100 pixels per unit give
        // 2 units. A width or height in the file is taken as units and is not divided.
        a.width = OptionalMember<float>(json, where, "width", region.width / pixelsPerUnit);
        a.height = OptionalMember<float>(json, where, "height", region.height / pixelsPerUnit);
        // The quad is centred on (x, y), turned and scaled there; bone space is fixed per attachment.
        const float radians = a.rotation * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        // Scale is applied before the turn, so it acts along the quad's own axes. A width of 2
        // with scaleX 1.5 gives a half width of 1.5; a negative scale mirrors the quad.
        const float hw = a.width * a.scaleX / 2, hh = a.height * a.scaleY / 2;
        // The corner order must match that of the uvs below, because BuildMeshes pairs corner k
        // with uv k.
        const base::Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
        // Turns each corner about the quad's centre, then moves it to (x, y). At (0, 0) with a
        // rotation of 90 and half sizes 1 and 0.5, the corner (-1, -0.5) becomes (0.5, -1).
        for (int i = 0; i < 4; ++i)
            a.corners[i] = {a.x + local[i].x * cosine - local[i].y * sine,
                            a.y + local[i].x * sine + local[i].y * cosine};
        // Pixels become fractions of the atlas: a region at x 64 with width 128 in an atlas 256
        // wide runs from 0.25 to 0.75.
        const float u0 = region.x / data->atlas.width, v0 = region.y / data->atlas.height;
        const float u1 = (region.x + region.width) / data->atlas.width,
                    v1 = (region.y + region.height) / data->atlas.height;
        a.uvs[0] = {u0, v0};
        a.uvs[1] = {u0, v1};
        a.uvs[2] = {u1, v1};
        a.uvs[3] = {u1, v0};
        return a;
    }

    // The file's order is kept and has meaning: a slot's position is the index that timelines
    // store, and SkeletonPlayer builds its parts from runs of neighbouring slots.
    void ReadSlots() {
        const auto& slots = Array(root, source, "slots");
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto where = fmt::format("{}.slots[{}]", source, i);
            const auto& json = slots[i];
            RequireKnownMembers(json, where, {"name", "bone", "color", "blend", "attachment", "attachments"});
            SlotData slot;
            slot.name = RequiredMember<std::string>(json, where, "name");
            if (data->FindSlot(slot.name) >= 0)
                FailAt(where, fmt::format("repeats the slot name \"{}\"", slot.name));
            const auto bone = RequiredMember<std::string>(json, where, "bone");
            slot.bone = data->FindBone(bone);
            if (slot.bone < 0) FailAt(where + ".bone", fmt::format("names the unknown bone \"{}\"", bone));
            // Without a color in the file, the slot keeps the one SlotData starts with.
            if (json.contains("color")) slot.color = ReadColor(json["color"], where + ".color");
            const auto blend = OptionalMember<std::string>(json, where, "blend", "normal");
            constexpr std::pair<std::string_view, SlotBlend> blends[] = {{"normal", SlotBlend::Normal},
                                                                         {"additive", SlotBlend::Additive},
                                                                         {"multiply", SlotBlend::Multiply},
                                                                         {"screen", SlotBlend::Screen}};
            // Names are compared exactly, so "Additive" fails. The end test must come before
            // `found` is read below.
            const auto found = std::find_if(std::begin(blends), std::end(blends),
                                            [&](const auto& entry) { return entry.first == blend; });
            if (found == std::end(blends))
                FailAt(where + ".blend",
                       fmt::format("is \"{}\", not normal, additive, multiply or screen", blend));
            slot.blend = found->second;
            for (const auto& [name, attachment] : Object(json, where, "attachments").items())
                slot.attachments.push_back(
                    ReadAttachment(name, attachment, fmt::format("{}.attachments.{}", where, name)));
            // Has to come after the attachments are read, as FindAttachment searches the slot's
            // own list. An absent or empty name leaves setupAttachment as SlotData sets it.
            if (const auto setup = OptionalMember<std::string>(json, where, "attachment", "");
                !setup.empty()) {
                slot.setupAttachment = slot.FindAttachment(setup);
                if (slot.setupAttachment < 0)
                    FailAt(where + ".attachment", fmt::format("names the unknown attachment \"{}\"", setup));
            }
            data->slots.push_back(std::move(slot));
        }
    }

    // The values here belong to the event itself and may all be left out, so {} gives 0, 0 and an
    // empty string. Keys in an animation add just a time and refer to the event by index.
    void ReadEvents() {
        for (const auto& [name, json] : Object(root, source, "events").items()) {
            const auto where = fmt::format("{}.events.{}", source, name);
            RequireKnownMembers(json, where, {"int", "float", "string"});
            data->events.push_back({name, OptionalMember<std::int32_t>(json, where, "int", 0),
                                    OptionalMember<float>(json, where, "float", 0),
                                    OptionalMember<std::string>(json, where, "string", "")});
        }
    }

    // Reads one kind of key list for one bone. The three kinds share a key layout with two values:
    // translate and scale fill both, while rotate puts its angle in the first and 0 in the second.
    void ReadBoneTimeline(SkeletonAnimation& animation, std::int32_t bone, BoneTimeline::Kind kind,
                          const Json& keys, std::string_view where) {
        if (!keys.is_array()) FailAt(where, "must be an array of keys");
        BoneTimeline timeline{kind, bone, {}};
        const bool rotate = kind == BoneTimeline::Kind::Rotate;
        // The value that changes nothing stands in for a missing x or y. A scale key with only x 2
        // becomes (2, 1), and a translate key with only x 5 becomes (5, 0).
        const float neutral = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto at = fmt::format("{}[{}]", where, i);
            if (rotate) {
                RequireKnownMembers(keys[i], at, {"time", "angle", "curve"});
                // A missing time reads as 0, so the first key can omit it. A key that omits it
                // after a later time fails in CheckOrder.
                timeline.keys.push_back({OptionalMember<float>(keys[i], at, "time", 0),
                                         OptionalMember<float>(keys[i], at, "angle", 0), 0,
                                         ReadCurve(keys[i], at)});
            } else {
                RequireKnownMembers(keys[i], at, {"time", "x", "y", "curve"});
                timeline.keys.push_back({OptionalMember<float>(keys[i], at, "time", 0),
                                         OptionalMember<float>(keys[i], at, "x", neutral),
                                         OptionalMember<float>(keys[i], at, "y", neutral),
                                         ReadCurve(keys[i], at)});
            }
        }
        CheckOrder(timeline.keys, where, animation.duration);
        // Empty lists are dropped, so a bone timeline in the animation has at least one key.
        if (!timeline.keys.empty()) animation.boneTimelines.push_back(std::move(timeline));
    }

    // Builds the animation in a local and adds it at the very end, once its names are resolved and
    // its keys checked. On the way, CheckOrder gathers the latest key time of the bone, slot and
    // event lists in animation.duration.
    void ReadAnimation(const Json& json, const std::string& where) {
        RequireKnownMembers(json, where, {"name", "duration", "bones", "slots", "events"});
        SkeletonAnimation animation;
        animation.name = RequiredMember<std::string>(json, where, "name");
        if (data->FindAnimation(animation.name))
            FailAt(where, fmt::format("repeats the animation name \"{}\"", animation.name));
        for (const auto& [boneName, timelines] : Object(json, where, "bones").items()) {
            const auto at = fmt::format("{}.bones.{}", where, boneName);
            const auto bone = data->FindBone(boneName);
            if (bone < 0) FailAt(at, "names an unknown bone");
            RequireKnownMembers(timelines, at, {"rotate", "translate", "scale"});
            using Kind = BoneTimeline::Kind;
            // Goes through the kinds in a fixed order, so a bone's timelines are added as rotate,
            // translate, scale however the file lists them.
            for (const auto& [name, kind] :
                 {std::pair{"rotate", Kind::Rotate}, {"translate", Kind::Translate}, {"scale", Kind::Scale}})
                if (timelines.contains(name))
                    ReadBoneTimeline(animation, bone, kind, timelines[name], fmt::format("{}.{}", at, name));
        }
        for (const auto& [slotName, timelines] : Object(json, where, "slots").items()) {
            const auto at = fmt::format("{}.slots.{}", where, slotName);
            const auto slotIndex = data->FindSlot(slotName);
            if (slotIndex < 0) FailAt(at, "names an unknown slot");
            // Holding a reference is fine because data->slots does not grow once ReadSlots is
            // done.
            const auto& slot = data->slots[slotIndex];
            RequireKnownMembers(timelines, at, {"color", "attachment"});
            ColorTimeline colors{slotIndex, {}};
            const auto& colorKeys = Array(timelines, at, "color");
            for (std::size_t i = 0; i < colorKeys.size(); ++i) {
                const auto key = fmt::format("{}.color[{}]", at, i);
                RequireKnownMembers(colorKeys[i], key, {"time", "color", "curve"});
                // A color key has no neutral value to fall back on, unlike x or y of a bone key,
                // so the member is required.
                if (!colorKeys[i].contains("color")) FailAt(key, "needs \"color\"");
                colors.keys.push_back({OptionalMember<float>(colorKeys[i], key, "time", 0),
                                       ReadColor(colorKeys[i]["color"], key + ".color"),
                                       ReadCurve(colorKeys[i], key)});
            }
            CheckOrder(colors.keys, at + ".color", animation.duration);
            if (!colors.keys.empty()) animation.colorTimelines.push_back(std::move(colors));
            AttachmentTimeline attachments{slotIndex, {}};
            const auto& attachmentKeys = Array(timelines, at, "attachment");
            for (std::size_t i = 0; i < attachmentKeys.size(); ++i) {
                const auto key = fmt::format("{}.attachment[{}]", at, i);
                RequireKnownMembers(attachmentKeys[i], key, {"time", "name"});
                // A key with no name, or with null, keeps -1 and so means no attachment. That is
                // how a slot is emptied during an animation, and it differs from an unknown name,
                // which fails.
                std::int32_t attachment = -1;
                if (const auto& name = attachmentKeys[i].value("name", Json()); !name.is_null()) {
                    std::string text;
                    base::FromJson(name, text, key + ".name");
                    // Searches this slot's attachments alone; a name that exists just in another
                    // slot is unknown here.
                    attachment = slot.FindAttachment(text);
                    if (attachment < 0)
                        FailAt(key + ".name", fmt::format("names the unknown attachment \"{}\"", text));
                }
                attachments.keys.push_back(
                    {OptionalMember<float>(attachmentKeys[i], key, "time", 0), attachment});
            }
            CheckOrder(attachments.keys, at + ".attachment", animation.duration);
            if (!attachments.keys.empty()) animation.attachmentTimelines.push_back(std::move(attachments));
        }
        // The same event may appear in many keys, also at the same time, and the keys keep the
        // file's order.
        const auto& events = Array(json, where, "events");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto key = fmt::format("{}.events[{}]", where, i);
            RequireKnownMembers(events[i], key, {"time", "name"});
            const auto name = RequiredMember<std::string>(events[i], key, "name");
            const auto event = data->FindEvent(name);
            if (event < 0) FailAt(key + ".name", fmt::format("names the unknown event \"{}\"", name));
            animation.events.push_back({OptionalMember<float>(events[i], key, "time", 0), event});
        }
        CheckOrder(animation.events, where + ".events", animation.duration);
        // Must follow the last CheckOrder, whose result is the default. A duration in the file
        // replaces it even when shorter: with the last key at 1.5, "duration": 1 gives 1.
        animation.duration = OptionalMember<float>(json, where, "duration", animation.duration);
        if (animation.duration < 0) FailAt(where + ".duration", "must be 0 or more");
        data->animations.push_back(std::move(animation));
    }

    // Held by reference, so the parsed document must outlive the Reader.
    const Json& root;
    std::string source;
    float pixelsPerUnit = 100;
    // Writable here so that the sections can fill it in turn; Read hands it out as const.
    std::shared_ptr<SkeletonData> data = std::make_shared<SkeletonData>();
};

}  // namespace

// `root` is a local that lives until Read is done, as Reader needs.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string_view source) {
    const auto root = base::ParseJson(json, source);
    return Reader(root, source).Read();
}

// Gives the index in this slot's list, or -1 on a miss. ReadSlots and ReadAnimation turn -1 into a
// load error.
std::int32_t SlotData::FindAttachment(std::string_view attachmentName) const {
    for (std::size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return static_cast<std::int32_t>(i);
    return -1;
}

// Also used while the list is still being filled, where it sees just the bones added so far;
// ReadBones finds repeated names that way. The index is into the file's order, not updateOrder.
std::int32_t SkeletonData::FindBone(std::string_view boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<std::int32_t>(i);
    return -1;
}

// Returns -1 on a miss, and like FindBone serves as the test for repeats during loading.
std::int32_t SkeletonData::FindSlot(std::string_view slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<std::int32_t>(i);
    return -1;
}

// Returns the first match, or -1, which ReadAnimation reports as an unknown event.
std::int32_t SkeletonData::FindEvent(std::string_view eventName) const {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].name == eventName) return static_cast<std::int32_t>(i);
    return -1;
}

// Returns a pointer into the list, not an index, so it holds only while `animations` is unchanged.
// The loader uses it just to test for a repeated name.
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& animation : animations)
        if (animation.name == animationName) return &animation;
    return nullptr;
}

}  // namespace engine
