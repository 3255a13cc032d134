#pragma once
// Button: turns a press and release over the same element into a click. A press on any
// raycast-target graphic at or below the button's object counts as a press on the button.
#include "engine/core/component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The listeners of a click, called in the order they were added.
class ClickEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Calls every listener; listeners added during the call wait for the next click.
    void Invoke();

private:
    std::vector<std::function<void()>> listeners_;
};

class Button : public Component {
public:
    bool interactable = true; // a button that is not interactable takes presses but never clicks
    ClickEvent onClick;

    // Adds a listener that receives this button's object name at click time — the routing of
    // pages whose one handler OnButtonClickEvent compares button names.
    void AddNamedListener(std::function<void(const std::string& buttonName)> listener);
    // Clicks now if the button is active, enabled and interactable (the pointer path calls this).
    void Press();
};

} // namespace engine
