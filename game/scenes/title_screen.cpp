/*
 * Lays out the title twice from one set of constants: as a live page of UI objects, and as a plain
 * description that can be drawn before the renderer is ready. Both take the pop-in time, and they
 * match at the hand-over only if they are given the same value. The page then animates from that
 * first state, while the description stays fixed at it.
 */
#include "game/scenes/title_screen.h"

#include "engine/core/game_object.h"
#include "engine/graphics/first_picture.h"
#include "engine/graphics/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/art/logo_art.h"
#include "game/data/design_data.h"
#include "game/scenes/page_theme.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/gradient.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The title's layout, shared by the page and by the picture the window shows before the
// renderer is ready, so the two agree.
const Vector2 kEmblemPosition{0.f, 170.f}, kEmblemSize{440.f, 440.f};
// Positions are centres, with y pointing up. The emblem's lower edge is at -50 and the name's box
// begins at -55, so enlarging either one makes them overlap unless it is also moved.
const Vector2 kNamePosition{0.f, -150.f}, kNameSize{1400.f, 190.f};
constexpr int kNameFontSize = 170;
constexpr engine::Color32 kNameTop{255, 226, 110, 255}, kNameBottom{240, 140, 30, 255};
const Vector2 kTaglinePosition{0.f, -270.f}, kTaglineSize{1400.f, 60.f};
constexpr int kTaglineFontSize = 38;
constexpr const char* kTagline = "CAREER  ·  FREE ROAM  ·  SPECIAL EVENTS";
// The scales the emblem and the name pop in from.
constexpr float kEmblemPopFrom = 0.35f, kNamePopFrom = 0.7f;

} // namespace

GameObject* BuildTitleScreen(const std::string& canvasName, const std::string& status, float popInSeconds) {
    GameObject* canvas = theme::MakePage(canvasName);

    engine::Image* emblem = ui::MakeImage(canvas, "TitleEmblem", kEmblemPosition, kEmblemSize, engine::Colors::white);
    // The emblem's texture is set directly from the logo art, as no sprite name is passed to
    // MakeImage.
    emblem->sprite.texture = engine::Sprite::Handle(art::LogoEmblem());
    emblem->raycastTarget = false;

    // The name's text is written out here and again in TitleFirstPicture, unlike the shared
    // tagline, so the two must be changed together.
    engine::Text* title =
        ui::MakeText(canvas, "TitleName", "HERO DRIVE", kNamePosition, kNameSize, kNameFontSize, engine::Colors::white);
    title->fontStyle = engine::FontStyle::Bold;
    auto* shine = title->gameObject()->AddComponent<Gradient>();
    shine->StartColor = kNameTop;
    shine->EndColor = kNameBottom;

    // With a time of 0 nothing is scaled and the title stands at full size from the first frame,
    // as the Boot scene asks for.
    if (popInSeconds > 0.f) {
        // The emblem grows from a third of its size with a small overshoot, the name from most of
        // its size a moment later; both grow about their centres, so even the first frame shows a
        // tidy title, and both have settled when the pop-in time is over.
        emblem->transform()->SetLocalScale(Vector3(kEmblemPopFrom));
        engine::Tween::ScaleTo(
            emblem->gameObject(),
            {.scale = Vector3(1.f), .time = popInSeconds, .easetype = engine::EaseType::easeOutBack});
        // The small scale is set at once because the tween starts late and the name would show at
        // full size until then. For 0.25 seconds the delay is 0.0625 and the growth 0.1875, so it
        // ends together with the emblem.
        title->transform()->SetLocalScale(Vector3(kNamePopFrom));
        engine::Tween::ScaleTo(title->gameObject(), {.scale = Vector3(1.f),
                                                     .time = popInSeconds * 0.75f,
                                                     .delay = popInSeconds * 0.25f,
                                                     .easetype = engine::EaseType::easeOutBack});
    }

    ui::MakeText(canvas, "TitleTagline", kTagline, kTaglinePosition, kTaglineSize, kTaglineFontSize, theme::kTextDim);

    engine::Text* line =
        ui::MakeText(canvas, "TitleStatus", status, Vector2(0.f, -440.f), Vector2(1000.f, 60.f), 36, theme::kTextLight);
    engine::Ref<engine::Text> lineRef(line);
    // The status line fades from full to 0.35 opacity in 0.8 seconds and back in the same time,
    // over and over. The callback goes through a Ref, since the text can be destroyed while the
    // tween still runs.
    engine::Tween::ValueTo(line->gameObject(), {.from = 1.f,
                                                .to = 0.35f,
                                                .time = 0.8f,
                                                .easetype = engine::EaseType::easeInOutSine,
                                                .looptype = engine::LoopType::pingPong,
                                                .onupdate =
                                                    [lineRef](float a) {
                                                        if (engine::Text* t = lineRef.get()) t->color.a = a;
                                                    },
                                                .onupdatetarget = engine::Ref<engine::Object>(line)});
    return canvas;
}

// A value of 0 in the file switches the pop-in off.
float SplashTitlePopIn() { return DesignValue<float>("flow.json", "splash/titlePopIn", 0.25f, {0.f, 5.f}); }

// The layers follow the order in which the page creates its objects. The status line is not part
// of the picture.
engine::FirstPicture TitleFirstPicture(float popInSeconds) {
    const bool popping = popInSeconds > 0.f;
    engine::FirstPicture picture;
    picture.backdropTop = engine::Color32::FromColor(theme::kBackdropTop);
    picture.backdropBottom = engine::Color32::FromColor(theme::kBackdropBottom);
    engine::FirstPictureLayer emblem;
    // Without a logo sprite the layer keeps its place and size but gets no image.
    if (engine::SpritePtr sprite = art::LogoEmblem()) emblem.image = sprite->texture();
    emblem.position = kEmblemPosition;
    emblem.size = kEmblemSize;
    // Takes the scale the page starts from, not the one it ends at: when popping, the 440 wide
    // emblem is drawn 154 wide, just as in the page's first frame. The tagline never pops in and
    // so sets no scale.
    emblem.scale = popping ? kEmblemPopFrom : 1.f;
    engine::FirstPictureLayer name;
    name.text = "HERO DRIVE";
    name.fontSize = kNameFontSize;
    name.fontStyle = engine::FontStyle::Bold;
    name.position = kNamePosition;
    name.size = kNameSize;
    name.scale = popping ? kNamePopFrom : 1.f;
    name.top = kNameTop;
    name.bottom = kNameBottom;
    engine::FirstPictureLayer tagline;
    tagline.text = kTagline;
    tagline.fontSize = kTaglineFontSize;
    tagline.position = kTaglinePosition;
    tagline.size = kTaglineSize;
    // Equal top and bottom colours give the tagline one flat colour, where the name has a
    // gradient.
    tagline.top = tagline.bottom = engine::Color32::FromColor(theme::kTextDim);
    picture.layers = {emblem, name, tagline};
    return picture;
}

} // namespace game
