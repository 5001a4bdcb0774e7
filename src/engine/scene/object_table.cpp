/*
 * Gives each engine object a numbered slot from its root constructor to its root destructor, and
 * holds ownership of the adopted ones. Ids pair a slot index with a generation, so a lookup can
 * reject an id whose object is gone. Freed slots go on a stack and are reused last in, first out.
 */
#include "engine/scene/object_table.h"

#include "base/error.h"

namespace engine {
namespace {

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

std::size_t& Live() {
    static std::size_t live = 0;
    return live;
}

}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    // Never destroyed: objects may still unregister while the process exits.
    static auto* slots = new std::vector<Slot>(1);  // index 0 stays empty: it is the null id
    return *slots;
}

void ObjectTable::Register(Object& object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = &object;
    object.id = {index, slots[index].generation};
    ++Live();
}

void ObjectTable::Unregister(Object& object) {
    auto& slots = Slots();
    if (object.id.index == 0 || object.id.index >= slots.size()) return;
    auto& slot = slots[object.id.index];
    if (slot.object != &object) return;
    slot.object = nullptr;
    // When the object with id {5, 1} goes, slot 5 moves to generation 2, so old ids no longer
    // match once the slot is reused.
    ++slot.generation;
    static_cast<void>(slot.owned.release());  // the caller is deleting it
    FreeSlots().push_back(object.id.index);
    --Live();
    ++removals;
}

void ObjectTable::Adopt(std::unique_ptr<Object> object) {
    auto& slot = Slots()[object->id.index];
    slot.owned = std::move(object);
}

void ObjectTable::Delete(Object* object) {
    if (!object) return;
    auto& slots = Slots();
    const auto index = object->id.index;
    if (index != 0 && index < slots.size() && slots[index].object == object && slots[index].owned) {
        // Ownership leaves the slot before the destructor runs, so Unregister finds nothing to
        // release and the slot list may grow meanwhile.
        auto owned = std::move(slots[index].owned);
        owned.reset();  // the destructor unregisters the slot
    } else {
        delete object;
    }
}

void ObjectTable::DeleteAll() {
    auto& slots = Slots();
    // The size is read anew each round, and a slot refilled during a deletion is emptied again
    // before moving on.
    for (std::size_t i = 1; i < slots.size(); ++i)
        while (slots[i].owned) Delete(slots[i].object);
}

std::size_t ObjectTable::LiveCount() {
    return Live();
}

Object::Object() {
    ObjectTable::Register(*this);
}
Object::Object(std::string name) : name(std::move(name)) {
    ObjectTable::Register(*this);
}
Object::~Object() {
    ObjectTable::Unregister(*this);
}

}  // namespace engine
