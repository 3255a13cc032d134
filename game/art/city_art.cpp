#include "game/art/city_art.h"

#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/primitive_meshes.h"
#include "game/art/art_parts.h"
#include "game/art/texture_art.h"

#include <cmath>
#include <cstdio>

namespace game::art {

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFloorHeight = 3.2f;
constexpr float kBayWidth = 3.5f; // one window bay of the facade texture
const Color kSidewalk{0.62f, 0.62f, 0.60f, 1.f};
const Color kKerb{0.78f, 0.78f, 0.76f, 1.f};
const Color kSlab{0.16f, 0.16f, 0.17f, 1.f};
const Color kMetal{0.30f, 0.31f, 0.33f, 1.f};
// The ground sits this far below y = 0 so that road pieces laid at y = 0 never fight it for depth.
constexpr float kGroundDrop = -0.04f;

// Sizes are rounded to two decimals, so Key("road", 20, 8) gives road/20.00/8.00/0.00/0.00. Sizes
// that round alike share one mesh, and unused slots read 0.00, so the kind text is what keeps
// different shapes apart.
std::string Key(const char* kind, float a, float b = 0.f, float c = 0.f, float d = 0.f) {
    char key[96];
    std::snprintf(key, sizeof key, "%s/%.2f/%.2f/%.2f/%.2f", kind, a, b, c, d);
    return key;
}

// A cone standing on y = y0 with its tip at y0 + height.
void Cone(MeshBuilder& b, const Vector3& base, float radius, float height, const Color& color, int segments = 8) {
    const Vector3 tip = base + Vector3(0.f, height, 0.f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
        const Vector3 p0 = base + Vector3(std::sin(a0) * radius, 0.f, std::cos(a0) * radius);
        const Vector3 p1 = base + Vector3(std::sin(a1) * radius, 0.f, std::cos(a1) * radius);
        const Vector3 mid = (p0 + p1) * 0.5f - base;
        // The normal points outwards through the middle of the segment and rises by radius² /
        // height. That makes it close to square with the line from rim to tip, as -radius × radius
        // + height × radius² / height = 0. The height must not be zero.
        const Vector3 n = glm::normalize(Vector3(mid.x, radius * radius / height, mid.z));
        // Giving the tip twice folds the quad into a triangle. The next quad does the same with
        // the base centre and closes the underside.
        b.Quad(p0, p1, tip, tip, n, color);
        b.Quad(p1, p0, base, base, {0.f, -1.f, 0.f}, color);
    }
}

engine::MeshRenderer* Part(engine::GameObject* root, const char* name, engine::MeshPtr mesh,
                           const Color& color = engine::Colors::white) {
    return AddMeshChild(root, name, std::move(mesh), color);
}

// Road surfaces lie flat: their shadow would fall on nothing, so they stay out of the shadow map.
engine::MeshRenderer* Flat(engine::MeshRenderer* r) {
    r->castShadows = false;
    return r;
}

engine::Light* LampOn(engine::GameObject* parent, const char* name, const Vector3& at, float size, const Color& glow,
                      bool on) {
    // The bulb itself is drawn in a dark 22% shade of the glow. The light goes on the same object,
    // so bulb and light move together, and it is returned for callers that want to switch it
    // later.
    auto* r = AddMeshChild(parent, name, engine::Meshes::Sphere(), Shade(glow, 0.22f), at);
    r->transform()->SetLocalScale(Vector3(size));
    r->castShadows = false;
    auto* light = r->gameObject()->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = glow;
    light->intensity = 1.3f;
    light->range = 6.f;
    light->SetOn(on);
    return light;
}
} // namespace

