/*
 * Implements the object side of the scene: ownership of components, activation, lookup,
 * destruction and building from templates. GameObject owns its components and keeps its own flags,
 * while World holds the object list and is told of each change that affects hooks or lifetime.
 * Lookups scan that list and pass over objects already marked for destruction. Both Instantiate
 * overloads end in a template build, since a copy is built anew from its template's name.
 */
#include "engine/core/game_object.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/internal/world.h"
#include "engine/core/resources.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first (newest first), the transform last: their destructors may still ask for it.
    while (components_.size() > 1)
        components_.pop_back();
    // Only the transform in slot 0 is left by now.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Current().world().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Engine::Current().world().RefreshActivation(*this);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// Only the root's flag counts, so the answer can change when the object moves under another root.
bool GameObject::survivesSceneLoads() const {
    const GameObject* root = this;
    while (GameObject* p = root->parentObject())
        root = p;
    return root->survives_;
}

const std::vector<GameObject*>& GameObject::AllObjects() { return Engine::Current().world().objects(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before World is told, because hooks that run on adding may call
    // gameObject() or transform(). AddComponent has set the hook flags by then too.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().world().OnComponentAdded(c);
}

void GameObject::SetHookFlags(Component& c, bool update, bool lateUpdate) {
    c.wantsUpdate_ = update;
    c.wantsLateUpdate_ = lateUpdate;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* o : AllObjects())
        if (o->name == name && o->activeInHierarchy() && !o->destroyRequested()) return o;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : AllObjects())
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyRequested()) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : AllObjects())
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyRequested()) out.push_back(o);
    return out;
}

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Engine& engine = Engine::Current();
    // Zero or negative delays give 0.0, which is already due when this frame's destruction step
    // runs. A delay of 2 at game time 10 gives 12.
    const double due = delaySeconds > 0.f ? engine.time().time + delaySeconds : 0.0;
    engine.world().RequestDestroy(*object, due);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (GameObject* p = root->parentObject())
        root = p;
    root->survives_ = true;
}

GameObject* Instantiate(std::string_view prefabName, const Vector3& position, const Quaternion& rotation) {
    // Place the copy before it wakes, so its Awake already sees its pose.
    World& world = Engine::Current().world();
    // Waking is held back until EndConstruction, which must also run when Build returns null.
    world.BeginConstruction();
    GameObject* built = Resources::Build(prefabName);
    if (built) {
        // Remembering the template name is what lets this object be copied later.
        built->prefabName_ = std::string(prefabName);
        built->transform()->SetPosition(position);
        built->transform()->SetRotation(rotation);
    }
    world.EndConstruction();
    return built;
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation) {
    if (!original) return nullptr;
    if (original->prefabName().empty()) {
        Log("core", "cannot copy '" + original->name + "': it was not built from a template");
        return nullptr;
    }
    // Changes made to the original since it was built are not carried over.
    return Instantiate(original->prefabName(), position, rotation);
}

} // namespace engine
