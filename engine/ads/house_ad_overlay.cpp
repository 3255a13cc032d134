/*
 * Shows a full-screen advert over a paused game, either a still picture or a turntable filmed
 * live, and puts the game back when it closes. Both open functions go through OpenCommon, which
 * stops time and holds the input; the video also switches off the other canvases and the scene's
 * directional lights. Update runs the countdown, and Close or OnDestroy leads to Finish, which
 * undoes those changes before it sends the answer. finished_ makes sure that this happens once,
 * whichever path comes first.
 */
#include "engine/ads/house_ad_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

// The studio the video is filmed in: far below any level, so nothing of the scene is in shot.
const Vector3 kStudioPosition{0.f, -5000.f, 0.f};
const Color kShade{0.02f, 0.03f, 0.07f, 1.f};
// The tint of kShade, but translucent, so the studio stays visible behind the bars.
const Color kBar{0.02f, 0.03f, 0.07f, 0.78f};
const Color kGold{1.f, 0.82f, 0.2f, 1.f};
const Color kLight{0.95f, 0.97f, 1.f, 1.f};

GameObject* Element(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return go;
}

Image* Picture(GameObject* parent, const char* name, Vector2 position, Vector2 size, Color color,
               const std::string& sprite = {}) {
    auto* image = Element(parent, name, position, size)->AddComponent<Image>();
    image->color = color;
    image->sprite.name = sprite;
    return image;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, Vector2 position, Vector2 size, int fontSize,
            Color color) {
    auto* label = Element(parent, name, position, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->fontStyle = FontStyle::Bold;
    // Text takes no presses, so the "X" does not catch the one meant for the Button beneath it.
    label->raycastTarget = false;
    return label;
}

// The round close control at the top right, with its "X".
GameObject* CloseButton(GameObject* canvas) {
    Image* plate = Picture(canvas, "AdCloseBtn", Vector2(870.f, 450.f), Vector2(110.f, 110.f),
                           Color(0.9f, 0.92f, 0.96f, 0.95f), "button");
    plate->gameObject()->AddComponent<Button>();
    Label(plate->gameObject(), "Text", "X", Vector2(0.f), Vector2(110.f, 110.f), 60, kShade);
    return plate->gameObject();
}

// Rounds up, so 0.2 s left still reads 1 and 0 appears only when the time is up. A negative
// remainder counts as 0.
std::string WholeSecondsLeft(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds > 0.f ? seconds : 0.f)));
}

// A camera, a lamp and a turning plate, far from the level; the subject stands on the plate.
GameObject* BuildStudio(const HouseAdCreatives& creatives, int index, GameObject*& turntable) {
    auto* studio = GameObject::Create("HouseAdStudio");
    studio->transform()->SetPosition(kStudioPosition);
    // Keeps the studio through a scene load in the middle of a video. It is a root of its own, so
    // the overlay has to destroy it explicitly.
    DontDestroyOnLoad(studio);

    auto* cameraObject = GameObject::Create("StudioCamera", studio);
    cameraObject->transform()->SetLocalPosition(Vector3(0.f, 2.6f, -7.5f));
    // LookAt takes a world position, hence the studio's offset, while the camera's own position
    // above is local. The view drops 2 units over 7.5, about 15 degrees downwards.
    cameraObject->transform()->LookAt(kStudioPosition + Vector3(0.f, 0.6f, 0.f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->depth = 1e6f; // above every camera of the scene while the video plays
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.06f, 0.1f, 0.2f, 1.f);
    camera->fieldOfView = 45.f;

    auto* lamp = GameObject::Create("StudioLight", studio);
    lamp->transform()->SetLocalEulerAngles(Vector3(50.f, 30.f, 0.f));
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.2f;
    light->shadowStrength = 0.5f;

    auto* floor = GameObject::Create("StudioFloor", studio);
    floor->transform()->SetLocalScale(Vector3(60.f, 1.f, 60.f));
    floor->transform()->SetLocalPosition(Vector3(0.f, -0.2f, 0.f));
    auto* floorRenderer = floor->AddComponent<MeshRenderer>();
    floorRenderer->mesh = Meshes::Plane();
    floorRenderer->material.color = Color(0.1f, 0.14f, 0.26f, 1.f);

    turntable = GameObject::Create("Turntable", studio);
    // The flattening scale sits on this child and not on the turntable, so the subject, also a
    // child of the turntable, turns with the plate without being squashed.
    auto* plate = GameObject::Create("TurntablePlate", turntable);
    plate->transform()->SetLocalScale(Vector3(6.f, 0.2f, 6.f));
    plate->transform()->SetLocalPosition(Vector3(0.f, -0.1f, 0.f));
    auto* plateRenderer = plate->AddComponent<MeshRenderer>();
    plateRenderer->mesh = Meshes::Cylinder();
    plateRenderer->material.color = Color(0.55f, 0.58f, 0.66f, 1.f);
    // The count is tested first because it is the divisor. The index wraps round: with 3 subjects,
    // index 7 builds subject 1.
    if (creatives.buildSubject && creatives.subjectCount > 0)
        creatives.buildSubject(turntable, index % creatives.subjectCount);
    return studio;
}

} // namespace