BuildingLook BuildingLookFor(int index) {
    static const Color walls[] = {{0.80f, 0.74f, 0.62f, 1.f}, {0.62f, 0.66f, 0.72f, 1.f}, {0.74f, 0.48f, 0.38f, 1.f},
                                  {0.86f, 0.84f, 0.80f, 1.f}, {0.52f, 0.58f, 0.52f, 1.f}, {0.70f, 0.62f, 0.74f, 1.f}};
    // The same index gives the same look on every call, and a negative index gives the look of its
    // positive twin.
    const auto i = static_cast<unsigned>(index < 0 ? -index : index);
    BuildingLook look;
    // The odd multipliers share no factor with the moduli, so neighbouring indices differ and
    // every size turns up. Index 5 gives 35 % 4 = 3 and a width of 20.5, 25 % 3 = 1 and a depth of
    // 13.5, and 55 % 7 = 6 and 9 floors. Widths run from 10 to 20.5, depths from 10 to 17, floors
    // from 3 to 9.
    look.width = 10.f + static_cast<float>((i * 7) % 4) * 3.5f;
    look.depth = 10.f + static_cast<float>((i * 5) % 3) * 3.5f;
    look.floors = 3 + static_cast<int>((i * 11) % 7);
    look.wall = walls[i % std::size(walls)];
    look.seed = i;
    return look;
}

void BuildBuilding(engine::GameObject* root, const BuildingLook& look) {
    // A look with zero or negative floors is still built one floor high, so the walls never
    // collapse to nothing.
    const float w = look.width, d = look.depth, h = static_cast<float>(std::max(look.floors, 1)) * kFloorHeight;
    const std::uint32_t variant = look.seed % 8;
    engine::MeshPtr facade = CachedMesh(Key("facade", w, d, h), [&] {
        MeshBuilder b;
        const float x = w * 0.5f, z = d * 0.5f;
        const float floors = h / kFloorHeight;
        // Whole bays are fitted to each wall so that no window is cut at a corner, and one texture
        // repeat spans two bays. A width of 13.5 is 3.86 bays, rounded to 4, which is 2 repeats; a
        // very narrow wall still gets one bay.
        const float bx = std::max(1.f, std::round(w / kBayWidth)) * 0.5f;
        const float bz = std::max(1.f, std::round(d / kBayWidth)) * 0.5f;
        b.Quad({-x, 0, z}, {x, 0, z}, {x, h, z}, {-x, h, z}, {0, 0, 1}, engine::Colors::white, {0, 0}, {bx, floors});
        b.Quad({x, 0, -z}, {-x, 0, -z}, {-x, h, -z}, {x, h, -z}, {0, 0, -1}, engine::Colors::white, {0, 0},
               {bx, floors});
        b.Quad({x, 0, z}, {x, 0, -z}, {x, h, -z}, {x, h, z}, {1, 0, 0}, engine::Colors::white, {0, 0}, {bz, floors});
        b.Quad({-x, 0, -z}, {-x, 0, z}, {-x, h, z}, {-x, h, -z}, {-1, 0, 0}, engine::Colors::white, {0, 0},
               {bz, floors});
        return b.Build("Facade");
    });
    // The facade mesh is white and the wall colour is the material's tint, so buildings of equal
    // size can share the mesh whatever their colours.
    engine::MeshRenderer* walls = Part(root, "Facade", facade, look.wall);
    walls->material.mainTexture = WindowTexture(variant);
    engine::MeshPtr roof = CachedMesh(Key("roof", w, d, h, static_cast<float>(variant % 3)), [&] {
        MeshBuilder b;
        const Color parapet = Shade(look.wall, 0.8f);
        b.Box({0.f, h + 0.05f, 0.f}, {w, 0.1f, d}, Color{0.35f, 0.35f, 0.36f, 1.f});
        // The four parapet boxes start at the wall top, h, and rise to h + 0.8. Each is moved in
        // by half its 0.3 thickness, which keeps its outer face in line with the wall below.
        b.Box({0.f, h + 0.4f, d * 0.5f - 0.15f}, {w, 0.8f, 0.3f}, parapet);
        b.Box({0.f, h + 0.4f, -d * 0.5f + 0.15f}, {w, 0.8f, 0.3f}, parapet);
        b.Box({w * 0.5f - 0.15f, h + 0.4f, 0.f}, {0.3f, 0.8f, d}, parapet);
        b.Box({-w * 0.5f + 0.15f, h + 0.4f, 0.f}, {0.3f, 0.8f, d}, parapet);
        // A plinth of darker stone and a roof unit or two.
        b.Box({0.f, 0.6f, 0.f}, {w + 0.2f, 1.2f, d + 0.2f}, Shade(look.wall, 0.55f));
        // The roof slab's top is at h + 0.1 and both roof units stand exactly on it: this one is
        // 1.4 tall around h + 0.8, the other 2.6 tall around h + 1.4. A changed height needs its
        // centre moved by half as much. The second unit is left out for variants 0, 3 and 6.
        b.Box({w * 0.15f, h + 0.8f, -d * 0.1f}, {2.2f, 1.4f, 1.8f}, Color{0.7f, 0.7f, 0.72f, 1.f});
        if (variant % 3 != 0) b.Box({-w * 0.2f, h + 1.4f, d * 0.15f}, {1.6f, 2.6f, 1.6f}, kMetal);
        return b.Build("Roof");
    });
    Part(root, "Roof", roof, engine::Colors::white);
}

