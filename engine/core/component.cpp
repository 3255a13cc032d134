/*
 * Passes a component's enabling, delayed calls and routines on to the current Engine's World, so
 * apart from transform() and a few early returns these methods need a live Engine.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/world.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an owner only the flag changes; World first hears of the component when GameObject
    // attaches it.
    if (gameObject_) Engine::Current().world().OnComponentEnabledChanged(*this);
}

void Component::ScheduleInvoke(InvokeKey key, float seconds, std::function<void()> call) {
    Engine& engine = Engine::Current();
    // The due moment is absolute game time: 1.5 seconds asked for at time 10 gives 11.5, and a
    // timeScale of 0 holds the call back.
    engine.world().ScheduleInvoke(*this, key, engine.time().time + static_cast<double>(seconds), std::move(call));
}

void Component::CancelInvokeKey(const InvokeKey& key) { Engine::Current().world().CancelInvoke(*this, &key); }

// A null key stands for the calls of every method.
void Component::CancelInvoke() { Engine::Current().world().CancelInvoke(*this, nullptr); }

bool Component::IsInvokingKey(const InvokeKey& key) const { return Engine::Current().world().IsInvoking(*this, key); }

void Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return;
    Engine::Current().world().StartRoutine(*this, routine.Release());
}

void Component::StopAllCoroutines() { Engine::Current().world().StopRoutines(*this); }

} // namespace engine