// Sets up what both kinds of advert share. The time scale and the input hold changed here are
// global and are undone in Finish, so a further global change needs its counterpart there.
HouseAdOverlay* HouseAdOverlay::OpenCommon(bool video, float length, AdFinished finished) {
    auto* root = GameObject::Create("HouseAdvert");
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* overlay = root->AddComponent<HouseAdOverlay>();
    overlay->video_ = video;
    overlay->length_ = length;
    overlay->answer_ = std::move(finished);
    // The game stands still underneath and hears nothing until the advert closes.
    overlay->savedTimeScale_ = Time::timeScale();
    // Finish puts back the saved scale, not 1, so a game that was already slowed or paused stays
    // that way.
    Time::SetTimeScale(0.f);
    Engine::Current().Service<InputState>().heldByOverlay = true;
    return overlay;
}

// For an interstitial, length_ is the wait before the close control appears, not the length of the
// advert: the picture stays up until the player closes it.
HouseAdOverlay* HouseAdOverlay::OpenInterstitial(const HouseAdCreatives& creatives, int index, AdFinished finished) {
    HouseAdOverlay* overlay = OpenCommon(false, creatives.interstitialCloseDelay, std::move(finished));
    GameObject* canvas = overlay->gameObject();
    auto* backdrop = GameObject::Create("AdBackdrop", canvas);
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = kShade; // takes every press meant for the page below
    // A picture built from objects is preferred, then a named sprite, then a plain blue panel. All
    // three use the same frame, and each modulo is reached only with a count above zero.
    if (creatives.buildPicture && creatives.pictureCount > 0) {
        GameObject* frame = Element(canvas, "AdPicture", Vector2(0.f, -10.f), Vector2(1560.f, 878.f));
        creatives.buildPicture(frame, index % creatives.pictureCount);
    } else if (!creatives.pictures.empty()) {
        const auto& sprite = creatives.pictures[static_cast<std::size_t>(index) % creatives.pictures.size()];
        Picture(canvas, "AdPicture", Vector2(0.f, -10.f), Vector2(1560.f, 878.f), Colors::white, sprite);
    } else {
        Picture(canvas, "AdPicture", Vector2(0.f, -10.f), Vector2(1560.f, 878.f), Color(0.12f, 0.2f, 0.36f, 1.f));
    }
    Label(canvas, "AdTag", "AD", Vector2(-890.f, 490.f), Vector2(100.f, 60.f), 36, kGold);
    // Has the same position and size as the close control, which takes its place once the wait is
    // over.
    overlay->countdown_ = Label(canvas, "AdCloseCountdown", WholeSecondsLeft(overlay->length_), Vector2(870.f, 450.f),
                                Vector2(110.f, 110.f), 52, kLight);
    GameObject* close = CloseButton(canvas);
    // The captured pointer lasts as long as the button needs it, since the button is a child of
    // the overlay's own object.
    close->GetComponent<Button>()->onClick.AddListener([overlay] { overlay->Close(); });
    close->SetActive(false);
    overlay->closeButton_ = close;
    return overlay;
}

// For a video, length_ is the time that must be watched for the reward. The close control works
// from the start, so the player may leave early and be answered skipped.
HouseAdOverlay* HouseAdOverlay::OpenVideo(const HouseAdCreatives& creatives, int index, AdFinished finished) {
    HouseAdOverlay* overlay = OpenCommon(true, creatives.videoSeconds, std::move(finished));
    overlay->turnSpeed_ = creatives.turntableDegreesPerSecond;
    GameObject* canvas = overlay->gameObject();
    // Clear, so the studio shows through, but it still takes every press meant for the page below.
    auto* blocker = GameObject::Create("AdBackdrop", canvas);
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = Color(0.f, 0.f, 0.f, 0.f);

    Picture(canvas, "AdTopBar", Vector2(0.f, 470.f), Vector2(1920.f, 140.f), kBar);
    std::string caption = "Hero Drive";
    if (!creatives.captions.empty())
        caption = creatives.captions[static_cast<std::size_t>(index) % creatives.captions.size()];
    Label(canvas, "AdCaption", caption, Vector2(0.f, 470.f), Vector2(1560.f, 120.f), 46, kGold);
    Label(canvas, "AdTag", "AD", Vector2(-890.f, 470.f), Vector2(100.f, 60.f), 36, kLight);
    Picture(canvas, "AdBottomBar", Vector2(0.f, -480.f), Vector2(1920.f, 120.f), kBar);
    overlay->countdown_ = Label(canvas, "AdCountdown", "Reward in " + WholeSecondsLeft(overlay->length_) + " s",
                                Vector2(0.f, -480.f), Vector2(1200.f, 100.f), 50, kLight);
    GameObject* close = CloseButton(canvas);
    close->GetComponent<Button>()->onClick.AddListener([overlay] { overlay->Close(); });
    overlay->closeButton_ = close;

    // The video fills the screen: the pages' canvases step aside (and hear nothing) until it closes.
    for (Canvas* other : Engine::Current().Service<UiSystem>().Canvases())
        if (other->gameObject() != canvas) overlay->hiddenCanvases_.emplace_back(other);
    // Switching off waits until the list is complete, so the loop above does not depend on what
    // SetEnabled does to the collection it walks.
    for (auto& other : overlay->hiddenCanvases_)
        other->SetEnabled(false);
    // The studio's lamp is the only sun while the video plays; the scene's come back afterwards.
    for (Light* sun : Light::All())
        if (sun->type == LightType::Directional) overlay->dimmedSuns_.emplace_back(sun);
    for (auto& sun : overlay->dimmedSuns_)
        sun->SetEnabled(false);
    GameObject* turntable = nullptr;
    // Must come after the suns are gathered: the studio's lamp is directional too and would
    // otherwise be switched off with them.
    overlay->studio_ = BuildStudio(creatives, index, turntable);
    overlay->turntable_ = turntable;
    return overlay;
}