void BuildRoadPiece(engine::GameObject* root, const RoadPieceLook& look) {
    const float L = look.length, W = look.width, S = look.sidewalk;
    if (look.kind == RoadKind::Straight) {
        engine::MeshPtr top = CachedMesh(Key("road", L, W), [&] {
            MeshBuilder b;
            const float x = W * 0.5f, z = L * 0.5f;
            // The road texture spans the full width once and repeats every 6 units along z, so a
            // piece 24 long shows it 4 times. Lengths that are multiples of 6 let the pattern run
            // on unbroken into the next piece.
            b.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, 1, 0}, engine::Colors::white, {0, 0},
                   {1.f, L / 6.f});
            return b.Build("RoadTop");
        });
        Flat(Part(root, "Asphalt", top))->material.mainTexture = RoadTexture();
        engine::MeshPtr sides = CachedMesh(Key("roadsides", L, W, S), [&] {
            MeshBuilder b;
            // The slab's top ends at -0.01, just under the asphalt at 0 and above the ground at
            // kGroundDrop. Raising it by that hundredth would make it fight the asphalt for depth.
            b.Box({0.f, -0.26f, 0.f}, {W + 2.f * S, 0.5f, L}, kSlab);
            for (float side : {-1.f, 1.f}) {
                b.Box({side * (W * 0.5f + S * 0.5f), 0.075f, 0.f}, {S, 0.15f, L}, kSidewalk);
                // The kerb overlaps the road-side edge of the sidewalk but reaches 0.165 against
                // the sidewalk's 0.15, so the two tops do not share a plane.
                b.Box({side * (W * 0.5f + 0.12f), 0.08f, 0.f}, {0.24f, 0.17f, L}, kKerb);
            }
            return b.Build("RoadSides");
        });
        Flat(Part(root, "Sidewalks", sides));
        return;
    }
    // A crossing: plain asphalt, zebra stripes across each arm, sidewalks on the four corners.
    engine::MeshPtr top = CachedMesh(Key("crossing", L, W), [&] {
        MeshBuilder b;
        const float h = L * 0.5f;
        b.Quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0}, engine::Colors::white, {0, 0},
               {L / 8.f, L / 8.f});
        return b.Build("CrossingTop");
    });
    Flat(Part(root, "Asphalt", top))->material.mainTexture = AsphaltTexture();
    engine::MeshPtr zebra = CachedMesh(Key("zebra", L, W), [&] {
        MeshBuilder b;
        const float x = W * 0.5f - 0.3f, z0 = W * 0.5f - 3.2f, z1 = W * 0.5f - 0.6f, y = 0.01f;
        // One texture repeat covers 2.4 units, which keeps the stripes about equally wide on roads
        // of different widths.
        const float reps = (2.f * x) / 2.4f;
        // North and south arms stripe across x, east and west across z.
        b.Quad({-x, y, z0}, {x, y, z0}, {x, y, z1}, {-x, y, z1}, {0, 1, 0}, engine::Colors::white, {0, 0}, {reps, 1});
        b.Quad({-x, y, -z1}, {x, y, -z1}, {x, y, -z0}, {-x, y, -z0}, {0, 1, 0}, engine::Colors::white, {0, 0},
               {reps, 1});
        // The corners start along z instead of x, which turns the texture by a quarter so that its
        // repeats run along z.
        b.Quad({z0, y, x}, {z0, y, -x}, {z1, y, -x}, {z1, y, x}, {0, 1, 0}, engine::Colors::white, {0, 0}, {reps, 1});
        b.Quad({-z1, y, x}, {-z1, y, -x}, {-z0, y, -x}, {-z0, y, x}, {0, 1, 0}, engine::Colors::white, {0, 0},
               {reps, 1});
        return b.Build("Zebra");
    });
    auto* stripes = Part(root, "Zebra", zebra);
    stripes->material.mainTexture = CrossingTexture();
    stripes->castShadows = false;
    engine::MeshPtr corners = CachedMesh(Key("corners", L, W), [&] {
        MeshBuilder b;
        b.Box({0.f, -0.26f, 0.f}, {L, 0.5f, L}, kSlab);
        // The look's sidewalk width is not read for a crossing: the corner squares take what the
        // road leaves over. With L = 20 and W = 8 each is 6 wide and centred 7 from the middle.
        // When the road fills the whole piece there are no corners, and only the slab is built.
        const float c = (L - W) * 0.5f;
        if (c > 0.01f) {
            const float at = W * 0.5f + c * 0.5f;
            for (float sx : {-1.f, 1.f})
                for (float sz : {-1.f, 1.f})
                    b.Box({sx * at, 0.075f, sz * at}, {c, 0.15f, c}, kSidewalk);
        }
        return b.Build("CrossingCorners");
    });
    Flat(Part(root, "Sidewalks", corners));
}

