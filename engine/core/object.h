#pragma once
// Object: the base of game objects and components, and Ref<T>, the weak handle that turns
// null once its object is destroyed (a generation count catches stale handles).
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    explicit Object(std::string objectName = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    // Unique for the lifetime of the process; never reused.
    std::uint64_t instanceId() const { return instanceId_; }
    // True from the moment Destroy was called (the object itself goes at the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend struct ObjectRegistry;
    friend class World;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t instanceId_ = 0;
    bool destroyRequested_ = false;
};

// The table that Ref<T> resolves through. Slots are recycled with a new generation.
struct ObjectRegistry {
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    static void Register(Object& object);
    static void Unregister(Object& object);
    static std::uint32_t SlotOf(const Object& o) { return o.slot_; }
    static std::uint32_t GenerationOf(const Object& o) { return o.generation_; }
};

// Weak handle to an object; get() is nullptr once the object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U> Ref(const Ref<U>& other) { Reset(other.get()); }

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectRegistry::Resolve(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset(T* object = nullptr) {
        if (object) {
            slot_ = ObjectRegistry::SlotOf(*object);
            generation_ = ObjectRegistry::GenerationOf(*object);
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine
