/*
 * Turns a level's JSON entry into road segments and keep-clear rectangles, then dresses the
 * roadside from that layout. The road is taken as straight lines from the start through the
 * checkpoints to the finish. Rails, lamps and trees ask the layout whether a spot is free before
 * they place anything, while the hills need only the road's bounds. Variation comes from a hash of
 * the course number instead of a running generator, so a course looks the same each time it is
 * built. The level's theme gives the colours and tree kinds and also fills the LevelTheme
 * component.
 */
#include "game/scenes/course_scenery.h"

#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/art/city_art.h"
#include "game/driving/layout/level_theme.h"
#include "game/scenes/gameplay_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Degrees in one radian: divide by it to get radians, multiply to get degrees.
constexpr float kDegrees = 57.29578f;
constexpr std::size_t kMaxPieces = 100; // as the level builder reads them
constexpr float kRailOffset = 7.5f;     // from the road's centre line (the road is 10 wide)
constexpr float kLampOffset = 9.f;
// The road's half width is 5, so this leaves 1.5 beyond its edge. Rails at 7.5 and lamps at 9 pass
// it beside their own stretch and fail it where another stretch comes near, as at a bend.
constexpr float kRoadClear = 6.5f; // nothing stands closer than this to any stretch of road
constexpr float kTreeClear = 13.f; // trees keep further off, so their crowns never hang over it

// A rectangle on the ground, turned `yaw` degrees, that decoration keeps out of.
struct ClearArea {
    Vector3 center;
    float yaw;
    // Half sizes along the rectangle's own axes, z being the direction it faces.
    float halfX, halfZ;
    bool Holds(Vector3 p) const {
        // Turns the offset from the centre back by the yaw, so that a plain bounds test will do.
        // At yaw 90 a point 10 along world x comes out as x 0, z 10, which is straight ahead.
        // Height is ignored, and a point on the edge counts as inside.
        const float a = yaw / kDegrees;
        const Vector3 d = p - center;
        const float x = d.x * std::cos(a) - d.z * std::sin(a);
        const float z = d.x * std::sin(a) + d.z * std::cos(a);
        return std::abs(x) <= halfX && std::abs(z) <= halfZ;
    }
};

// One straight stretch between two neighbouring route points; its length is zero when they
// coincide.
struct Segment {
    Vector3 a, b;
};

// Distance on the ground plane, height ignored. The nearest point is held between the segment's
// ends: from (0, 0) to (10, 0), the point (13, 4) gives t 1.3, held to 1, and so a distance of 5.
// A segment of no length is treated as its first point.
float DistanceToSegment(Vector3 p, const Segment& s) {
    const Vector3 ab(s.b.x - s.a.x, 0.f, s.b.z - s.a.z), ap(p.x - s.a.x, 0.f, p.z - s.a.z);
    const float len2 = ab.x * ab.x + ab.z * ab.z;
    const float t = len2 > 0.f ? std::clamp((ap.x * ab.x + ap.z * ab.z) / len2, 0.f, 1.f) : 0.f;
    const float dx = ap.x - ab.x * t, dz = ap.z - ab.z * t;
    return std::sqrt(dx * dx + dz * dz);
}

// Where the course runs and what it keeps free.
struct Layout {
    std::vector<Segment> road;
    std::vector<ClearArea> clear;

    // Checks each segment in turn; with no road the result stays at 1e9, which counts as far away.
    float RoadDistance(Vector3 p) const {
        float best = 1e9f;
        for (const Segment& s : road)
            best = std::min(best, DistanceToSegment(p, s));
        return best;
    }
    // Tests a single point, so the caller has to allow for the size of what it places. The road
    // distance can be widened for that, but the clear areas have their margins built in.
    bool Free(Vector3 p, float roadClear) const {
        if (RoadDistance(p) < roadClear) return false;
        return std::none_of(clear.begin(), clear.end(), [p](const ClearArea& c) { return c.Holds(p); });
    }
};

// Lengths read from the course (the level builder logs any fault in them).
constexpr DesignRange kSpan{0.f, 500.f};
// Distances of haze.
constexpr DesignRange kDistance{1.f, 5000.f};