TrafficLightModel BuildTrafficLight(engine::GameObject* root) {
    engine::MeshPtr frame = CachedMesh("trafficlight", [] {
        MeshBuilder b;
        b.Cylinder({{0.f, 1.6f, 0.f}}, 0.09f, 3.2f, kMetal, 8, true);
        b.Box({0.f, 3.75f, 0.f}, {0.46f, 1.25f, 0.34f}, Color{0.12f, 0.12f, 0.13f, 1.f});
        b.Box({0.f, 3.75f, 0.19f}, {0.58f, 1.38f, 0.04f}, Color{0.95f, 0.8f, 0.1f, 1.f}); // backing board
        // The visors step down by 0.4, the same spacing as the lamps placed at 4.1, 3.7 and 3.3
        // below. Changing one spacing means changing the other.
        for (int i = 0; i < 3; ++i)
            b.Box({0.f, 4.15f - 0.4f * i, 0.26f}, {0.34f, 0.05f, 0.14f}, Color{0.1f, 0.1f, 0.1f, 1.f}); // visors
        return b.Build("TrafficLight");
    });
    Part(root, "Post", frame);
    TrafficLightModel m;
    // A new light starts on red, with the other two lamps off, until ShowSignalPhase is called.
    m.red = LampOn(root, "Red", {0.f, 4.1f, 0.21f}, 0.28f, Color{1.f, 0.12f, 0.08f, 1.f}, true);
    m.orange = LampOn(root, "Orange", {0.f, 3.7f, 0.21f}, 0.28f, Color{1.f, 0.6f, 0.05f, 1.f}, false);
    m.green = LampOn(root, "Green", {0.f, 3.3f, 0.21f}, 0.28f, Color{0.15f, 1.f, 0.3f, 1.f}, false);
    return m;
}

void ShowSignalPhase(const TrafficLightModel& model, SignalPhase phase) {
    // Every lamp is set on each call, so the one from the previous phase goes out without anyone
    // remembering it. A lamp whose handle gives null is skipped and the others still switch.
    if (auto* l = model.red.get()) l->SetOn(phase == SignalPhase::Red);
    if (auto* l = model.orange.get()) l->SetOn(phase == SignalPhase::Orange);
    if (auto* l = model.green.get()) l->SetOn(phase == SignalPhase::Green);
}

