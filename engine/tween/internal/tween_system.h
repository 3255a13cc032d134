#pragma once
// TweenSystem: the service behind Tween::*. Tweens live in a pool of fixed slots, so the frame's
// tween step (and a new tween once the pool is warm) allocates nothing.
#include "engine/core/internal/subsystem.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RectTransform;

// How a move's target is read: absolute coordinates, coordinates to come back from, or amounts.
enum class TweenMethod { To, From, By };

// One started tween, as the debug record keeps it.
struct TweenRecord {
    Ref<GameObject> object;
    std::string objectName;
    TweenKind kind = TweenKind::Value;
    double createdTime = 0.0; // game time at which the tween was asked for
    double startTime = 0.0;   // game time at which it started: created + delay, or later if it waited
    float duration = 0.f;     // seconds per cycle
};

class TweenSystem : public Subsystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // Adds a tween to the pool (the Tween:: functions call this).
    void Add(GameObject* object, TweenKind kind, TweenMethod method, TweenArgs&& args);
    int Count(const GameObject* object) const;
    void Stop(const GameObject* object);
    // Tweens in the pool (running or waiting), over all objects.
    int ActiveCount() const;

    // Step 6: advances every tween by this frame's game time. Tweens asked for during a frame
    // start counting in the next one; tweens of an inactive object wait until it is active again.
    void OnTweens() override;
    // Tweens of objects that went with the scene are dropped.
    void OnSceneUnloaded() override;

    // Debug record of started tweens (off by default: recording allocates).
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<TweenRecord>& records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    struct Slot;
    Slot& At(std::uint32_t index);
    const Slot& At(std::uint32_t index) const;
    std::uint32_t Acquire();
    void Start(Slot& s);
    void Advance(Slot& s);
    void Apply(Slot& s, float progress, bool final);
    void Kill(Slot& s);
    void Compact();

    static constexpr std::uint32_t kChunk = 256;
    std::vector<std::unique_ptr<Slot[]>> chunks_; // stable storage: slots never move
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;
    bool dirty_ = false;
    bool recording_ = false;
    std::vector<TweenRecord> records_;
};

} // namespace engine
