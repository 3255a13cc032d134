// The generated art: models carry the parts the game drives (wheels, lamps, signal heads),
// copies of one look share their meshes, sprites and sounds are real pictures and loops.
#include "engine/core/game_object.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/art/city_art.h"
#include "game/art/rider_art.h"
#include "game/art/sound_art.h"
#include "game/art/sprite_art.h"
#include "game/art/vehicle_art.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;

// The tests call the art builders on newly created objects and inspect what comes back: mesh
// bounds and identity, lamp materials, sprite pixels and sound samples. No frame is ever stepped,
// so a builder or setter must have finished its work when it returns. Sharing is checked by
// comparing mesh pointers, while shapes and sounds are checked by measured limits and not against
// stored pictures or recordings.
class ArtTest : public testing_support::EngineTest {};

// Alpha is left out, so a black emission gives exactly 0 whatever its alpha.
float Brightness(const engine::Color& c) { return c.r + c.g + c.b; }

TEST_F(ArtTest, EveryVehicleLookHasFourPlacedWheelsAndABodyThatHoldsItsMesh) {
    // Holds mesh addresses, not contents: two looks that shared one body mesh would leave the set
    // smaller than the number of looks.
    std::set<const engine::Mesh*> bodies;
    for (int i = 0; i < game::art::VehicleLookCount(); ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        auto* root = GameObject::Create("Car");
        const game::art::VehicleModel m = game::art::BuildVehicleModel(root, game::art::VehicleLookFor(i));
        ASSERT_TRUE(m.body) << "expected a body object";
        auto* bodyRenderer = m.body->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(bodyRenderer, nullptr);
        bodies.insert(bodyRenderer->mesh.get());
        // The collider box the model reports holds the drawn body (within bumpers and lamps).
        const Vector3 lo = bodyRenderer->mesh->boundsMin(), hi = bodyRenderer->mesh->boundsMax();
        // The box is given as centre and full size, so half the size goes to each side. Mesh
        // bounds are compared with it untransformed, which relies on the body mesh and the
        // reported box using the same frame.
        const Vector3 boxLo = m.bodyCenter - m.bodySize * 0.5f, boxHi = m.bodyCenter + m.bodySize * 0.5f;
        for (int a = 0; a < 3; ++a) {
            // The 0.25 slack applies to each face, so a body may stick out that far at both ends
            // of an axis.
            EXPECT_GE(lo[a], boxLo[a] - 0.25f) << "axis " << a << ": expected the body inside its box, found " << lo[a];
            EXPECT_LE(hi[a], boxHi[a] + 0.25f) << "axis " << a << ": expected the body inside its box, found " << hi[a];
        }
        for (int w = 0; w < 4; ++w) {
            ASSERT_TRUE(m.wheels[static_cast<std::size_t>(w)]) << "expected wheel " << w;
            const Vector3 p = m.wheelPositions[static_cast<std::size_t>(w)];
            // The wheel order is fixed as front left, front right, rear left, rear right: even
            // indices are on the left and indices below 2 are in front.
            EXPECT_EQ(p.x < 0.f, w % 2 == 0) << "wheel " << w << ": expected left wheels at -x, found x=" << p.x;
            EXPECT_EQ(p.z > 0.f, w < 2) << "wheel " << w << ": expected front wheels at +z, found z=" << p.z;
            // A centre exactly one radius up puts the lowest point of the tyre at height 0.
            EXPECT_NEAR(p.y, m.wheelRadius, 1e-4f) << "expected the wheel resting on y = 0";
            // The reported position and the wheel object must agree, as code that places physics
            // wheels from one would otherwise not match the drawn other.
            EXPECT_NEAR(glm::length(m.wheels[static_cast<std::size_t>(w)]->localPosition() - p), 0.f, 1e-4f);
        }
        EXPECT_EQ(m.brakeLights.size(), 2u);
        EXPECT_EQ(m.headLights.size(), 2u);
    }
    EXPECT_EQ(bodies.size(), static_cast<std::size_t>(game::art::VehicleLookCount()))
        << "expected a distinct body per look";
    // A second car of the same look reuses the mesh, so both draw in one batch.
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    const auto ma = game::art::BuildVehicleModel(a, game::art::VehicleLookFor(3));
    const auto mb = game::art::BuildVehicleModel(b, game::art::VehicleLookFor(3));
    // Pointer equality is meant here: an equal but separate mesh would fail.
    EXPECT_EQ(ma.body->gameObject()->GetComponent<MeshRenderer>()->mesh,
              mb.body->gameObject()->GetComponent<MeshRenderer>()->mesh);
}