Layout LayoutOf(const DesignNode& level) {
    Layout out;
    // The order in the file is the order of driving, so three checkpoints give four segments.
    std::vector<Vector3> route{GroundPoint(level["start"])};
    for (const DesignNode& c : level["checkpoints"].Optional().Items(kMaxPieces))
        route.push_back(GroundPoint(c));
    route.push_back(GroundPoint(level["finish"]));
    for (std::size_t i = 1; i < route.size(); ++i)
        out.road.push_back({route[i - 1], route[i]});
    for (const char* key : {"start", "finish"}) {
        const DesignNode at = level[key];
        // These are half sizes: the area kept free is 32 wide and 36 long, centred on the point.
        out.clear.push_back({GroundPoint(at), Yaw(at), 16.f, 18.f});
    }
    // Half the zone's size plus a margin of 2 on each side; the defaults of 10 by 20 give half
    // sizes of 7 and 12.
    for (const DesignNode& f : level["failZones"].Optional().Items(kMaxPieces))
        out.clear.push_back({GroundPoint(f), Yaw(f), f["width"].Optional().Float(10.f, kSpan) * 0.5f + 2.f,
                             f["length"].Optional().Float(20.f, kSpan) * 0.5f + 2.f});
    for (const DesignNode& r : level["ramps"].Optional().Items(kMaxPieces)) {
        // The slope, the water strips beside it and the drop after it.
        const float width = r["width"].Optional().Float(7.f, kSpan), length = r["length"].Optional().Float(10.f, kSpan);
        const float gap = r["gap"].Optional().Float(0.f, kSpan);
        const float yaw = Yaw(r) / kDegrees;
        // Yaw 0 faces along z and yaw 90 along x, the convention that YawOf reverses.
        const Vector3 ahead(std::sin(yaw), 0.f, std::cos(yaw));
        // One rectangle covers slope and drop, so its centre moves ahead by half the gap. With
        // length 10 and gap 8 it moves 4 and has a half length of 12, reaching from 8 behind the
        // ramp's centre to 16 ahead: the slope, the gap and 3 spare at both ends.
        out.clear.push_back(
            {GroundPoint(r) + ahead * (gap * 0.5f), Yaw(r), width * 0.5f + 6.f, length * 0.5f + gap * 0.5f + 3.f});
    }
    return out;
}

// A repeatable number in [0, 1) for the `index`-th choice on course `seed`.
float Random01(std::uint32_t seed, std::uint32_t index) {
    // A hash with no stored state: a number depends on seed and index alone, not on earlier calls.
    // The arithmetic is unsigned, so overflow simply wraps.
    std::uint32_t x = seed * 0x9e3779b9U ^ (index + 1U) * 0x85ebca6bU;
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Keeps 24 bits, which a float holds exactly, so the division by 2 to the 24th can't round up
    // to 1.
    return static_cast<float>(x & 0xffffffU) / 16777216.f;
}

// Matches the exact spelling; any other name gives a leafy tree.
art::TreeKind TreeKindNamed(const std::string& name) {
    if (name == "pine") return art::TreeKind::Pine;
    if (name == "snowPine") return art::TreeKind::SnowPine;
    if (name == "palm") return art::TreeKind::Palm;
    return art::TreeKind::Leafy;
}

float YawOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * kDegrees; }

void Rails(GameObject* scenery, const Layout& layout, Color railColor) {
    const Color post{0.55f, 0.56f, 0.58f, 1.f};
    constexpr float kPiece = 6.f;
    int n = 0;
    for (const Segment& s : layout.road) {
        const Vector3 d = s.b - s.a;
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        // Too short to dress, and skipping it keeps the division below away from zero.
        if (length < 1.f) continue;
        const Vector3 along = d / length, right(along.z, 0.f, -along.x);
        // t is the middle of a 6-long piece, and pieces stay 8 clear of both ends. A stretch of 40
        // gets them at 11, 17, 23 and 29; one shorter than 22 gets none.
        for (float t = 8.f + kPiece * 0.5f; t + kPiece * 0.5f <= length - 8.f; t += kPiece)
            for (float side : {-1.f, 1.f}) {
                const Vector3 at = s.a + along * t + right * (side * kRailOffset);
                // Both ends of the piece must be clear (bends, pools and ramps cut the rail).
                if (!layout.Free(at + along * (kPiece * 0.5f), kRoadClear) ||
                    !layout.Free(at - along * (kPiece * 0.5f), kRoadClear))
                    continue;
                GameObject* piece = Place("Rail" + std::to_string(++n), scenery, at, YawOf(along));
                // One post per piece, at its rear end, so that pieces in a run don't double their
                // posts where they meet.
                BoxLook(piece, "Post", Vector3(0.f, 0.45f, -kPiece * 0.5f), Vector3(0.14f, 0.9f, 0.14f), post);
                BoxLook(piece, "Board", Vector3(0.f, 0.68f, 0.f), Vector3(0.08f, 0.32f, kPiece), railColor);
            }
    }
}