// Counts unscaled time, because OpenCommon set the time scale to 0 and scaled time would stand
// still. Reaching the end closes neither kind of advert; that is left to the player.
void HouseAdOverlay::Update() {
    if (finished_) return;
    elapsed_ += Time::unscaledDeltaTime();
    const float left = length_ - elapsed_;
    if (video_) {
        // The angle is worked out from the total time, so the frame rate does not affect it. At 40
        // degrees per second, 10 s gives 400, which fmod turns into 40.
        if (auto* turntable = turntable_.get())
            turntable->transform()->SetLocalEulerAngles(Vector3(0.f, std::fmod(elapsed_ * turnSpeed_, 360.f), 0.f));
        // The text changes when left reaches 0, the same point from which Finish answers watched.
        if (auto* text = countdown_.get())
            text->text = left > 0.f ? "Reward in " + WholeSecondsLeft(left) + " s" : "Reward earned - close to collect";
    } else {
        if (left <= 0.f) {
            if (auto* close = closeButton_.get(); close && !close->activeSelf()) close->SetActive(true);
            if (auto* text = countdown_.get()) text->gameObject()->SetActive(false);
        } else if (auto* text = countdown_.get()) {
            text->text = WholeSecondsLeft(left);
        }
    }
    // The back key works like the close control, and only while it shows.
    const auto& input = Engine::Current().Service<InputState>();
    // During an interstitial's wait the close control is inactive, so Escape does nothing. In a
    // video it works at once and, before the end, gives up the reward.
    if (input.KeyDown(KeyCode::Escape))
        if (auto* close = closeButton_.get(); close && close->activeInHierarchy()) Close();
}

// Finish goes first, while the overlay and its studio still exist. A second press finds finished_
// set and returns.
void HouseAdOverlay::Close() {
    if (finished_) return;
    Finish();
    if (auto* studio = studio_.get()) Destroy(studio);
    Destroy(gameObject());
}

// Covers an overlay that is destroyed without Close: time, input and scene still come back and the
// request still gets its answer. After a normal Close only the studio check is left to do.
void HouseAdOverlay::OnDestroy() {
    if (!finished_) Finish();
    if (auto* studio = studio_.get()) Destroy(studio);
}

// A canvas or light may have been destroyed while the advert ran, so each handle is tested before
// use. For an interstitial both lists are empty and nothing happens.
void HouseAdOverlay::RestoreScene() {
    for (auto& sun : dimmedSuns_)
        if (Light* light = sun.get()) light->SetEnabled(true);
    dimmedSuns_.clear();
    for (auto& other : hiddenCanvases_)
        if (Canvas* c = other.get()) c->SetEnabled(true);
    hiddenCanvases_.clear();
}

void HouseAdOverlay::Finish() {
    // Set before anything else, so if the answer leads back into Close or OnDestroy, Finish does
    // not run twice.
    finished_ = true;
    RestoreScene();
    Time::SetTimeScale(savedTimeScale_);
    Engine::Current().Service<InputState>().heldByOverlay = false;
    // An interstitial counts as shown however it ended. A 30 s video closed at 29.9 s is skipped,
    // and at 30 s or later it is watched.
    const AdOutcome outcome =
        !video_ ? AdOutcome::shown : (elapsed_ >= length_ ? AdOutcome::watched : AdOutcome::skipped);
    if (answer_) {
        // Moved to a local first, so answer_ is already empty while the answer runs. The explicit
        // nullptr is needed because a moved-from std::function is not guaranteed to be empty.
        AdFinished answer = std::move(answer_);
        answer_ = nullptr;
        answer(outcome);
    }
}

} // namespace engine
