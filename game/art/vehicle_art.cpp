/*
 * Builds cars, trucks and buses out of boxes, sloped cabins and cylinders, and hangs them under a
 * game object with wheels and lamps. A look gives shape, colours and scale; SpecOf turns the shape
 * into proportions, from which BuildVehicleModel and the mesh functions each work out the same
 * measures, so a change to one must be matched in the others. Front is +z, the ground is y = 0 and
 * x = 0 is the middle. Body and wheels come in a near and a simpler far version, both obtained
 * through CachedMesh.
 */
#include "game/art/vehicle_art.h"

#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/primitive_meshes.h"
#include "game/art/art_parts.h"

#include <cstdio>

namespace game::art {

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

// The proportions of one vehicle shape, in world units.
struct ShapeSpec {
    // SpecOf fills this struct by position, so the order of the fields must not change without its
    // tables. Clearance is the height of the body's underside above the ground.
    float length, width, bodyHeight, clearance;
    float cabinLength, cabinHeight, cabinOffset; // cabin centre along z from the body centre
    float cabinTopShare;                         // top of the cabin as a share of its bottom length
    float wheelRadius;
    // The axles lie at ±(length / 2 - overhang): for the sedan 2.25 - 0.85 = 1.40, a wheelbase of
    // 2.8.
    float overhang; // body length beyond each axle
};

ShapeSpec SpecOf(VehicleShape shape) {
    switch (shape) {
    case VehicleShape::Hatchback:
        return {3.8f, 1.72f, 0.62f, 0.26f, 2.1f, 0.62f, -0.45f, 0.80f, 0.32f, 0.62f};
    case VehicleShape::Sedan:
    case VehicleShape::Police:
    case VehicleShape::Taxi:
        return {4.5f, 1.82f, 0.60f, 0.26f, 2.3f, 0.56f, -0.25f, 0.66f, 0.34f, 0.85f};
    case VehicleShape::Sports:
        return {4.3f, 1.92f, 0.48f, 0.18f, 1.8f, 0.44f, -0.35f, 0.55f, 0.34f, 0.80f};
    case VehicleShape::Suv:
        return {4.7f, 1.96f, 0.82f, 0.40f, 2.8f, 0.72f, -0.30f, 0.85f, 0.42f, 0.85f};
    case VehicleShape::Pickup:
        return {5.3f, 1.98f, 0.78f, 0.42f, 1.7f, 0.72f, 0.55f, 0.85f, 0.42f, 0.95f};
    case VehicleShape::Van:
        return {5.0f, 1.98f, 1.00f, 0.30f, 3.9f, 0.95f, -0.45f, 0.90f, 0.38f, 0.80f};
    case VehicleShape::Truck:
        return {7.6f, 2.40f, 1.10f, 0.48f, 1.9f, 1.15f, 2.55f, 0.92f, 0.50f, 1.20f};
    case VehicleShape::Bus:
        return {10.5f, 2.50f, 1.25f, 0.38f, 10.3f, 1.35f, 0.f, 0.99f, 0.50f, 2.00f};
    }
    // Reached only for a value outside the enumeration, which then gets the sedan's proportions.
    return SpecOf(VehicleShape::Sedan);
}

const Color kGlass{0.10f, 0.14f, 0.20f, 1.f};
const Color kTyre{0.08f, 0.08f, 0.09f, 1.f};
const Color kRim{0.72f, 0.73f, 0.76f, 1.f};

// A box whose top is shorter (along z) and narrower than its bottom: a cabin with sloped
// windscreens. Windows are inset panes on its four sides.
void Cabin(MeshBuilder& b, float y0, float y1, float zCentre, float length, float topShare, float halfWidth,
           const Color& color, bool windows) {
    // The cabin's floor is left out, as it rests on the body. Length, height and width must be
    // above 0, or the face normals cannot be normalised.
    const float hb = halfWidth, ht = halfWidth * 0.9f;
    const float zb0 = zCentre - length * 0.5f, zb1 = zCentre + length * 0.5f;
    const float topLen = length * topShare;
    // The rear screen is steeper than the windscreen.
    const float zt0 = zb0 + (length - topLen) * 0.35f, zt1 = zt0 + topLen;
    // Corners 0 to 3 are the bottom and 4 to 7 the top, both in the order rear left, rear right,
    // front right, front left, so corner i + 4 sits above corner i.
    const Vector3 c[8] = {{-hb, y0, zb0}, {hb, y0, zb0}, {hb, y0, zb1}, {-hb, y0, zb1},
                          {-ht, y1, zt0}, {ht, y1, zt0}, {ht, y1, zt1}, {-ht, y1, zt1}};
    const Vector3 centre(0.f, (y0 + y1) * 0.5f, zCentre);
    auto face = [&](int a, int bb, int cc, int d, bool pane) {
        // The normal comes from two edges and is turned if it points towards the cabin's middle,
        // so for the normal it does not matter which way round the corners are listed.
        const Vector3 n0 = glm::cross(c[bb] - c[a], c[d] - c[a]);
        Vector3 n = glm::normalize(n0);
        const Vector3 mid = (c[a] + c[bb] + c[cc] + c[d]) * 0.25f;
        if (glm::dot(n, mid - centre) < 0.f) n = -n;
        b.Quad(c[a], c[bb], c[cc], c[d], n, color);
        if (!pane) return;
        // The pane: the face shrunk towards its middle, lifted off it a little.
        auto in = [&](const Vector3& p) { return mid + (p - mid) * 0.82f + n * 0.012f; };
        // Without the lift of 0.012 the glass would lie in the plane of the face and flicker
        // against it.
        b.Quad(in(c[a]), in(c[bb]), in(c[cc]), in(c[d]), n, kGlass);
    };
    face(0, 1, 5, 4, windows); // rear
    face(2, 3, 7, 6, windows); // front
    face(1, 2, 6, 5, windows); // right
    face(3, 0, 4, 7, windows); // left
    face(4, 5, 6, 7, false);   // roof
}

engine::MeshPtr BodyMesh(const VehicleLook& look, const ShapeSpec& s) {
    char key[160];
    // The key names shape, scale and both colours. The spec follows from the shape and needs no
    // entry, but any new input to the mesh has to be added here.
    std::snprintf(key, sizeof key, "vehicle/%d/%.3f/%.3f,%.3f,%.3f/%.3f,%.3f,%.3f", static_cast<int>(look.shape),
                  look.scale, look.body.r, look.body.g, look.body.b, look.trim.r, look.trim.g, look.trim.b);
    return CachedMesh(key, [&] {
        MeshBuilder b;
        const float k = look.scale;
        const float L = s.length * k, W = s.width * k, H = s.bodyHeight * k, y0 = s.clearance * k;
        // Height of the lower body's top, on which cabins, cargo box and bed stand. The main box
        // spans 0.1 H to H, and the skirt closes the part below it.
        const float yTop = y0 + H;
        const Color body = look.body, trim = look.trim;
        const Color roofTone = Shade(body, 0.9f);
        // Lower body with a darker skirt, bumpers front and back.
        b.Box({0.f, y0 + H * 0.55f, 0.f}, {W, H * 0.9f, L}, body);
        b.Box({0.f, y0 + H * 0.06f, 0.f}, {W * 0.96f, H * 0.14f, L * 0.97f}, trim);
        // The bumper reaches from 0.02 k inside the body to 0.12 k in front of it, so the mesh is
        // slightly longer than L.
        b.Box({0.f, y0 + H * 0.22f, L * 0.5f + 0.05f * k}, {W * 0.98f, H * 0.28f, 0.14f * k}, trim);
        b.Box({0.f, y0 + H * 0.22f, -L * 0.5f - 0.05f * k}, {W * 0.98f, H * 0.28f, 0.14f * k}, trim);
        // Grille between the head lamps.
        b.Box({0.f, y0 + H * 0.6f, L * 0.5f + 0.01f * k}, {W * 0.36f, H * 0.22f, 0.04f * k}, Shade(trim, 0.7f));
        // Wheel arches: dark blocks where the tyres tuck in.
        const float axle = L * 0.5f - s.overhang * k;
        // The blocks stand 0.02 k out from the sides and are 2.3 radii long, leaving 0.15 radii
        // visible before and behind the tyre.
        for (float z : {axle, -axle})
            for (float x : {W * 0.5f, -W * 0.5f})
                b.Box({x, y0 + H * 0.25f, z}, {0.04f * k, H * 0.5f, s.wheelRadius * 2.3f * k}, Shade(trim, 0.5f));

        const float cabinLen = s.cabinLength * k, cabinH = s.cabinHeight * k, cz = s.cabinOffset * k;
        switch (look.shape) {
        case VehicleShape::Truck: {
            Cabin(b, yTop, yTop + cabinH, cz, cabinLen, s.cabinTopShare, W * 0.5f, body, true);
            // The cargo box behind the cab, pale so it reads from behind.
            const float boxLen = L - cabinLen - 0.5f * k;
            // The box starts at the tail. At scale 1 it is 7.6 - 1.9 - 0.5 = 5.2 long and ends at
            // z = 1.4, while the cab begins at 1.6, so a gap of 0.2 remains.
            const float boxZ = -L * 0.5f + boxLen * 0.5f;
            b.Box({0.f, yTop + 1.2f * k, boxZ}, {W * 1.02f, 2.4f * k, boxLen}, Color{0.88f, 0.88f, 0.86f, 1.f});
            b.Box({0.f, yTop + 2.42f * k, boxZ}, {W * 1.04f, 0.06f * k, boxLen * 1.01f}, trim);
            break;
        }
        case VehicleShape::Bus: {
            // Glass band along the whole length, a white roof.
            b.Box({0.f, yTop + cabinH * 0.5f, 0.f}, {W, cabinH, cabinLen}, body);
            // The panes are 0.02 thick and centred 0.012 outside the wall, so their inner side
            // clears it by 0.002 and the surfaces do not coincide.
            b.Box({W * 0.5f + 0.012f, yTop + cabinH * 0.5f, 0.f}, {0.02f, cabinH * 0.7f, cabinLen * 0.92f}, kGlass);
            b.Box({-W * 0.5f - 0.012f, yTop + cabinH * 0.5f, 0.f}, {0.02f, cabinH * 0.7f, cabinLen * 0.92f}, kGlass);
            b.Box({0.f, yTop + cabinH * 0.5f, L * 0.5f + 0.012f}, {W * 0.86f, cabinH * 0.75f, 0.02f}, kGlass);
            b.Box({0.f, yTop + cabinH * 0.55f, -L * 0.5f - 0.012f}, {W * 0.7f, cabinH * 0.5f, 0.02f}, kGlass);
            b.Box({0.f, yTop + cabinH + 0.04f * k, 0.f}, {W * 0.98f, 0.08f * k, cabinLen * 0.98f},
                  Color{0.93f, 0.93f, 0.92f, 1.f});
            break;
        }
        case VehicleShape::Pickup: {
            Cabin(b, yTop, yTop + cabinH, cz, cabinLen, s.cabinTopShare, W * 0.5f, roofTone, true);
            // The open bed: side walls and a tailgate.
            const float bedLen = L * 0.5f - 0.3f * k + (cz - cabinLen * 0.5f);
            // The bed runs from the tail to 0.3 k behind the cabin: at scale 1 from -2.65 to
            // -0.60, with the cabin's rear at -0.30.
            const float bedZ = -L * 0.5f + bedLen * 0.5f;
            for (float x : {W * 0.47f, -W * 0.47f})
                b.Box({x, yTop + 0.22f * k, bedZ}, {W * 0.06f, 0.44f * k, bedLen}, body);
            b.Box({0.f, yTop + 0.22f * k, -L * 0.5f + 0.03f * k}, {W, 0.44f * k, 0.06f * k}, body);
            b.Box({0.f, yTop + 0.01f * k, bedZ}, {W * 0.9f, 0.02f * k, bedLen}, Shade(trim, 1.3f));
            break;
        }
        default:
            // Slightly narrower than the body, which leaves a shoulder along the windows. All
            // shapes without a case of their own end up here.
            Cabin(b, yTop, yTop + cabinH, cz, cabinLen, s.cabinTopShare, W * 0.5f * 0.96f, roofTone, true);
            break;
        }
        // The additions below stand on the cabin's roof, so they use the same yTop + cabinH and cz
        // as the Cabin call above.
        if (look.shape == VehicleShape::Taxi)
            b.Box({0.f, yTop + cabinH + 0.12f * k, cz}, {0.7f * k, 0.22f * k, 0.3f * k},
                  Color{0.98f, 0.95f, 0.8f, 1.f});
        if (look.shape == VehicleShape::Police) {
            // White doors on the dark body.
            for (float x : {W * 0.5f + 0.006f, -W * 0.5f - 0.006f})
                b.Box({x, y0 + H * 0.6f, cz}, {0.012f, H * 0.6f, cabinLen * 0.9f}, Color{0.95f, 0.95f, 0.95f, 1.f});
            b.Box({0.f, yTop + cabinH + 0.04f * k, cz}, {1.1f * k, 0.08f * k, 0.3f * k}, trim);
        }
        return b.Build("VehicleBody");
    });
}

// The body seen from afar: the lower body, the cabin as dark glass, the bumpers.
engine::MeshPtr FarBodyMesh(const VehicleLook& look, const ShapeSpec& s) {
    char key[160];
    // Trim is left out of the key because this mesh does not use it; looks that differ only in
    // trim share one far body.
    std::snprintf(key, sizeof key, "vehiclefar/%d/%.3f/%.3f,%.3f,%.3f", static_cast<int>(look.shape), look.scale,
                  look.body.r, look.body.g, look.body.b);
    return CachedMesh(key, [&] {
        MeshBuilder b;
        const float k = look.scale;
        const float L = s.length * k, W = s.width * k, H = s.bodyHeight * k, y0 = s.clearance * k;
        b.Box({0.f, y0 + H * 0.5f, 0.f}, {W, H, L}, look.body);
        if (look.shape == VehicleShape::Truck) {
            // One box stands for cab and cargo together, as high as the near model's cargo box.
            b.Box({0.f, y0 + H + 1.2f * k, -0.5f * k}, {W, 2.4f * k, L - 1.2f * k}, Color{0.88f, 0.88f, 0.86f, 1.f});
        } else {
            // The mean of the cabin's bottom and top lengths, since a plain box cannot slope: for
            // the sedan 2.3 × 0.83 = 1.91.
            const float cabinLen = s.cabinLength * k * (0.5f + 0.5f * s.cabinTopShare);
            b.Box({0.f, y0 + H + s.cabinHeight * k * 0.5f, s.cabinOffset * k}, {W * 0.9f, s.cabinHeight * k, cabinLen},
                  Shade(look.body, 0.35f));
        }
        return b.Build("VehicleBodyFar");
    });
}

engine::MeshPtr FarWheelMesh(float radius, float width) {
    char key[64];
    std::snprintf(key, sizeof key, "wheelfar/%.3f/%.3f", radius, width);
    return CachedMesh(key, [=] {
        // A quarter turn about z lays the cylinder's axis along x, the axle's direction. Six sides
        // are enough here, against ten in the near wheel.
        const engine::Quaternion axle = glm::angleAxis(glm::radians(90.f), Vector3(0.f, 0.f, 1.f));
        return MeshBuilder()
            .Cylinder({Vector3(0.f), axle, Vector3(1.f)}, radius, width, kTyre, 6, false)
            .Build("WheelFar");
    });
}

engine::MeshPtr WheelMesh(float radius, float width) {
    char key[64];
    std::snprintf(key, sizeof key, "wheel/%.3f/%.3f", radius, width);
    return CachedMesh(key, [=] {
        MeshBuilder b;
        // The tyre turns about x; a cross of spokes on both faces shows the spin. Few segments:
        // fifty cars carry two hundred of these.
        const engine::Quaternion axle = glm::angleAxis(glm::radians(90.f), Vector3(0.f, 0.f, 1.f));
        b.Cylinder({Vector3(0.f), axle, Vector3(1.f)}, radius, width, kTyre, 10, true);
        for (int i = 0; i < 2; ++i) {
            const engine::Quaternion spoke = glm::angleAxis(glm::radians(90.f * i), Vector3(1.f, 0.f, 0.f));
            // The bar is 6 % wider than the tyre, so it pokes out of both faces and one box serves
            // the two sides. Its length of 1.3 radii ends it at 0.65 of the radius, inside the
            // tread.
            b.Box(Vector3(0.f), {width * 1.06f, radius * 1.3f, radius * 0.22f}, kRim, spoke);
        }
        return b.Build("Wheel");
    });
}

// A lamp's face: a unit quad facing +z (head lamps) or -z (brake lamps), scaled by its object.
engine::MeshPtr LampMesh(bool rear) {
    return CachedMesh(rear ? "lamp/rear" : "lamp/front", [rear] {
        // One unit on each side, so the local scale set in Lamp is the lamp's size in the parent's
        // units.
        const float z = 0.f, s = 0.5f;
        const Vector3 n(0.f, 0.f, rear ? -1.f : 1.f);
        return MeshBuilder().Quad({-s, -s, z}, {s, -s, z}, {s, s, z}, {-s, s, z}, n).Build("Lamp");
    });
}

engine::Light* Lamp(engine::GameObject* parent, const char* name, const Vector3& position, const Vector3& size,
                    const Color& glow, const Color& unlit, float intensity, engine::MeshPtr mesh) {
    // The visible face gets the unlit colour, while glow goes only to the light on the same
    // object.
    engine::MeshRenderer* r = AddMeshChild(parent, name, std::move(mesh), unlit, position);
    r->transform()->SetLocalScale(size);
    r->castShadows = false;
    r->farMesh = nullptr;
    auto* light = r->gameObject()->AddComponent<engine::Light>();
    light->type = engine::LightType::Spot;
    light->color = glow;
    light->intensity = intensity;
    // Unlike the lamp's size and position, the range does not follow the vehicle's scale.
    light->range = 12.f;
    // Lamps start dark; brake lamps are switched through SetBrakeLights.
    light->SetOn(false);
    return light;
}
} // namespace