void BuildRamp(engine::GameObject* root, const RampLook& look) {
    engine::MeshPtr ramp = CachedMesh(Key("ramp", look.width, look.length, look.height), [&] {
        MeshBuilder b;
        const float x = look.width * 0.5f, L = look.length, H = look.height;
        // The ramp starts at z = 0 on the ground and climbs towards +z, reaching H at z = L. The
        // surface runs along (0, H, L), and (0, L, -H) is square to it because H × L - L × H = 0.
        const Vector3 slope = glm::normalize(Vector3(0.f, L, -H));
        b.Quad({-x, 0, 0}, {x, 0, 0}, {x, H, L}, {-x, H, L}, slope, engine::Colors::white, {0, 0},
               {look.width / 2.f, L / 2.f});
        // The back and side faces use only a hundredth of the texture, so they show almost one
        // flat colour instead of squeezed chevrons.
        b.Quad({-x, 0, L}, {x, 0, L}, {x, H, L}, {-x, H, L}, {0, 0, 1}, engine::Colors::white, {0, 0}, {0.01f, 0.01f});
        // The top corner is given twice, which makes each side a triangle.
        b.Quad({x, 0, 0}, {x, 0, L}, {x, H, L}, {x, H, L}, {1, 0, 0}, engine::Colors::white, {0, 0}, {0.01f, 0.01f});
        b.Quad({-x, 0, L}, {-x, 0, 0}, {-x, H, L}, {-x, H, L}, {-1, 0, 0}, engine::Colors::white, {0, 0},
               {0.01f, 0.01f});
        return b.Build("Ramp");
    });
    auto* r = Part(root, "Ramp", ramp, look.color);
    r->material.mainTexture = ChevronTexture();
}

void BuildTree(engine::GameObject* root, TreeKind kind, float height) {
    engine::MeshPtr tree = CachedMesh(Key("tree", static_cast<float>(kind), height), [&] {
        MeshBuilder b;
        const float h = height;
        const Color bark{0.40f, 0.28f, 0.18f, 1.f};
        switch (kind) {
        case TreeKind::Leafy: {
            // The sizes are all fractions of the height, so kind and height are enough to key a
            // tree. Here the trunk ends at 0.5 h, inside the main crown ball that begins at 0.34
            // h.
            b.Cylinder({{0.f, h * 0.25f, 0.f}}, h * 0.05f, h * 0.5f, bark, 6, false);
            const Color leaf{0.22f, 0.52f, 0.20f, 1.f};
            b.Sphere({{0.f, h * 0.62f, 0.f}}, h * 0.28f, leaf, 5, 8);
            b.Sphere({{h * 0.15f, h * 0.78f, h * 0.05f}}, h * 0.2f, Shade(leaf, 1.15f), 4, 7);
            b.Sphere({{-h * 0.12f, h * 0.72f, -h * 0.1f}}, h * 0.2f, Shade(leaf, 0.85f), 4, 7);
            break;
        }
        case TreeKind::Pine:
        case TreeKind::SnowPine: {
            b.Cylinder({{0.f, h * 0.12f, 0.f}}, h * 0.04f, h * 0.25f, bark, 6, false);
            const Color needle{0.12f, 0.36f, 0.20f, 1.f};
            for (int i = 0; i < 3; ++i) {
                // Each tier starts 0.22 h above the last but is 0.42 h tall, so the tiers overlap
                // and hide each other's tips. The radii shrink from 0.3 h to 0.16 h.
                const float y = h * (0.2f + 0.22f * i), r = h * (0.3f - 0.07f * i);
                Cone(b, {0.f, y, 0.f}, r, h * 0.42f, Shade(needle, 1.f + 0.08f * i));
                // The snow cap starts 0.24 / 0.42 of the way up its tier, where the tier has
                // narrowed to about 0.43 r. The cap's 0.45 r is just wider and its tip 0.01 h
                // higher, so it covers the green.
                if (kind == TreeKind::SnowPine)
                    Cone(b, {0.f, y + h * 0.24f, 0.f}, r * 0.45f, h * 0.19f, Color{0.95f, 0.96f, 0.98f, 1.f});
            }
            break;
        }
        case TreeKind::Palm: {
            for (int i = 0; i < 5; ++i) {
                // Five trunk pieces, each 0.2 h long, are centred at 0.1 h, 0.3 h and so on up to
                // 0.9 h, so they meet end to end. Each is shifted a little further along x and is
                // thinner than the last, which gives the trunk its lean.
                const float y = h * 0.1f * (2 * i + 1);
                b.Cylinder({{h * 0.02f * i, y, 0.f}}, h * (0.045f - 0.004f * i), h * 0.2f,
                           Shade(bark, 1.1f + 0.05f * (i % 2)), 6, false);
            }
            const Color frond{0.25f, 0.58f, 0.18f, 1.f};
            for (int i = 0; i < 6; ++i) {
                // The right-hand rotation acts first: the frond is tipped 20 degrees downwards and
                // then turned to its place, 60 degrees from the next. Swapping the two would tip
                // all the fronds the same way.
                const Quaternion q = glm::angleAxis(glm::radians(60.f * i), Vector3(0, 1, 0)) *
                                     glm::angleAxis(glm::radians(20.f), Vector3(1, 0, 0));
                // The centre is pushed out by 0.2 h, nearly half the frond's 0.42 h length, so its
                // inner end stays at the trunk's top.
                b.Box(Vector3(h * 0.1f, h, 0.f) + q * Vector3(0.f, 0.f, h * 0.2f), {h * 0.12f, h * 0.02f, h * 0.42f},
                      frond, q);
            }
            break;
        }
        }
        return b.Build("Tree");
    });
    engine::MeshPtr far = CachedMesh(Key("treefar", static_cast<float>(kind), height), [&] {
        MeshBuilder b;
        const float h = height;
        const Color bark{0.40f, 0.28f, 0.18f, 1.f};
        // The far tree keeps the outline and main colours in a box and one simple shape, so that
        // the change at distance 40 is hard to notice.
        b.Box({0.f, h * 0.2f, 0.f}, {h * 0.08f, h * 0.4f, h * 0.08f}, bark);
        if (kind == TreeKind::Leafy)
            b.Sphere({{0.f, h * 0.66f, 0.f}}, h * 0.33f, Color{0.22f, 0.52f, 0.20f, 1.f}, 3, 5);
        else if (kind == TreeKind::Palm)
            b.Box({h * 0.1f, h, 0.f}, {h * 0.7f, h * 0.08f, h * 0.7f}, Color{0.25f, 0.58f, 0.18f, 1.f});
        else
            Cone(b, {0.f, h * 0.2f, 0.f}, h * 0.3f, h * 0.85f,
                 kind == TreeKind::SnowPine ? Color{0.75f, 0.8f, 0.8f, 1.f} : Color{0.13f, 0.38f, 0.21f, 1.f}, 5);
        return b.Build("TreeFar");
    });
    SetFar(Part(root, "Tree", tree), far, 40.f);
}