void Lamps(GameObject* scenery, const Layout& layout, bool lit) {
    constexpr float kSpacing = 32.f;
    int n = 0;
    for (const Segment& s : layout.road) {
        const Vector3 d = s.b - s.a;
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        if (length < 1.f) continue;
        const Vector3 along = d / length, right(along.z, 0.f, -along.x);
        // The first lamp stands 14 in and none comes within 10 of the end: a stretch of 100 has
        // spots at 14, 46 and 78.
        for (float t = 14.f; t <= length - 10.f; t += kSpacing) {
            // The count grows only when a lamp is placed and runs on over the segments, so placed
            // lamps alternate sides and a skipped spot passes its side to the next.
            const float side = (n % 2) ? 1.f : -1.f;
            const Vector3 at = s.a + along * t + right * (side * kLampOffset);
            if (!layout.Free(at, kRoadClear)) continue;
            // The lamp's arm reaches out over the road.
            GameObject* lamp = Place("Lamp" + std::to_string(++n), scenery, at, YawOf(right * -side));
            art::BuildProp(lamp, art::PropKind::StreetLamp);
            if (lit)
                if (auto* bulb = lamp->GetComponentInChildren<engine::Light>(true)) bulb->SetOn(true);
        }
    }
}

void Trees(GameObject* scenery, const Layout& layout, const DesignNode& theme, std::uint32_t seed) {
    std::vector<art::TreeKind> kinds;
    for (const DesignNode& k : theme["trees"].Optional().Items(16))
        kinds.push_back(TreeKindNamed(k.String("leafy")));
    // The kind is picked by a remainder of the list's size, so the list must not be empty.
    if (kinds.empty()) kinds.push_back(art::TreeKind::Leafy);
    // The lower bound of 4 also keeps the loop over t moving forward.
    const float spacing = theme["treeSpacing"].Optional().Float(9.f, {4.f, 100.f});
    std::uint32_t pick = 0;
    int n = 0;
    for (const Segment& s : layout.road) {
        const Vector3 d = s.b - s.a;
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        if (length < 1.f) continue;
        const Vector3 along = d / length, right(along.z, 0.f, -along.x);
        for (float t = 0.f; t <= length; t += spacing)
            for (float side : {-1.f, 1.f})
                for (float band : {15.f, 30.f, 50.f}) {
                    // The three random draws are made before the free test, so each spot uses up
                    // the same number of indexes whether or not a tree stands there. A new fail
                    // zone thus removes trees without changing the others' places.
                    const float out = band + Random01(seed, ++pick) * 10.f;
                    // Shifts by up to half the spacing either way, 4.5 for a spacing of 9, to
                    // break up the even rows.
                    const float shift = (Random01(seed, ++pick) - 0.5f) * spacing;
                    const Vector3 at = s.a + along * (t + shift) + right * (side * out);
                    const float size = 0.75f + Random01(seed, ++pick) * 0.6f;
                    const art::TreeKind kind = kinds[static_cast<std::size_t>(pick) % kinds.size()];
                    if (!layout.Free(at, kTreeClear)) continue;
                    GameObject* tree = Place("Tree" + std::to_string(++n), scenery, at, Random01(seed, pick) * 360.f);
                    tree->transform()->SetLocalScale(Vector3(size));
                    art::BuildTree(tree, kind, 6.f); // one mesh per kind: the trees draw as one batch each
                }
    }
}

