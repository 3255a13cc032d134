#pragma once
// GameObject: a named thing in a scene with a transform, a tag, a layer, an active flag and
// components. Creating, destroying and querying objects goes through here.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject final : public Object {
public:
    // Creates an active object in the active scene, under `parent` when given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    Transform* transform() const { return transform_; }
    std::string tag = "Untagged";
    int layer = 0; // 0 … 31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating wakes and enables components; deactivating disables them and stops their routines.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component; on an active object it wakes and is enabled at once
    // (inside a scene or template builder: once the builder has finished).
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        MarkHooks<T>(*component);
        Attach(std::move(owned));
        return component;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return out;
    }
    // This object's component or the first found depth-first among its descendants.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children())
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;

    // The first active object with this name, or nullptr.
    static GameObject* Find(std::string_view name);
    // The first active object with this tag, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Components of type T on objects active in the hierarchy (or all objects with includeInactive).
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* o : AllObjects())
            if (!o->destroyRequested() && (includeInactive || o->activeInHierarchy()))
                for (auto& c : o->components_)
                    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return out;
    }

    // Name of the loadable template this object was built from ("" for scene objects).
    const std::string& prefabName() const { return prefabName_; }
    // True once DontDestroyOnLoad was called on it or on its root.
    bool survivesSceneLoads() const;

    explicit GameObject(std::string name); // use Create
    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend GameObject* Instantiate(std::string_view, const Vector3&, const Quaternion&);
    friend void DontDestroyOnLoad(GameObject*);
    static const std::vector<GameObject*>& AllObjects();
    void Attach(std::unique_ptr<Component> component);
    template <class T> static void MarkHooks(Component& c);
    static void SetHookFlags(Component& c, bool update, bool lateUpdate);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_; // [0] is the transform
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survives_ = false;
    int sceneId_ = 0;
    std::string prefabName_;
};

// Only components that override Update/LateUpdate are visited each frame.
template <class T> void GameObject::MarkHooks(Component& c) {
    constexpr bool update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    constexpr bool lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    SetHookFlags(c, update, lateUpdate);
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

// Destroys a game object (with its children) or a component at the end of this frame,
// or once `delaySeconds` of game time have passed.
void Destroy(Object* object, float delaySeconds = 0.f);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
// Builds a registered template at the given pose in the active scene.
GameObject* Instantiate(std::string_view prefabName, const Vector3& position, const Quaternion& rotation);
// Builds another copy of the template `original` was built from, at the given pose.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation);

} // namespace engine