void BuildProp(engine::GameObject* root, PropKind kind) {
    if (kind == PropKind::StreetLamp) {
        engine::MeshPtr post = CachedMesh("streetlamp", [] {
            MeshBuilder b;
            b.Cylinder({{0.f, 3.f, 0.f}}, 0.08f, 6.f, kMetal, 8, true);
            b.Box({0.f, 6.f, 0.6f}, {0.1f, 0.1f, 1.3f}, kMetal);
            b.Box({0.f, 5.95f, 1.2f}, {0.36f, 0.14f, 0.6f}, Color{0.2f, 0.2f, 0.22f, 1.f});
            return b.Build("StreetLamp");
        });
        Part(root, "Post", post);
        // The lamp hangs just under the head at the end of the arm and starts switched off. Its
        // light is not handed back to the caller.
        LampOn(root, "Lamp", {0.f, 5.85f, 1.2f}, 0.3f, Color{1.f, 0.9f, 0.65f, 1.f}, false);
        return;
    }
    engine::MeshPtr mesh = CachedMesh(Key("prop", static_cast<float>(kind)), [kind] {
        MeshBuilder b;
        switch (kind) {
        case PropKind::Cone:
            Cone(b, {0.f, 0.05f, 0.f}, 0.25f, 0.75f, Color{1.f, 0.45f, 0.05f, 1.f});
            b.Box({0.f, 0.025f, 0.f}, {0.55f, 0.05f, 0.55f}, Color{1.f, 0.45f, 0.05f, 1.f});
            // The white band spans 0.36 to 0.48, where the cone narrows from about 0.147 to 0.107.
            // Its radius of 0.15 keeps it just outside the orange.
            b.Cylinder({{0.f, 0.42f, 0.f}}, 0.15f, 0.12f, engine::Colors::white, 8, true);
            break;
        case PropKind::Barrier:
            for (float x : {-1.3f, 1.3f})
                b.Box({x, 0.5f, 0.f}, {0.12f, 1.f, 0.3f}, Color{0.9f, 0.9f, 0.9f, 1.f});
            for (int i = 0; i < 6; ++i)
                b.Box({-1.25f + 0.5f * i + 0.25f, 0.85f, 0.f}, {0.5f, 0.3f, 0.08f},
                      i % 2 ? engine::Colors::white : Color{0.9f, 0.1f, 0.1f, 1.f});
            break;
        case PropKind::Bench:
            b.Box({0.f, 0.45f, 0.f}, {1.8f, 0.08f, 0.5f}, Color{0.55f, 0.35f, 0.2f, 1.f});
            b.Box({0.f, 0.8f, -0.22f}, {1.8f, 0.35f, 0.06f}, Color{0.55f, 0.35f, 0.2f, 1.f});
            for (float x : {-0.8f, 0.8f})
                b.Box({x, 0.22f, 0.f}, {0.08f, 0.45f, 0.45f}, kMetal);
            break;
        case PropKind::SnowRock:
            b.Sphere({{0.f, 0.4f, 0.f}, engine::IdentityRotation(), {1.4f, 0.8f, 1.1f}}, 0.6f,
                     Color{0.45f, 0.47f, 0.5f, 1.f}, 3, 6);
            b.Sphere({{0.f, 0.75f, 0.f}, engine::IdentityRotation(), {1.2f, 0.35f, 1.f}}, 0.55f,
                     Color{0.96f, 0.97f, 1.f, 1.f}, 3, 6);
            break;
        case PropKind::Snowman:
            b.Sphere({{0.f, 0.45f, 0.f}}, 0.5f, Color{0.97f, 0.97f, 1.f, 1.f}, 5, 8);
            b.Sphere({{0.f, 1.15f, 0.f}}, 0.35f, Color{0.97f, 0.97f, 1.f, 1.f}, 5, 8);
            b.Sphere({{0.f, 1.65f, 0.f}}, 0.24f, Color{0.97f, 0.97f, 1.f, 1.f}, 5, 8);
            Cone(b, {0.f, 1.65f, 0.2f}, 0.05f, 0.25f, Color{1.f, 0.5f, 0.1f, 1.f}, 6);
            b.Cylinder({{0.f, 1.92f, 0.f}}, 0.18f, 0.3f, Color{0.1f, 0.1f, 0.1f, 1.f}, 8, true);
            break;
        case PropKind::SnowDrift:
            // Centred on the ground, so only the upper half of the flattened ball shows.
            b.Sphere({{0.f, 0.f, 0.f}, engine::IdentityRotation(), {3.f, 0.8f, 1.6f}}, 1.f,
                     Color{0.95f, 0.96f, 1.f, 1.f}, 3, 8);
            break;
        case PropKind::Cactus: {
            const Color green{0.25f, 0.55f, 0.25f, 1.f};
            b.Cylinder({{0.f, 1.2f, 0.f}}, 0.22f, 2.4f, green, 8, false);
            b.Sphere({{0.f, 2.4f, 0.f}}, 0.22f, green, 3, 8);
            // The quarter turn lays this piece along x. It runs from 0.2, inside the trunk's 0.22
            // radius, to 0.7, where it meets the upright piece at 0.65; the left arm is built the
            // same way.
            b.Cylinder({{0.45f, 1.3f, 0.f}, glm::angleAxis(glm::radians(90.f), Vector3(0, 0, 1))}, 0.14f, 0.5f, green,
                       6, false);
            b.Cylinder({{0.65f, 1.65f, 0.f}}, 0.14f, 0.7f, green, 6, false);
            b.Cylinder({{-0.4f, 0.9f, 0.f}, glm::angleAxis(glm::radians(90.f), Vector3(0, 0, 1))}, 0.13f, 0.4f, green,
                       6, false);
            b.Cylinder({{-0.55f, 1.2f, 0.f}}, 0.13f, 0.6f, green, 6, false);
            break;
        }
        case PropKind::DesertRock:
            b.Sphere({{0.f, 0.5f, 0.f}, engine::IdentityRotation(), {1.6f, 1.f, 1.2f}}, 0.8f,
                     Color{0.72f, 0.48f, 0.30f, 1.f}, 3, 6);
            b.Box({0.4f, 0.3f, 0.5f}, {0.8f, 0.6f, 0.7f}, Color{0.66f, 0.42f, 0.26f, 1.f},
                  glm::angleAxis(glm::radians(30.f), Vector3(0, 1, 0)));
            break;
        case PropKind::DeadBush:
            for (int i = 0; i < 5; ++i) {
                const Quaternion q = glm::angleAxis(glm::radians(72.f * i), Vector3(0, 1, 0)) *
                                     glm::angleAxis(glm::radians(35.f), Vector3(1, 0, 0));
                // The twig's centre lies half its 0.9 length along its own tilted axis, so the
                // lower ends of all five meet at the root.
                b.Box(q * Vector3(0.f, 0.45f, 0.f), {0.06f, 0.9f, 0.06f}, Color{0.5f, 0.38f, 0.25f, 1.f}, q);
            }
            break;
        case PropKind::Coin: {
            // Faces ±z; the pickup spins it about y.
            const Quaternion face = glm::angleAxis(glm::radians(90.f), Vector3(1, 0, 0));
            b.Cylinder({{0.f, 0.f, 0.f}, face}, 0.5f, 0.1f, Color{1.f, 0.78f, 0.1f, 1.f}, 16, true);
            // The inner disc is 0.14 deep against the rim's 0.1, so it stands out by 0.02 on both
            // sides and does not share a plane with the rim's faces.
            b.Cylinder({{0.f, 0.f, 0.f}, face}, 0.34f, 0.14f, Color{1.f, 0.88f, 0.35f, 1.f}, 16, false);
            break;
        }
        case PropKind::StreetLamp:
            break;
        }
        return b.Build("Prop");
    });
    auto* r = Part(root, "Prop", mesh);
    SetFar(r, BoundsBox(mesh), 40.f);
    if (kind == PropKind::Coin) r->material.emission = Color{0.25f, 0.18f, 0.f, 1.f};
}