// Must equal the number of entries in VehicleLookFor's table, which wraps by its own size.
int VehicleLookCount() { return 12; }

VehicleLook VehicleLookFor(int index) {
    // Entries give shape and body colour; the other members of VehicleLook keep their defaults.
    static const VehicleLook looks[] = {
        {VehicleShape::Sedan, {0.80f, 0.10f, 0.10f, 1.f}},  {VehicleShape::Hatchback, {0.15f, 0.40f, 0.85f, 1.f}},
        {VehicleShape::Suv, {0.20f, 0.22f, 0.25f, 1.f}},    {VehicleShape::Taxi, {0.98f, 0.78f, 0.10f, 1.f}},
        {VehicleShape::Van, {0.92f, 0.92f, 0.90f, 1.f}},    {VehicleShape::Sports, {0.98f, 0.45f, 0.05f, 1.f}},
        {VehicleShape::Pickup, {0.25f, 0.50f, 0.25f, 1.f}}, {VehicleShape::Truck, {0.20f, 0.35f, 0.70f, 1.f}},
        {VehicleShape::Police, {0.10f, 0.12f, 0.30f, 1.f}}, {VehicleShape::Hatchback, {0.60f, 0.20f, 0.65f, 1.f}},
        {VehicleShape::Sedan, {0.75f, 0.76f, 0.78f, 1.f}},  {VehicleShape::Bus, {0.90f, 0.30f, 0.15f, 1.f}},
    };
    const int n = static_cast<int>(std::size(looks));
    // Any index is accepted. The second remainder handles negative ones: -1 gives (-1 + 12) % 12 =
    // 11, the bus, and 12 starts again at 0.
    return looks[((index % n) + n) % n];
}

