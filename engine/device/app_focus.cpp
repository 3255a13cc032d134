/*
 * Stores each focus report in the DeviceService before passing it to the active components, so
 * hasFocus() already gives the new state inside their hooks.
 */
#include "engine/device/app_focus.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"

namespace engine::Application {

void ChangeFocus(bool focused) {
    Engine::Current().Service<DeviceService>().focused = focused;
    for (Component* c : GameObject::FindObjectsOfType<Component>())
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

bool hasFocus() { return Engine::Current().Service<DeviceService>().focused; }

} // namespace engine::Application