void BuildGround(engine::GameObject* root, GroundKind kind, float size) {
    Color a{0.30f, 0.55f, 0.22f, 1.f}, b{0.38f, 0.62f, 0.26f, 1.f};
    switch (kind) {
    // Grass needs no change, as a and b start out as its two greens.
    case GroundKind::Grass:
        break;
    case GroundKind::Snow:
        a = {0.88f, 0.90f, 0.95f, 1.f};
        b = {0.97f, 0.98f, 1.f, 1.f};
        break;
    case GroundKind::Sand:
        a = {0.86f, 0.70f, 0.46f, 1.f};
        b = {0.92f, 0.78f, 0.54f, 1.f};
        break;
    case GroundKind::Asphalt:
        a = {0.20f, 0.20f, 0.21f, 1.f};
        b = {0.25f, 0.25f, 0.26f, 1.f};
        break;
    }
    engine::MeshPtr plane = CachedMesh(Key("ground", size), [size] {
        // The mesh is white and depends on size alone, so every kind of ground can share it; the
        // kind shows only in the texture. The texture repeats every 8 units, so a size of 200
        // gives 25 repeats.
        return MeshBuilder()
            .Plane({Vector3(0.f), engine::IdentityRotation(), {size, 1.f, size}}, engine::Colors::white,
                   {size / 8.f, size / 8.f})
            .Build("Ground");
    });
    auto* r = Part(root, "Ground", plane);
    r->transform()->SetLocalPosition({0.f, kGroundDrop, 0.f});
    r->material.mainTexture = GroundTexture(a, b, static_cast<std::uint32_t>(kind) + 11);
    r->castShadows = false;
}

} // namespace game::art
