/*
 * Builds a still set around one spot on the floor, plus the camera and light that show it. The
 * line on which the vehicles move decides everything else: its direction gives the side the camera
 * stands on, the opposite side gets the light bars, and the bars are spread along it. Floor, disc
 * and bars hang under one row object, while the camera and sun are separate. The caller gets back
 * the row, the turntable and the spot, to place its own objects.
 */
#include "game/scenes/showroom_stage.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "game/garage/turntable.h"
#include "game/garage/upgrade_manager.h"
#include "game/scenes/gameplay_shapes.h"

#include <cmath>
#include <string>

namespace game::garage {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The disc reaches from y = -0.12 up to y = 0, so whatever is placed in the row at height 0 stands
// on its top.
constexpr float kDiscHeight = 0.12f;

// A framing number the file may leave out, kept to what a camera and a stage can use.
float Number(const DesignNode& framing, const char* key, float fallback) {
    // One range serves lengths, angles and rates alike, and it has no negative side.
    return framing[key].Optional().Float(fallback, {0.f, 360.f});
}

void Glow(GameObject* look, Color color) {
    if (auto* renderer = look->GetComponent<engine::MeshRenderer>()) renderer->material.emission = color;
}

// The direction the vehicle row runs in on the floor: from the upcoming spot towards the passed one.
Vector3 RowDirection() {
    // Both points lie at height 0, so the direction is flat. The two spots must differ, because a
    // zero vector cannot be normalized.
    const Vector3 from(UpgradeManager::kUpcomingX, 0.f, UpgradeManager::kUpcomingZ);
    const Vector3 to(UpgradeManager::kPassedX, 0.f, UpgradeManager::kPassedZ);
    return glm::normalize(to - from);
}

void BuildLook() {
    auto& look = engine::RenderSettings::Current();
    look.ambientLight = Color(0.46f, 0.5f, 0.62f, 1.f);
    look.skyTopColor = Color(0.02f, 0.03f, 0.08f, 1.f);
    look.skyHorizonColor = Color(0.1f, 0.16f, 0.32f, 1.f);
    look.skyGroundColor = Color(0.03f, 0.04f, 0.09f, 1.f);
    // The floor reaches 70 units from the spot, well past the fog's end at 46, so with the default
    // camera distance its far edge is lost in the fog instead of showing as a line.
    look.fog = true;
    look.fogColor = Color(0.06f, 0.09f, 0.2f, 1.f);
    look.fogStartDistance = 14.f;
    look.fogEndDistance = 46.f;
    look.shadowStrength = 0.55f;
    look.shadowDistance = 16.f; // the stage only: the vehicles waiting off it cast nothing in view

    GameObject* sun = GameObject::Create("ShowroomSun");
    sun->transform()->SetEulerAngles(Vector3(58.f, 40.f, 0.f));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.15f;
    light->color = Color(1.f, 0.97f, 0.92f, 1.f);
}

// Floor, turntable disc with its glowing rim and turning stripes, and light bars behind it.
Turntable* BuildFloorAndDisc(GameObject* row, Vector3 onShow, Vector3 back, const DesignNode& framing) {
    const float discDiameter = Number(framing, "discDiameter", 6.4f);
    // The floor's centre lies at -0.17 and it is 0.1 thick, so its top is at -0.12, just where the
    // disc's underside rests.
    play::BoxLook(row, "ShowroomFloor", onShow + Vector3(0.f, -kDiscHeight - 0.05f, 0.f), Vector3(140.f, 0.1f, 140.f),
                  Color(0.07f, 0.09f, 0.15f, 1.f));
    // The rim spans -0.12 to -0.06, half the disc's height, and stands out 0.2 all round. It
    // belongs to the row, so it stays still while the disc turns.
    GameObject* rim =
        play::CylinderLook(row, "TurntableRim", onShow + Vector3(0.f, -kDiscHeight * 0.75f, 0.f),
                           Vector3(discDiameter + 0.4f, kDiscHeight * 0.5f, 0.f), Color(0.55f, 0.28f, 0.05f, 1.f));
    Glow(rim, Color(0.45f, 0.2f, 0.02f, 1.f));

    GameObject* disc = GameObject::Create("Turntable", row);
    disc->transform()->SetLocalPosition(onShow + Vector3(0.f, -kDiscHeight * 0.5f, 0.f));
    play::CylinderLook(disc, "TurntableTop", Vector3(0.f), Vector3(discDiameter, kDiscHeight, 0.f),
                       Color(0.2f, 0.24f, 0.32f, 1.f));
    // Each stripe crosses the whole disc, so three of them at 0, 60 and 120 degrees look like six
    // even spokes. They lie 0.01 proud of the top so that the two surfaces do not flicker through
    // each other.
    for (int i = 0; i < 3; ++i) {
        GameObject* stripe = play::BoxLook(disc, "TurntableStripe" + std::to_string(i + 1),
                                           Vector3(0.f, kDiscHeight * 0.5f + 0.005f, 0.f),
                                           Vector3(discDiameter * 0.96f, 0.01f, 0.12f), Color(0.3f, 0.36f, 0.48f, 1.f));
        stripe->transform()->SetLocalEulerAngles(Vector3(0.f, 60.f * static_cast<float>(i), 0.f));
    }

    auto* turntable = disc->AddComponent<Turntable>();
    turntable->degreesPerSecond = Number(framing, "turntableDegreesPerSecond", 16.f);
    turntable->startDegrees = Number(framing, "turntableStartDegrees", 210.f);
    // The disc object is the first platter; its top and stripes turn with it as children.
    turntable->platters.emplace_back(disc->transform());

    // Light bars standing behind the disc as seen from the camera, across the row's line.
    const Vector3 along = RowDirection();
    // Seven bars, 3.2 apart, reach 9.6 to either side of the centre. The middle one is 4.5 high
    // and the outer ones 3.45. Even steps are blue and odd ones orange, also for negative i, since
    // -3 % 2 is -1 and not 0.
    for (int i = -3; i <= 3; ++i) {
        const Vector3 base = onShow + back * 11.f + along * (3.2f * static_cast<float>(i));
        const float height = 4.5f - 0.35f * std::abs(static_cast<float>(i));
        GameObject* bar = play::BoxLook(row, "LightBar" + std::to_string(i + 4),
                                        base + Vector3(0.f, height * 0.5f, 0.f), Vector3(0.25f, height, 0.25f),
                                        i % 2 == 0 ? Color(0.3f, 0.75f, 1.f, 1.f) : Color(1.f, 0.6f, 0.2f, 1.f));
        Glow(bar, i % 2 == 0 ? Color(0.2f, 0.55f, 0.85f, 1.f) : Color(0.85f, 0.45f, 0.1f, 1.f));
    }
    return turntable;
}

void BuildCamera(Vector3 onShow, Vector3 towardsCamera, const DesignNode& framing) {
    const float distance = Number(framing, "cameraDistance", 7.f);
    const float height = Number(framing, "cameraHeight", 2.4f);
    const float lookHeight = Number(framing, "lookHeight", 0.7f);
    GameObject* cameraObject = GameObject::Create("ShowroomCamera");
    cameraObject->tag = "MainCamera";
    // The distance is measured along the floor and the height is added on top. The position must
    // be set before LookAt, which aims from where the camera stands: with the defaults it drops
    // 1.7 over 7 units, about 14 degrees down.
    cameraObject->transform()->SetPosition(onShow + towardsCamera * distance + Vector3(0.f, height, 0.f));
    cameraObject->transform()->LookAt(onShow + Vector3(0.f, lookHeight, 0.f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = Number(framing, "fieldOfView", 45.f);
    camera->nearClipPlane = 0.2f;
    camera->farClipPlane = 200.f;
}

} // namespace

ShowroomStage BuildShowroomStage(const DesignNode& framing) {
    ShowroomStage stage;
    // Used both as a local place in the row and as a world place for the camera, which agree only
    // while the row stays unmoved at the origin.
    stage.onShow = Vector3(UpgradeManager::kOnShowX, 0.f, UpgradeManager::kOnShowZ);
    BuildLook();
    stage.row = GameObject::Create("ShowroomRow");
    // The camera looks across the row, from the side where the next vehicle arrives on the right.
    const Vector3 along = RowDirection();
    // A quarter turn on the floor: a row running along (1, 0, 0) gives (0, 0, 1). The length stays
    // 1, so the camera distance and the bars' setback are in scene units.
    const Vector3 towardsCamera(-along.z, 0.f, along.x);
    stage.turntable = BuildFloorAndDisc(stage.row, stage.onShow, -towardsCamera, framing);
    BuildCamera(stage.onShow, towardsCamera, framing);
    return stage;
}

} // namespace game::garage