TEST_F(ArtTest, BrakeLampsAndSignalHeadsGlowOnlyWhileOn) {
    auto* car = GameObject::Create("Car");
    const auto m = game::art::BuildVehicleModel(car, game::art::VehicleLookFor(0));
    // Reads the emission of the renderer on the light's own object, so it measures what is drawn,
    // independently of the light's on state.
    auto glow = [](const engine::Ref<engine::Light>& l) {
        return Brightness(l->gameObject()->GetComponent<MeshRenderer>()->material.emission);
    };
    for (const auto& l : m.brakeLights)
        EXPECT_EQ(glow(l), 0.f) << "expected brake lamps dark at first";
    game::art::SetBrakeLights(m, true);
    for (const auto& l : m.brakeLights)
        EXPECT_GT(glow(l), 0.8f) << "expected brake lamps glowing when braking";
    game::art::SetBrakeLights(m, false);
    for (const auto& l : m.brakeLights)
        EXPECT_EQ(glow(l), 0.f) << "expected brake lamps dark again";

    auto* post = GameObject::Create("Signal");
    const auto signal = game::art::BuildTrafficLight(post);
    using game::art::SignalPhase;
    // The phases follow each other on one signal with no reset between them, so ShowSignalPhase
    // must also put out the lamp of the phase before: green is still lit when orange is asked for.
    for (SignalPhase phase : {SignalPhase::Green, SignalPhase::Orange, SignalPhase::Red}) {
        game::art::ShowSignalPhase(signal, phase);
        const bool r = signal.red->on(), o = signal.orange->on(), g = signal.green->on();
        EXPECT_EQ(r, phase == SignalPhase::Red);
        EXPECT_EQ(o, phase == SignalPhase::Orange);
        EXPECT_EQ(g, phase == SignalPhase::Green);
        EXPECT_EQ(glow(signal.red) > 0.f, r) << "expected the red lamp to glow exactly when on";
        EXPECT_EQ(glow(signal.green) > 0.f, g) << "expected the green lamp to glow exactly when on";
    }
}

TEST_F(ArtTest, SceneryBuildersMakeDrawnParts) {
    auto count = [](GameObject* root) { return root->GetComponentsInChildren<MeshRenderer>().size(); };
    auto* building = GameObject::Create("Building");
    game::art::BuildBuilding(building, game::art::BuildingLookFor(2));
    EXPECT_GE(count(building), 2u) << "expected facade and roof";
    // Takes the first renderer found, so BuildBuilding has to create the facade before the roof
    // and other parts.
    auto* facade = building->GetComponentsInChildren<MeshRenderer>()[0];
    EXPECT_TRUE(facade->material.mainTexture) << "expected the facade to carry the window texture";
    const game::art::BuildingLook look = game::art::BuildingLookFor(2);
    // Each floor is 3.2 high, so 5 floors would give a facade top at 16. The mesh bounds are read
    // without a transform, so the facade mesh must start at y = 0.
    EXPECT_NEAR(facade->mesh->boundsMax().y, look.floors * 3.2f, 0.01f) << "expected the facade as tall as its floors";

    for (auto kind : {game::art::RoadKind::Straight, game::art::RoadKind::Crossing}) {
        auto* road = GameObject::Create("Road");
        game::art::BuildRoadPiece(road, {kind, 20.f, 12.f, 4.f});
        // With no renderers top would stay at -1 and pass the height check, which is why the part
        // count is checked as well.
        float top = -1.f;
        for (auto* r : road->GetComponentsInChildren<MeshRenderer>())
            top = std::max(top, r->mesh->boundsMax().y);
        EXPECT_GT(count(road), 1u);
        EXPECT_LT(top, 0.2f) << "expected the road's surface near y = 0, found parts up to " << top;
    }
    // Runs from 0 to Coin, so the enumerators must be consecutive, and a kind placed after Coin
    // would not be covered until this bound changes.
    for (int k = 0; k <= static_cast<int>(game::art::PropKind::Coin); ++k) {
        auto* prop = GameObject::Create("Prop");
        game::art::BuildProp(prop, static_cast<game::art::PropKind>(k));
        EXPECT_GE(count(prop), 1u) << "prop " << k << ": expected a drawn part";
        for (auto* r : prop->GetComponentsInChildren<MeshRenderer>())
            EXPECT_FALSE(r->mesh->indices().empty()) << "prop " << k << ": expected triangles";
    }
    auto* rider = GameObject::Create("Rider");
    const auto rm = game::art::BuildRiderModel(rider, game::art::RiderLookFor(0));
    EXPECT_TRUE(rm.head && rm.leftArm && rm.rightArm && rm.leftLeg && rm.rightLeg);
    // The target is 1.7 with 0.2 either way, so a head centre from 1.5 to 1.9 passes.
    EXPECT_NEAR(rm.head->position().y, 1.85f - 0.15f, 0.2f) << "expected the head at the top of a 1.85 rider";
}