// Low hills in a ring around the course, far enough to sit in the haze on the horizon.
void Hills(GameObject* scenery, const Layout& layout, Color color, std::uint32_t seed) {
    // Starts with the bounds reversed, so the first segment sets both.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Segment& s : layout.road) {
        lo = glm::min(lo, glm::min(s.a, s.b));
        hi = glm::max(hi, glm::max(s.a, s.b));
    }
    // An oval that keeps every hill's foot well off the course, however long the course runs.
    const Vector3 middle = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    constexpr int kHills = 14;
    for (int i = 0; i < kHills; ++i) {
        // Each hill has a fourteenth of the circle and strays at most 0.6 of that, so they keep
        // their order around the ring. The draws use index blocks 50 apart, so more than 50 hills
        // would make the blocks overlap.
        const float angle = (static_cast<float>(i) + Random01(seed, 900U + i) * 0.6f) * 6.2831853f / kHills;
        const float out = 260.f + Random01(seed, 950U + i) * 60.f;
        const float width = 130.f + Random01(seed, 1000U + i) * 110.f;
        const float height = width * (0.2f + Random01(seed, 1050U + i) * 0.15f);
        const Vector3 at = middle + Vector3(std::sin(angle) * (half.x + out), 0.f, std::cos(angle) * (half.z + out));
        const float shade = 0.85f + Random01(seed, 1100U + i) * 0.25f;
        GameObject* hill = SphereLook(scenery, "Hill" + std::to_string(i + 1), at, 1.f,
                                      Color(color.r * shade, color.g * shade, color.b * shade, 1.f));
        // The centre lies at road level and the lower half is buried, so the doubled height leaves
        // about the wanted height in view.
        hill->transform()->SetLocalScale(Vector3(width, height * 2.f, width * 0.7f));
        hill->transform()->SetLocalEulerAngles(Vector3(0.f, angle * kDegrees, 0.f));
        if (auto* r = hill->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
    }
}

// Each value falls back to what the new component already holds, so a missing theme leaves its
// defaults in place.
void AddTheme(GameObject* levelObject, const DesignNode& theme) {
    auto* look = levelObject->AddComponent<LevelTheme>();
    look->skyTopColor = theme["skyTop"].Optional().Rgb(look->skyTopColor);
    look->skyHorizonColor = theme["skyHorizon"].Optional().Rgb(look->skyHorizonColor);
    // Falls back to the horizon colour read just above, so the haze blends into the sky; this line
    // must stay after that one.
    look->fogColor = theme["fog"].Optional().Rgb(look->skyHorizonColor);
    look->fogStartDistance = theme["fogStart"].Optional().Float(look->fogStartDistance, kDistance);
    // Keeps the end at least 1 beyond the start: a start of 300 with an end of 200 gives 301.
    look->fogEndDistance =
        std::max(theme["fogEnd"].Optional().Float(look->fogEndDistance, kDistance), look->fogStartDistance + 1.f);
    look->ambientLight = theme["ambient"].Optional().Rgb(look->ambientLight);
    look->sunColor = theme["sunColor"].Optional().Rgb(look->sunColor);
    look->sunIntensity = theme["sunIntensity"].Optional().Float(look->sunIntensity, {0.f, 4.f});
}

} // namespace

DesignNode CourseTheme(const DesignNode& level) {
    const std::string name = level["theme"].Optional().String("");
    const DesignNode themes = DesignNode::Root("levels.json")["themes"].Optional();
    if (name.empty()) return themes[""].Optional(); // the built-in look
    const DesignNode theme = themes[name];
    // An unknown name and an entry that isn't an object are treated alike: logged, then read as a
    // missing theme.
    if (!theme.isObject()) theme.Complain("no theme of that name; the course takes the built-in look");
    return theme.Optional();
}

void BuildCourseScenery(GameObject* levelObject, const DesignNode& level, int number) {
    const DesignNode theme = CourseTheme(level);
    AddTheme(levelObject, theme);
    const Layout layout = LayoutOf(level);
    if (layout.road.empty()) return;
    GameObject* scenery = GameObject::Create("Scenery", levelObject);
    // The course number is the seed, so renumbering a level changes its trees and hills; rails and
    // lamps use no random draws.
    const auto seed = static_cast<std::uint32_t>(number);
    Rails(scenery, layout, theme["rail"].Optional().Rgb(Color(0.85f, 0.12f, 0.1f, 1.f)));
    Lamps(scenery, layout, theme["lampsLit"].Optional().Bool(false));
    Trees(scenery, layout, theme, seed);
    Hills(scenery, layout, theme["hills"].Optional().Rgb(Color(0.3f, 0.5f, 0.3f, 1.f)), seed);
}

} // namespace game::play
