#include "game/scenes/title_screen.h"

#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/art/logo_art.h"
#include "game/scenes/page_theme.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/gradient.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

GameObject* BuildTitleScreen(const std::string& canvasName, const std::string& status, float popInSeconds) {
    GameObject* canvas = theme::MakePage(canvasName);

    engine::Image* emblem =
        ui::MakeImage(canvas, "TitleEmblem", Vector2(0.f, 170.f), Vector2(440.f, 440.f), engine::Colors::white);
    emblem->sprite.texture = engine::Sprite::Handle(art::LogoEmblem());
    emblem->raycastTarget = false;

    engine::Text* title = ui::MakeText(canvas, "TitleName", "HERO DRIVE", Vector2(0.f, -150.f), Vector2(1400.f, 190.f),
                                       170, engine::Colors::white);
    title->fontStyle = engine::FontStyle::Bold;
    auto* shine = title->gameObject()->AddComponent<Gradient>();
    shine->StartColor = {255, 226, 110, 255};
    shine->EndColor = {240, 140, 30, 255};

    if (popInSeconds > 0.f) {
        // The emblem grows from a third of its size with a small overshoot, the name from most of
        // its size a moment later; both grow about their centres, so even the first frame shows a
        // tidy title, and both have settled when the pop-in time is over.
        emblem->transform()->SetLocalScale(Vector3(0.35f));
        engine::Tween::ScaleTo(
            emblem->gameObject(),
            {.scale = Vector3(1.f), .time = popInSeconds, .easetype = engine::EaseType::easeOutBack});
        title->transform()->SetLocalScale(Vector3(0.7f));
        engine::Tween::ScaleTo(title->gameObject(), {.scale = Vector3(1.f),
                                                     .time = popInSeconds * 0.75f,
                                                     .delay = popInSeconds * 0.25f,
                                                     .easetype = engine::EaseType::easeOutBack});
    }

    ui::MakeText(canvas, "TitleTagline", "CAREER  ·  FREE ROAM  ·  SPECIAL EVENTS", Vector2(0.f, -270.f),
                 Vector2(1400.f, 60.f), 38, theme::kTextDim);

    engine::Text* line =
        ui::MakeText(canvas, "TitleStatus", status, Vector2(0.f, -440.f), Vector2(1000.f, 60.f), 36, theme::kTextLight);
    engine::Ref<engine::Text> lineRef(line);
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

} // namespace game
