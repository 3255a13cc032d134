/*
 * Waits, then loads the stored target scene in the background and shows its progress each frame.
 * Start launches the waiting routine, and _AsyncProcess stays empty until the wait is over, which
 * holds Update back.
 */
#include "game/menus/loading_page.h"

#include "game/state/game_enums_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void LoadingPage::Start() {
    if (auto* bar = _goProgressBar.get()) bar->fillAmount = 0.f;
    StartCoroutine(ChangeScenewithDelay(delaySeconds));
}

engine::Routine LoadingPage::ChangeScenewithDelay(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (loadStarted_) co_return;
    // Set before the load begins, so another run of this routine ends at the check above.
    loadStarted_ = true;
    _AsyncProcess = engine::SceneManager::LoadSceneAsync(GameEnumsManager::_SceneToLoad.get());
    _AsyncProcess->allowSceneActivation = true;
}

void LoadingPage::Update() {
    if (!_AsyncProcess) return;
    // The load's own part runs to 0.9; show that as the whole bar.
    const float share = _AsyncProcess->progress() / 0.9f;
    // A progress of 0.45 gives 0.45 / 0.9 = 0.5, half a bar; the min keeps it at full beyond 0.9.
    if (auto* bar = _goProgressBar.get()) bar->fillAmount = std::min(share, 1.f);
    if (auto* text = _goLoadingText.get())
        text->text = std::to_string(static_cast<int>(std::floor(share * 100.f))) + "%";
}

} // namespace game