TEST_F(ArtTest, SpritesShowTheirShapeOnATransparentGround) {
    using namespace game::art::SpriteNames;
    for (const char* name : {kButton, kPanel, kCoin, kIconPlay, kIconStar, kIconSettings, kSteeringWheel}) {
        SCOPED_TRACE(name);
        const engine::SpritePtr s = game::art::ArtSprite(name);
        ASSERT_NE(s, nullptr) << "expected the sprite to exist";
        // ArtSprite must also register what it makes, under the same name, and the library must
        // return that very object.
        EXPECT_EQ(engine::Sprites::Find(name), s) << "expected it in the sprite library";
        const engine::PixelRect& r = s->rect();
        // Turns fractions of the sprite's rect into texture pixels, so it also works for a sprite
        // that does not start at the texture's corner. A fraction of 1 would land one pixel past
        // the rect; the calls below stay at 0.905 or less.
        const auto at = [&](float u, float v) {
            return s->texture()->GetPixel(static_cast<int>(r.x + u * r.width), static_cast<int>(r.y + v * r.height));
        };
        EXPECT_EQ(at(0.f, 0.f).a, 0) << "expected a transparent corner";
        // Every one of these covers its middle row somewhere.
        int opaque = 0;
        // Twenty samples from 0.05 to 0.905 of the width; a single nearly opaque one is enough, as
        // a shape may have gaps in this row.
        for (int i = 0; i < 20; ++i)
            opaque += at(0.05f + 0.045f * i, 0.5f).a > 200;
        EXPECT_GT(opaque, 0) << "expected the shape across the middle";
    }
    EXPECT_EQ(game::art::ArtSprite("no such sprite"), nullptr);
}

TEST_F(ArtTest, SpriteEdgesAreSmoothAndTheirInsidesFlat) {
    // Across the coin's middle row: clear outside, partly covered pixels where the rim begins (the
    // edge is sampled finely), and the same colour pixel for pixel across the flat gold inside.
    const engine::SpritePtr coin = game::art::ArtSprite(game::art::SpriteNames::kCoin);
    ASSERT_NE(coin, nullptr);
    const engine::PixelRect& r = coin->rect();
    const int y = static_cast<int>(r.y + r.height * 0.5f);
    int soft = 0;
    // Only the left fifth is scanned, which has to contain the outer edge of the rim.
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width * 0.2f); ++x) {
        const std::uint8_t a = coin->texture()->GetPixel(x, y).a;
        // The condition adds 1 for each partly covered pixel, neither fully clear nor fully
        // opaque.
        soft += a > 0 && a < 255;
    }
    EXPECT_GT(soft, 0) << "expected anti-aliased pixels at the coin's rim";
    // A coin 128 pixels wide would give column 19, and the three columns after it must match
    // exactly. A wider rim or a larger star could move this spot off the flat part.
    const int flat = static_cast<int>(r.x + r.width * 0.15f); // between the rim and the star
    const engine::Color32 gold = coin->texture()->GetPixel(flat, y);
    EXPECT_EQ(gold.a, 255);
    for (int dx = 1; dx < 4; ++dx) {
        const engine::Color32 c = coin->texture()->GetPixel(flat + dx, y);
        EXPECT_EQ(c.r, gold.r) << "at +" << dx;
        EXPECT_EQ(c.g, gold.g) << "at +" << dx;
        EXPECT_EQ(c.b, gold.b) << "at +" << dx;
    }
}

TEST_F(ArtTest, SoundsAreAudibleAndLoopsJoinWithoutAClick) {
    struct Case {
        const char* name;
        engine::AudioClipPtr clip;
        bool loop;
    };
    // The loop flag decides whether the seam is measured; the one-shot sounds only have to be
    // present and loud enough.
    const Case cases[] = {{"engine", game::art::EngineSound(), true},
                          {"siren", game::art::SirenSound(), true},
                          {"menu music", game::art::MusicLoop(game::art::MusicKind::Menu), true},
                          {"drive music", game::art::MusicLoop(game::art::MusicKind::Drive), true},
                          {"click", game::art::ClickSound(), false},
                          {"coin", game::art::CoinSound(), false},
                          {"crash", game::art::CrashSound(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.clip, nullptr);
        ASSERT_GT(c.clip->samples.size(), 100u);
        int peak = 0;
        // Widened to int before abs, so the most negative sample also has a positive counterpart.
        for (auto s : c.clip->samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "expected an audible sound, found peak " << peak;
        if (!c.loop) continue;
        // Across the seam the wave moves no more than it does between neighbouring samples inside.
        int steepest = 0;
        // Starts at 1 because each step is taken against the sample before it.
        for (std::size_t i = 1; i < c.clip->samples.size(); ++i)
            steepest = std::max(steepest, std::abs(c.clip->samples[i] - c.clip->samples[i - 1]));
        // When a loop repeats, the last sample is followed by the first, so this is the jump heard
        // at the join. With a steepest inner step of 900, a seam of up to 1100 passes.
        const int seam = std::abs(c.clip->samples.front() - c.clip->samples.back());
        EXPECT_LE(seam, steepest + 200) << "expected a seamless loop; seam step " << seam << ", steepest " << steepest;
    }
}

} // namespace