VehicleModel BuildVehicleModel(engine::GameObject* root, const VehicleLook& look) {
    const ShapeSpec s = SpecOf(look.shape);
    const float k = look.scale;
    VehicleModel m;
    engine::MeshRenderer* body = AddMeshChild(root, "Body", BodyMesh(look, s));
    SetFar(body, FarBodyMesh(look, s), 45.f * look.scale);
    m.body = body->transform();
    const float L = s.length * k, W = s.width * k, H = s.bodyHeight * k, y0 = s.clearance * k;
    // The truck's cargo box is taller than its cab, so its height counts for the overall size.
    const float cabinH = look.shape == VehicleShape::Truck ? 2.4f * k : s.cabinHeight * k;
    // Lower body plus cabin, without bumpers and roof fittings. A sedan at scale 1 is 0.60 + 0.56
    // = 1.16 high, with its centre at 0.26 + 0.58 = 0.84.
    m.bodySize = {W, H + cabinH, L};
    m.bodyCenter = {0.f, y0 + (H + cabinH) * 0.5f, 0.f};

    m.wheelRadius = s.wheelRadius * k;
    const float wheelWidth = m.wheelRadius * 0.7f;
    const float axle = L * 0.5f - s.overhang * k;
    // Puts the tyre's outer face 0.05 of its width beyond the body's side, since half the width
    // minus 0.45 remains.
    const float track = W * 0.5f - wheelWidth * 0.45f;
    // Front left, front right, rear left, rear right: wheelNames and m.wheels use the same order.
    // A centre one radius up makes the tyre touch the ground.
    m.wheelPositions = {Vector3{-track, m.wheelRadius, axle}, Vector3{track, m.wheelRadius, axle},
                        Vector3{-track, m.wheelRadius, -axle}, Vector3{track, m.wheelRadius, -axle}};
    static const char* wheelNames[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    const engine::MeshPtr wheel = WheelMesh(m.wheelRadius, wheelWidth);
    for (int i = 0; i < 4; ++i) {
        engine::MeshRenderer* r = AddMeshChild(root, wheelNames[i], wheel, engine::Colors::white,
                                               m.wheelPositions[static_cast<std::size_t>(i)]);
        r->castShadows = false; // the body's shadow covers them
        SetFar(r, FarWheelMesh(m.wheelRadius, wheelWidth), 30.f * k);
        m.wheels[static_cast<std::size_t>(i)] = r->transform();
    }

    const float lampY = y0 + H * 0.68f;
    const Vector3 lampSize{0.36f * k, 0.14f * k, 0.06f * k};
    // Left first, then right, so index 0 is the lamp at -x in both lists.
    for (float x : {-W * 0.34f, W * 0.34f}) {
        m.headLights.push_back(Lamp(root, "HeadLight", {x, lampY, L * 0.5f + 0.02f * k}, lampSize,
                                    Color{1.f, 0.95f, 0.8f, 1.f}, Color{0.85f, 0.85f, 0.8f, 1.f}, 1.2f,
                                    LampMesh(false)));
        m.brakeLights.push_back(Lamp(root, "BrakeLight", {x, lampY, -L * 0.5f - 0.02f * k}, lampSize,
                                     Color{1.f, 0.1f, 0.05f, 1.f}, Color{0.45f, 0.05f, 0.05f, 1.f}, 1.4f,
                                     LampMesh(true)));
    }
    if (look.shape == VehicleShape::Police) {
        // The lamps rest just above the roof bar from BodyMesh: the bar ends 0.08 k over the roof,
        // and a siren 0.14 k high centred at 0.16 k starts at 0.09 k. Other shapes leave
        // sirenLights empty.
        const float top = y0 + H + s.cabinHeight * k + 0.16f * k;
        const float z = s.cabinOffset * k;
        m.sirenLights.push_back(Lamp(root, "SirenRed", {-0.3f * k, top, z}, {0.45f * k, 0.14f * k, 0.24f * k},
                                     Color{1.f, 0.1f, 0.1f, 1.f}, Color{0.4f, 0.05f, 0.05f, 1.f}, 1.5f,
                                     engine::Meshes::Box()));
        m.sirenLights.push_back(Lamp(root, "SirenBlue", {0.3f * k, top, z}, {0.45f * k, 0.14f * k, 0.24f * k},
                                     Color{0.15f, 0.3f, 1.f, 1.f}, Color{0.05f, 0.08f, 0.4f, 1.f}, 1.5f,
                                     engine::Meshes::Box()));
    }
    return m;
}

void SetBrakeLights(const VehicleModel& model, bool on) {
    // Switches the light components and leaves the colour of the lamp faces alone. An entry whose
    // pointer is null is skipped.
    for (const auto& l : model.brakeLights)
        if (engine::Light* light = l.get()) light->SetOn(on);
}

} // namespace game::art
