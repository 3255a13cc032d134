#pragma once
// LoadingPage: waits, then loads the scene stored in _SceneToLoad in the background while a
// bar and a percentage show how far the load has come.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>

namespace game {

class LoadingPage : public engine::Component {
public:
    engine::Ref<engine::Image> _goProgressBar;
    engine::Ref<engine::Text> _goLoadingText;
    std::shared_ptr<engine::SceneLoadOperation> _AsyncProcess;
    float delaySeconds = 2.f; // design-time wait before the load starts

    void Start() override;
    void Update() override;
    // Waits `delay` seconds of game time, then starts the one background load of this visit.
    engine::Routine ChangeScenewithDelay(float delay);

private:
    bool loadStarted_ = false;
};

} // namespace game
