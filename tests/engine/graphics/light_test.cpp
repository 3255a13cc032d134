// Lights: the brightest enabled directional light is the sun; a lamp glows through its own
// object's renderers exactly while it is on.
#include "engine/core/game_object.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Light;
using engine::LightType;

// Checks two separate duties of Light: choosing the sun from the list of lights, and writing a
// lamp's glow into the material of the renderer on the same object. Both depend on the light's own
// switch and on its object being active, so the tests change the two independently. The glow is
// read straight after each change, with no frame in between.
class LightTest : public testing_support::EngineTest {
protected:
    Light* MakeLight(const char* name, LightType type, float intensity) {
        auto* go = GameObject::Create(name);
        auto* l = go->AddComponent<Light>();
        l->type = type;
        l->intensity = intensity;
        return l;
    }
};

TEST_F(LightTest, TheBrightestEnabledDirectionalLightIsTheSun) {
    EXPECT_EQ(Light::Sun(), nullptr) << "expected no sun without lights";
    Light* dim = MakeLight("Dim", LightType::Directional, 0.5f);
    // Ten times as intense as the directional light, so a choice made on intensity alone would
    // pick it and fail.
    Light* lamp = MakeLight("Lamp", LightType::Point, 5.f);
    EXPECT_EQ(Light::Sun(), dim) << "expected the only directional light, not the brighter lamp";
    Light* bright = MakeLight("Bright", LightType::Directional, 1.2f);
    EXPECT_EQ(Light::Sun(), bright);
    bright->SetOn(false);
    EXPECT_EQ(Light::Sun(), dim) << "expected a switched-off sun to give way";
    bright->gameObject()->SetActive(false);
    // The switch is on again but the object is inactive, and on() must report the two combined,
    // hence false.
    bright->SetOn(true);
    EXPECT_EQ(Light::Sun(), dim) << "expected a light on an inactive object to stay out";
    EXPECT_FALSE(bright->on());
    engine::Destroy(dim->gameObject());
    // Gives the destruction a frame to take effect before the list is read.
    Frames(1);
    EXPECT_EQ(Light::Sun(), nullptr) << "expected a destroyed light gone from the list";
    // The bright light still exists, but its object is inactive, so the list leaves it out too.
    EXPECT_EQ(Light::All().size(), 1u) << "expected only the lamp left";
    EXPECT_EQ(Light::All()[0], lamp);
}

TEST_F(LightTest, ALampGlowsThroughItsRenderersWhileOn) {
    auto* go = GameObject::Create("Brake");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::Meshes::Box();
    auto* l = go->AddComponent<Light>();
    l->color = {1.f, 0.1f, 0.f, 1.f};
    l->intensity = 2.f;
    l->SetOn(false);
    EXPECT_EQ(r->material.emission, engine::Colors::black) << "expected a dark lamp while off";
    l->SetOn(true);
    EXPECT_FLOAT_EQ(r->material.emission.r, 2.f) << "expected colour times intensity while on";
    // Each channel is scaled by the intensity: 0.1 times 2 gives 0.2. After the change to green
    // below, 1 times 2 gives 2.
    EXPECT_FLOAT_EQ(r->material.emission.g, 0.2f);
    l->SetColor({0.f, 1.f, 0.f, 1.f});
    EXPECT_FLOAT_EQ(r->material.emission.g, 2.f) << "expected a new colour to show at once";
    go->SetActive(false);
    EXPECT_EQ(r->material.emission, engine::Colors::black) << "expected the glow to end with its object";
}

} // namespace
