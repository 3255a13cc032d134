#pragma once
// Shared fixture of the interface animation tests: an engine with a canvas, the tween package's
// start record switched on, frames of 1/64 s (exact in binary, so sums land on sample times) and
// small builders for pages and elements.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/internal/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_anim_testing {

inline constexpr float kDt = 1.f / 64.f;

class UiAnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        tweens().SetRecording(true);
    }

    engine::TweenSystem& tweens() { return engine->Service<engine::TweenSystem>(); }
    double Now() const { return engine->time().time; }
    // Steps whole frames of kDt covering `seconds`.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // An element with a rectangle and an image, its pivot at `anchored` from the parent's centre.
    engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vector2 anchored = {0.f, 0.f}) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvas);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = anchored;
        go->AddComponent<engine::Image>();
        return go;
    }
    // A page filling the canvas, created inactive so that its design-time fields can be set before
    // it first wakes (as a scene builder does).
    engine::GameObject* Page(const char* name) {
        auto* go = engine::GameObject::Create(name, canvas);
        go->AddComponent<engine::RectTransform>()->Stretch();
        go->SetActive(false);
        return go;
    }

    // The recorded tween starts of one object, in start order.
    std::vector<engine::TweenRecord> StartsOf(const engine::GameObject* go) {
        std::vector<engine::TweenRecord> out;
        for (const auto& r : tweens().records())
            if (r.object.get() == go) out.push_back(r);
        return out;
    }

    engine::GameObject* canvas = nullptr;
};

} // namespace ui_anim_testing
