/*
 * Builds the loading screen and registers it as "Loading". The canvas is laid out first, then its
 * bar and percentage text are handed to a LoadingPage on an object of its own.
 */
#include "game/scenes/flow_scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/data/design_data.h"
#include "game/menus/loading_page.h"
#include "game/scenes/shared_objects.h"
#include "game/state/sound_manager.h"
#include "game/ui/ui_builders.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color kBackdrop{0.08f, 0.12f, 0.2f, 1.f};

void BuildLoading() {
    auto* canvas = ui::MakeCanvas("LoadingCanvas");
    ui::MakeImage(canvas, "Background", Vector2(0.f), Vector2(1920.f, 1080.f), kBackdrop);
    ui::MakeText(canvas, "Title", "LOADING", Vector2(0.f, 120.f), Vector2(900.f, 120.f), 80);
    ui::MakeImage(canvas, "BarBack", Vector2(0.f, -60.f), Vector2(1000.f, 50.f), Color(0.2f, 0.2f, 0.25f, 1.f));
    // 10 smaller than its backing each way, which leaves a border of 5 all round.
    auto* bar =
        ui::MakeImage(canvas, "ProgressBar", Vector2(0.f, -60.f), Vector2(990.f, 40.f), Color(0.2f, 0.8f, 0.3f, 1.f));
    // A horizontal fill shows progress without resizing the image.
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    auto* text = ui::MakeText(canvas, "LoadingText", "0%", Vector2(0.f, -150.f), Vector2(400.f, 80.f), 48);

    auto* page = GameObject::Create("LoadingPage")->AddComponent<LoadingPage>();
    page->_goProgressBar = bar;
    page->_goLoadingText = text;
    // The wait comes from flow.json, with 2 seconds when no value is there.
    page->delaySeconds = DesignValue<float>("flow.json", "loading/delaySeconds", 2.f);
}

} // namespace

// Other scenes reach this one by the name given here.
void RegisterFlowScenes() { engine::SceneManager::Register("Loading", BuildLoading); }

} // namespace game
