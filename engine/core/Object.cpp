/*
 * Maps object ids to live objects through one process-wide slot table. Construction takes a slot,
 * and destruction empties it and raises its generation, so an id kept after its object died no
 * longer matches once the slot is reused. Resolve checks that match before handing out the
 * pointer.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

// Slot table behind every handle. Index 0 is reserved so a zeroed id is null.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;

    ObjectId Add(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    // If the object with id {3, 1} is destroyed, slot 3 moves to generation 2; the next Add
    // returns {3, 2} and the old id resolves to null.
    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        // Skip generation 0 on wrap-around: it means null.
        if (++slot.generation == 0)
            slot.generation = 1;
        freeSlots.push_back(id.index);
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() : m_id(GetRegistry().Add(this)) {}

Object::~Object() {
    GetRegistry().Remove(m_id);
}

Object* Object::Resolve(ObjectId id) {
    if (id.IsNull())
        return nullptr;
    const Registry& registry = GetRegistry();
    if (id.index >= registry.slots.size())
        return nullptr;
    const Slot& slot = registry.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace engine
