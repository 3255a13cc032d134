/*
 * Picks a rider's colours and build from a fixed table and assembles the figure from scaled boxes
 * and a sphere. BuildRiderModel hangs everything under one Body object and returns the transforms
 * that an animation moves: body, head and four limb pivots. The limbs come from a shared helper
 * that puts the joint at the pivot's origin.
 */
#include "game/art/rider_art.h"

#include "engine/graphics/primitive_meshes.h"
#include "game/art/art_parts.h"

namespace game::art {

namespace {
using engine::Color;
using engine::Vector3;

// A limb: a pivot object at the joint with a box hanging below it, so rotating the pivot swings it.
engine::Transform* Limb(engine::GameObject* parent, const char* name, const Vector3& joint, const Vector3& size,
                        const Color& color, const Color& end, float endLength) {
    auto* pivot = engine::GameObject::Create(name, parent);
    pivot->transform()->SetLocalPosition(joint);
    // The scale goes on the part, not on the pivot, so the tip is not stretched with it. Shifting
    // the box down by half its height puts its top at the joint.
    auto* part = AddMeshChild(pivot, "Part", engine::Meshes::Box(), color, {0.f, -size.y * 0.5f, 0.f});
    part->transform()->SetLocalScale(size);
    // The tip covers the last endLength of the limb and ends level with it. It is slightly wider
    // and deeper than the limb, so its sides show around it.
    auto* tip = AddMeshChild(pivot, "End", engine::Meshes::Box(), end, {0.f, -size.y + endLength * 0.5f, 0.02f});
    tip->transform()->SetLocalScale({size.x * 1.08f, endLength, size.z * 1.15f});
    return pivot->transform();
}
} // namespace

RiderLook RiderLookFor(int index) {
    // Columns follow the field order of RiderLook: suit, accent, skin, cape, mask, height. Raising
    // kRiderLookCount without adding rows would yield riders with the default look.
    static const RiderLook looks[kRiderLookCount] = {
        {{0.12f, 0.28f, 0.85f, 1.f}, {0.88f, 0.10f, 0.10f, 1.f}, {0.93f, 0.76f, 0.62f, 1.f}, true, false, 1.85f},
        {{0.10f, 0.10f, 0.12f, 1.f}, {0.95f, 0.80f, 0.10f, 1.f}, {0.90f, 0.72f, 0.58f, 1.f}, true, true, 1.85f},
        {{0.85f, 0.12f, 0.12f, 1.f}, {0.10f, 0.20f, 0.70f, 1.f}, {0.80f, 0.60f, 0.45f, 1.f}, false, true, 1.75f},
        {{0.15f, 0.60f, 0.20f, 1.f}, {0.45f, 0.15f, 0.55f, 1.f}, {0.60f, 0.42f, 0.30f, 1.f}, false, false, 1.95f},
        {{0.60f, 0.62f, 0.66f, 1.f}, {0.90f, 0.45f, 0.05f, 1.f}, {0.95f, 0.80f, 0.68f, 1.f}, false, true, 1.80f},
        {{0.55f, 0.10f, 0.60f, 1.f}, {0.98f, 0.85f, 0.20f, 1.f}, {0.45f, 0.30f, 0.22f, 1.f}, true, false, 1.70f},
    };
    // The second modulo keeps negative indices in range: -1 gives -1 + 6 = 5, and 6 wraps to 0.
    return looks[((index % kRiderLookCount) + kRiderLookCount) % kRiderLookCount];
}

RiderModel BuildRiderModel(engine::GameObject* root, const RiderLook& look) {
    // All body measures are written for a rider 1.8 tall and multiplied by k; a height of 1.85
    // gives k of about 1.03.
    const float k = look.height / 1.8f;
    RiderModel m;
    auto* body = engine::GameObject::Create("Body", root);
    m.body = body->transform();
    const float hip = 0.9f * k, shoulder = 1.45f * k;
    auto* torso = AddMeshChild(body, "Torso", engine::Meshes::Box(), look.suit, {0.f, (hip + shoulder) * 0.5f, 0.f});
    torso->transform()->SetLocalScale({0.46f * k, shoulder - hip + 0.05f * k, 0.26f * k});
    auto* belt = AddMeshChild(body, "Belt", engine::Meshes::Box(), look.accent, {0.f, hip + 0.04f * k, 0.f});
    belt->transform()->SetLocalScale({0.48f * k, 0.08f * k, 0.28f * k});
    // At k = 1 the torso's front is at z = 0.13 and the emblem spans 0.125 to 0.145, so it stands
    // out instead of sharing a surface.
    auto* emblem =
        AddMeshChild(body, "Emblem", engine::Meshes::Box(), look.accent, {0.f, shoulder - 0.15f * k, 0.135f * k});
    emblem->transform()->SetLocalScale({0.18f * k, 0.14f * k, 0.02f * k});
    // With a mask the whole head takes the suit colour, and the face box below brings back a patch
    // of skin.
    auto* head = AddMeshChild(body, "Head", engine::Meshes::Sphere(), look.mask ? look.suit : look.skin,
                              {0.f, shoulder + 0.17f * k, 0.f});
    head->transform()->SetLocalScale(Vector3(0.3f * k));
    m.head = head->transform();
    if (look.mask) {
        auto* face = AddMeshChild(head->gameObject(), "Face", engine::Meshes::Box(), look.skin, {0.f, -0.22f, 0.3f});
        face->transform()->SetLocalScale({0.6f, 0.35f, 0.4f});
    }
    // Face and eyes are children of the scaled head, so their numbers are in head units without k:
    // 0.46 becomes 0.46 × 0.3 = 0.138 at k = 1.
    auto* eyes = AddMeshChild(head->gameObject(), "Eyes", engine::Meshes::Box(), Color{0.05f, 0.05f, 0.08f, 1.f},
                              {0.f, 0.08f, 0.46f});
    eyes->transform()->SetLocalScale({0.55f, 0.1f, 0.1f});
    if (look.cape) {
        auto* cape = AddMeshChild(body, "Cape", engine::Meshes::Box(), look.accent, {0.f, hip + 0.2f * k, -0.16f * k});
        cape->transform()->SetLocalScale({0.5f * k, shoulder - hip + 0.35f * k, 0.03f * k});
        cape->transform()->SetLocalEulerAngles({-8.f, 0.f, 0.f});
    }
    const Vector3 arm{0.13f * k, 0.62f * k, 0.14f * k};
    m.leftArm = Limb(body, "LeftArm", {-0.3f * k, shoulder - 0.03f * k, 0.f}, arm, look.suit, look.skin, 0.1f * k);
    m.rightArm = Limb(body, "RightArm", {0.3f * k, shoulder - 0.03f * k, 0.f}, arm, look.suit, look.skin, 0.1f * k);
    // The leg is exactly as long as the hip is high, which puts the soles at y = 0; change both
    // together.
    const Vector3 leg{0.18f * k, hip, 0.2f * k};
    m.leftLeg = Limb(body, "LeftLeg", {-0.12f * k, hip, 0.f}, leg, look.suit, look.accent, 0.25f * k);
    m.rightLeg = Limb(body, "RightLeg", {0.12f * k, hip, 0.f}, leg, look.suit, look.accent, 0.25f * k);
    return m;
}

} // namespace game::art
