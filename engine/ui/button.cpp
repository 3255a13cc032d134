#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

void ClickEvent::Invoke() {
    // Copy: a listener may add or remove listeners (or destroy the button) while we call.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void Button::AddNamedListener(std::function<void(const std::string&)> listener) {
    Ref<Button> self(this);
    onClick.AddListener([self, listener = std::move(listener)] {
        if (Button* b = self.get()) {
            const std::string name = b->gameObject()->name; // the object may be renamed or go while we call
            listener(name);
        }
    });
}

void Button::Press() {
    if (!isActiveAndEnabled() || !interactable) return;
    onClick.Invoke();
}

} // namespace engine
