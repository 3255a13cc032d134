#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The tables outlive every object: they are never destroyed, so an Engine with static storage
// duration (destroyed at exit, in any order with these) can still unregister its objects.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1); // slot 0 is never used, so a zero Ref stays null
    return *slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>;
    return *free;
}
std::uint64_t nextInstanceId = 1;
} // namespace

Object::Object(std::string objectName) : name(std::move(objectName)) {
    instanceId_ = nextInstanceId++;
    ObjectRegistry::Register(*this);
}

Object::~Object() { ObjectRegistry::Unregister(*this); }

Object* ObjectRegistry::Resolve(std::uint32_t slot, std::uint32_t generation) {
    auto& slots = Slots();
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

void ObjectRegistry::Register(Object& object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = &object;
    object.slot_ = index;
    object.generation_ = slots[index].generation;
}

void ObjectRegistry::Unregister(Object& object) {
    auto& slots = Slots();
    assert(object.slot_ < slots.size() && slots[object.slot_].object == &object);
    Slot& s = slots[object.slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1; // never hand out generation 0 (the null handle)
    FreeSlots().push_back(object.slot_);
}

} // namespace engine
