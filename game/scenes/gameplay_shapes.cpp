/*
 * Turns positions, sizes and colours into scene objects, and design data into positions and
 * headings. The three look builders end in one helper that adds a renderer and no physics, so a
 * piece that must stop or detect something also needs AddBox. Looks are placed in their parent's
 * space, while Place works in world space.
 */
#include "game/scenes/gameplay_shapes.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "engine/physics/collider.h"

namespace game::play {

using engine::GameObject;
using engine::Vector3;

namespace {
// The mesh is stretched to size through the local scale, so anything later parented under the
// returned object is stretched by it too.
GameObject* Look(GameObject* parent, const std::string& name, Vector3 center, Vector3 size, engine::Color color,
                 engine::MeshPtr mesh) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(center);
    go->transform()->SetLocalScale(size);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material.color = color;
    return go;
}
} // namespace

GameObject* Place(const std::string& name, GameObject* parent, Vector3 position, float yawDegrees) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(Vector3(0.f, yawDegrees, 0.f));
    return go;
}

GameObject* BoxLook(GameObject* parent, const std::string& name, Vector3 localCenter, Vector3 size,
                    engine::Color color) {
    return Look(parent, name, localCenter, size, color, engine::Meshes::Box());
}

GameObject* CylinderLook(GameObject* parent, const std::string& name, Vector3 localCenter, Vector3 size,
                         engine::Color color) {
    // size.z is ignored and x is used on both horizontal axes, which keeps the section round: (2,
    // 5, 9) becomes (2, 5, 2).
    return Look(parent, name, localCenter, Vector3(size.x, size.y, size.x), color, engine::Meshes::Cylinder());
}

GameObject* SphereLook(GameObject* parent, const std::string& name, Vector3 localCenter, float diameter,
                       engine::Color color) {
    return Look(parent, name, localCenter, Vector3(diameter), color, engine::Meshes::Sphere());
}

engine::BoxCollider* AddBox(GameObject* object, Vector3 size, Vector3 center, bool trigger) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

// The node's values are an offset from origin: x 5 and z 3 from (10, 0, 0) give (15, 0, 3).
Vector3 GroundPoint(const DesignNode& node, Vector3 origin) {
    return origin + Vector3(node.Float("x", 0.f), node["y"].Optional().Float(0.f), node.Float("z", 0.f));
}

float Yaw(const DesignNode& node) { return node["yaw"].Optional().Float(0.f, {-3600.f, 3600.f}); }

} // namespace game::play
