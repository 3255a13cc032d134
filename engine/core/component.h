#pragma once
// Component: behaviour attached to a game object. The engine calls its hooks as the object
// wakes, is enabled or disabled, every frame, on contacts, on pointer events and on focus changes.
#include "engine/core/object.h"
#include "engine/core/pointer_event.h"
#include "engine/core/routine.h"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Identity of a member function, for Invoke/CancelInvoke/IsInvoking.
struct InvokeKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const InvokeKey&) const = default;
    template <class T> static InvokeKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes));
        InvokeKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    // Enabling calls OnEnable (and Start before the next Update); disabling calls OnDisable.
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy: the state in which hooks run.
    bool isActiveAndEnabled() const { return live_; }

    // Called once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    // Called on every activation or enabling.
    virtual void OnEnable() {}
    // Called once, before the first Update.
    virtual void Start() {}
    // Called every frame while active and enabled.
    virtual void Update() {}
    // Called every frame after all Updates, tweens, delayed calls and routines.
    virtual void LateUpdate() {}
    // Called on every deactivation or disabling, and before OnDestroy.
    virtual void OnDisable() {}
    // Called once when the component or its object is destroyed (if it ever woke).
    virtual void OnDestroy() {}
    // Called once when another collider enters a trigger of this object (or this one enters a trigger).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // Called when a solid contact with another object begins.
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
    // Called when the app gains (true) or loses (false) focus.
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    // Called when a pointer goes down over this object's topmost raycast-target graphic.
    virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
    // Called when that pointer goes up again.
    virtual void OnPointerUp(const PointerEventData& data) { (void)data; }

    // Calls `method` once after `seconds` of game time, whatever the object's active state.
    template <class T> void Invoke(void (T::*method)(), float seconds) {
        static_assert(std::is_base_of_v<Component, T>);
        T* self = static_cast<T*>(this);
        ScheduleInvoke(InvokeKey::Of(method), seconds, [self, method] { (self->*method)(); });
    }
    // Drops the pending calls of `method`.
    template <class T> void CancelInvoke(void (T::*method)()) { CancelInvokeKey(InvokeKey::Of(method)); }
    // Drops every pending call of this component.
    void CancelInvoke();
    template <class T> bool IsInvoking(void (T::*method)()) const { return IsInvokingKey(InvokeKey::Of(method)); }

    // Runs the routine now up to its first wait; it then belongs to this component.
    void StartCoroutine(Routine routine);
    // Stops every routine of this component; none is resumed again.
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;
    void ScheduleInvoke(InvokeKey key, float seconds, std::function<void()> call);
    void CancelInvokeKey(const InvokeKey& key);
    bool IsInvokingKey(const InvokeKey& key) const;

    GameObject* gameObject_ = nullptr; // the owner; outlives the component
    bool enabled_ = true;
    bool live_ = false; // OnEnable has run and OnDisable has not since
    bool awoken_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    int updateIndex_ = -1;
    int lateUpdateIndex_ = -1;
};

} // namespace engine
