#pragma once

#include "engine/scene/object.h"

#include <memory>
#include <vector>

namespace engine {

/// Owns every engine object. Creation and destruction belong on the main thread.
class ObjectTable {
public:
    /// Makes an object that the table owns until it is destroyed.
    template <class T, class... Args>
    static T* Create(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        Adopt(std::move(object));
        return raw;
    }

    /// The live object of that id, or nullptr when it has been destroyed or never was.
    static Object* Find(ObjectId id) {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const auto& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    /// Deletes the object at once and frees its slot; one that the table does not own is deleted
    /// plainly. For the runtime's destruction step and for owners ending what they hold (a scene
    /// object its children); other code asks the runtime, which runs the disable and destroy calls.
    static void Delete(Object* object);

    /// Deletes every object the table still owns (templates, assets) when the engine stops.
    static void DeleteAll();

    static std::size_t LiveCount();
    /// Grows with every object that leaves the table: while it stands still, no handle went stale.
    static std::uint64_t RemovalCount() { return removals; }

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::unique_ptr<Object> owned;
    };
    static std::vector<Slot>& Slots();
    static inline std::uint64_t removals = 0;
    static void Register(Object& object);
    static void Unregister(Object& object);
    static void Adopt(std::unique_ptr<Object> object);
};

template <class T, class... Args>
T* Create(Args&&... args) {
    return ObjectTable::Create<T>(std::forward<Args>(args)...);
}

}  // namespace engine
