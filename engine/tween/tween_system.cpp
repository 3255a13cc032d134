/*
 * Runs timed changes of position, rotation, scale or plain values on game objects. The Tween
 * functions hand their arguments to Add, which fills a pooled slot. OnTweens waits out the delay,
 * lets Start fix the end points and duration from the object's current state, then has Advance and
 * Apply write each step. Stopping or finishing only flags a slot through Kill; Compact recycles
 * flagged slots afterwards, since handlers may add or stop tweens while the active list is being
 * walked.
 */
#include "engine/tween/internal/tween_system.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

struct TweenSystem::Slot {
    bool live = false;
    bool started = false;
    bool reverse = false; // on the way back of a ping-pong
    bool local = false;
    bool ui = false; // an interface element: positions are its RectTransform's
    // Records that a target was given at creation. Once that target is gone its Ref reads null,
    // just like one never given, so the flag tells the two apart.
    bool guardUpdate = false;
    bool guardComplete = false;
    TweenKind kind = TweenKind::Value;
    TweenMethod method = TweenMethod::To;
    EaseType ease = EaseType::easeOutExpo;
    LoopType loop = LoopType::none;
    std::uint8_t axes = 0; // bit i: axis i is targeted
    Ref<GameObject> object;
    Ref<RectTransform> rect;
    Vector3 target{0.f}; // per axis: coordinate (to/from) or amount (by, punch)
    Vector4 from{0.f}, to{0.f};
    float time = -1.f;  // given duration, or < 0
    float speed = -1.f; // given speed, or < 0
    float delay = 0.f;
    float duration = 1.f;
    float elapsed = 0.f; // while waiting: time since creation; then time into the current cycle
    std::uint64_t createdFrame = 0;
    double createdTime = 0.0;
    TweenUpdate onupdate;
    Ref<Object> updateTarget;
    std::function<void()> oncomplete;
    Ref<Object> completeTarget;
};

namespace {

constexpr float kSlack = 1e-5f; // summed frame times land a hair early or late

// Returns a mask of the axes given. Single axes override the whole vector: position (1, 2, 3) with
// y = 5 gives (1, 5, 3) and mask 0b111, while y = 5 alone gives mask 0b010.
std::uint8_t AxesOf(const TweenArgs& a, const std::optional<Vector3>& whole, Vector3& out) {
    std::uint8_t axes = 0;
    if (whole) {
        out = *whole;
        axes = 0b111;
    }
    const std::optional<float>* each[3] = {&a.x, &a.y, &a.z};
    for (int i = 0; i < 3; ++i)
        if (*each[i]) {
            out[i] = **each[i];
            axes |= static_cast<std::uint8_t>(1u << i);
        }
    return axes;
}

Vector3 Masked(Vector3 base, Vector3 over, std::uint8_t axes) {
    for (int i = 0; i < 3; ++i)
        if (axes & (1u << i)) base[i] = over[i];
    return base;
}

float Clean(float v) { return std::isfinite(v) ? v : 0.f; }

} // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// Slots live in fixed arrays held by pointer, so a Slot& stays valid when chunks_ grows. OnTweens
// holds one while handlers add tweens.
TweenSystem::Slot& TweenSystem::At(std::uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
const TweenSystem::Slot& TweenSystem::At(std::uint32_t i) const { return chunks_[i / kChunk][i % kChunk]; }

std::uint32_t TweenSystem::Acquire() {
    if (free_.empty()) {
        const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunk);
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
        // Room for every slot in both lists, so neither grows during a frame.
        free_.reserve(base + kChunk);
        active_.reserve(base + kChunk);
        for (std::uint32_t i = kChunk; i-- > 0;)
            free_.push_back(base + i);
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    active_.push_back(index);
    return index;
}

// Position in the tween's space: canvas units or anchored position for interface elements.
static Vector3 ReadPosition(const GameObject& go, RectTransform* rect, bool local) {
    if (rect) {
        const Vector2 p = local ? rect->anchoredPosition : rect->position();
        return {p.x, p.y, 0.f};
    }
    return local ? go.transform()->localPosition() : go.transform()->position();
}

// Untargeted axes are read back at this moment, so a move on x keeps changes other code makes to
// y.
static void WritePosition(GameObject& go, RectTransform* rect, bool local, Vector3 v, std::uint8_t axes) {
    const Vector3 p = Masked(ReadPosition(go, rect, local), v, axes);
    if (rect) {
        if (local)
            rect->anchoredPosition = {p.x, p.y};
        else
            rect->SetPosition({p.x, p.y});
    } else if (local) {
        go.transform()->SetLocalPosition(p);
    } else {
        go.transform()->SetPosition(p);
    }
}

void TweenSystem::Add(GameObject* object, TweenKind kind, TweenMethod method, TweenArgs&& a) {
    if (!object || object->destroyRequested()) return;
    Vector3 target{0.f};
    std::uint8_t axes = 0;
    switch (kind) {
    case TweenKind::Move:
        axes = AxesOf(a, method == TweenMethod::By ? a.amount : a.position, target);
        break;
    case TweenKind::Rotate:
        axes = AxesOf(a, a.rotation, target);
        break;
    case TweenKind::Scale:
        axes = AxesOf(a, a.scale, target);
        break;
    case TweenKind::Punch:
        axes = AxesOf(a, a.amount, target);
        break;
    case TweenKind::Value:
        // The ends are interpolated as raw vectors and handed to onupdate in that form, so the
        // kinds have to match. A missing onupdate is accepted.
        if (a.from.kind() == TweenValue::Kind::None || a.from.kind() != a.to.kind() ||
            (a.onupdate && a.onupdate.kind() != a.from.kind())) {
            assert(!"value tween: from, to and onupdate must be of one kind");
            Log("tween", "value tween on '" + object->name + "' ignored: from, to and onupdate differ in kind");
            return;
        }
        break;
    }
    Slot& s = At(Acquire());
    s = Slot{};
    s.live = true;
    s.kind = kind;
    s.method = method;
    s.ease = a.easetype;
    s.loop = a.looptype;
    s.local = a.islocal;
    s.axes = axes;
    s.object = object;
    if (kind == TweenKind::Move)
        if (RectTransform* rect = object->GetComponent<RectTransform>()) {
            s.rect = rect;
            s.ui = true;
        }
    s.target = target;
    // Negative means not given, so a given time is clamped to stay distinct from that: -2 or NaN
    // becomes 0, which finishes on the first step unless the tween loops.
    s.time = a.time ? std::max(0.f, Clean(*a.time)) : -1.f;
    s.speed = a.speed ? Clean(*a.speed) : -1.f;
    s.delay = std::max(0.f, Clean(a.delay));
    s.from = a.from.raw();
    s.to = a.to.raw();
    s.onupdate = std::move(a.onupdate);
    s.guardUpdate = a.onupdatetarget.get() != nullptr;
    s.updateTarget = a.onupdatetarget;
    s.oncomplete = std::move(a.oncomplete);
    s.guardComplete = a.oncompletetarget.get() != nullptr;
    s.completeTarget = a.oncompletetarget;
    s.createdFrame = Time::frameCount();
    s.createdTime = Engine::Current().time().time;
    if (kind == TweenKind::Move && method == TweenMethod::From) {
        // Placed at the start coordinates now; the coordinates it had are where it goes back to.
        RectTransform* rect = s.rect.get();
        const Vector3 home = ReadPosition(*object, rect, s.local);
        WritePosition(*object, rect, s.local, target, axes);
        // Start treats From like To, so this is now a move to `home`: an object at x = 10 with
        // position x = 2 jumps to 2 now and later travels back to 10.
        s.target = home;
    }
}

// Runs once, when the delay is over. End points are read here and not in Add, so movement during
// the delay is taken into account.
void TweenSystem::Start(Slot& s) {
    GameObject& go = *s.object.get();
    s.started = true;
    if (s.kind != TweenKind::Value) {
        // A tween of one kind replaces the one of that kind already running on the object.
        for (std::uint32_t index : active_) {
            Slot& other = At(index);
            if (&other != &s && other.live && other.started && other.kind == s.kind && other.object == s.object)
                Kill(other);
        }
    }
    Transform& t = *go.transform();
    switch (s.kind) {
    case TweenKind::Move: {
        const Vector3 now = ReadPosition(go, s.rect.get(), s.local);
        const Vector3 to =
            s.method == TweenMethod::By ? now + Masked(Vector3{0.f}, s.target, s.axes) : Masked(now, s.target, s.axes);
        s.from = Vector4(now, 0.f);
        s.to = Vector4(to, 0.f);
        break;
    }
    case TweenKind::Rotate: {
        const Vector3 now = s.local ? t.localEulerAngles() : t.eulerAngles();
        Vector3 to = now;
        // The end may lie outside 0 to 360 so that the turn takes the short way: from 350 to 10
        // the difference is 20, giving an end of 370.
        for (int i = 0; i < 3; ++i)
            if (s.axes & (1u << i)) to[i] = now[i] + Mathf::DeltaAngle(now[i], s.target[i]);
        s.from = Vector4(now, 0.f);
        s.to = Vector4(to, 0.f);
        break;
    }
    case TweenKind::Scale: {
        const Vector3 now = t.localScale();
        s.from = Vector4(now, 0.f);
        s.to = Vector4(Masked(now, s.target, s.axes), 0.f);
        break;
    }
    case TweenKind::Punch:
        s.from = Vector4(t.localScale(), 0.f);
        s.to = Vector4(Masked(Vector3{0.f}, s.target, s.axes), 0.f); // the shake's amplitude per axis
        break;
    case TweenKind::Value:
        break;
    }
    if (s.time >= 0.f) {
        s.duration = s.time;
    } else if (s.speed > 0.f) {
        // A punch's `to` is already an offset, so its own length is the distance: amplitude (3, 4,
        // 0) at speed 10 lasts 5 / 10 = 0.5 seconds.
        const float distance = s.kind == TweenKind::Punch ? glm::length(s.to) : glm::length(s.to - s.from);
        s.duration = distance / s.speed;
    } else {
        s.duration = 1.f;
    }
    // The start as it happened: a delay that waited on a hidden object or a pause ends later
    // than creation plus delay. `elapsed` is the part of this frame already past the start.
    if (recording_)
        records_.push_back(
            {s.object, go.name, s.kind, s.createdTime, Engine::Current().time().time - s.elapsed, s.duration});
}

void TweenSystem::Apply(Slot& s, float progress, bool final) {
    GameObject* go = s.object.get();
    if (!go) return;
    Vector4 v;
    // A punch ignores `final` and the tween's own ease, because its `to` is an amplitude and not a
    // place to land. For the other kinds `final` writes `to` itself, so the end is exact whatever
    // the curve returns at 1.
    if (s.kind == TweenKind::Punch) {
        v = s.from + s.to * Ease(EaseType::punch, progress);
    } else if (final) {
        v = s.to;
    } else {
        v = s.from + (s.to - s.from) * Ease(s.ease, progress);
    }
    Transform& t = *go->transform();
    switch (s.kind) {
    case TweenKind::Move:
        WritePosition(*go, s.rect.get(), s.local, Vector3(v), s.axes);
        break;
    case TweenKind::Rotate: {
        const Vector3 now = s.local ? t.localEulerAngles() : t.eulerAngles();
        const Vector3 e = Masked(now, Vector3(v), s.axes);
        if (s.local)
            t.SetLocalEulerAngles(e);
        else
            t.SetEulerAngles(e);
        break;
    }
    case TweenKind::Scale:
    case TweenKind::Punch:
        t.SetLocalScale(Masked(t.localScale(), Vector3(v), s.axes));
        break;
    case TweenKind::Value:
        if (s.onupdate && (!s.guardUpdate || s.updateTarget.get())) s.onupdate(v);
        break;
    }
}

void TweenSystem::Advance(Slot& s) {
    bool done = s.duration <= 0.f || s.elapsed >= s.duration;
    if (done && s.loop != LoopType::none) {
        // A loop without length has no cycles to count and must not reach the division below. It
        // rewrites its end value on each step until stopped.
        if (s.duration <= 0.f) {
            Apply(s, s.reverse ? 0.f : 1.f, false);
            return;
        }
        // Carry the overshoot into the next cycle so long runs keep their rhythm.
        const float cycles = std::floor(s.elapsed / s.duration);
        // Several cycles can pass in one frame, and only an odd number turns a ping-pong round.
        // With duration 0.5, elapsed 0.7 leaves 0.2 and flips the direction; elapsed 1.2 leaves
        // 0.2 and keeps it.
        s.elapsed -= cycles * s.duration;
        if (s.loop == LoopType::pingPong && std::fmod(cycles, 2.f) == 1.f) s.reverse = !s.reverse;
        done = false;
    }
    if (!done) {
        const float t = s.elapsed / s.duration;
        // The way back retraces the same curve: t = 0.4 becomes progress 0.6.
        Apply(s, s.reverse ? 1.f - t : t, false);
        return;
    }
    Apply(s, 1.f, true);
    if (!s.live) return; // the update handler stopped it
    // Ended before the completion handler runs, so a handler that counts the object's tweens no
    // longer finds this one.
    Kill(s);
    if (s.oncomplete && (!s.guardComplete || s.completeTarget.get())) s.oncomplete();
}

// The slot stays in active_ with its handlers intact: the caller may be one of those handlers, and
// destroying it mid-call would take its captures away.
void TweenSystem::Kill(Slot& s) {
    s.live = false;
    dirty_ = true;
}

void TweenSystem::OnTweens() {
    const float dt = Time::deltaTime();
    const std::uint64_t frame = Time::frameCount();
    // Indexed: handlers may add tweens (appended, started next frame) or stop some.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Slot& s = At(active_[i]);
        if (!s.live) continue;
        GameObject* go = s.object.get();
        if (!go || go->destroyRequested()) {
            Kill(s); // tweens end with their object
            continue;
        }
        // `elapsed` does not grow in the creation frame, while the object is hidden or while time
        // stands still, so these hold up the delay too.
        if (s.createdFrame == frame || !go->activeInHierarchy() || dt <= 0.f) continue;
        s.elapsed += dt;
        if (!s.started) {
            if (s.elapsed + kSlack < s.delay) continue;
            // Time past the delay counts as running time: a 0.5 delay reached at 0.512 starts
            // 0.012 in. The clamp covers a start that kSlack let through slightly early.
            s.elapsed = std::max(0.f, s.elapsed - s.delay);
            Start(s);
        }
        Advance(s);
    }
    // Erasing from active_ inside the loop would shift the indices it walks by.
    if (dirty_) Compact();
}

void TweenSystem::Compact() {
    dirty_ = false;
    std::erase_if(active_, [this](std::uint32_t index) {
        Slot& s = At(index);
        if (s.live) return false;
        // Drop the handlers now so their captures go; moving in an empty function allocates nothing.
        s.onupdate = TweenUpdate{};
        s.oncomplete = nullptr;
        s.object = nullptr;
        free_.push_back(index);
        return true;
    });
}

// Includes tweens still in their delay. Stopped ones stay in active_ until the next Compact, hence
// the live test.
int TweenSystem::Count(const GameObject* object) const {
    if (!object) return 0;
    int n = 0;
    for (std::uint32_t index : active_) {
        const Slot& s = At(index);
        if (s.live && s.object.get() == object) ++n;
    }
    return n;
}

// Leaves the object as it stands: no end value is written and no completion handler runs.
void TweenSystem::Stop(const GameObject* object) {
    if (!object) return;
    for (std::uint32_t index : active_) {
        Slot& s = At(index);
        if (s.live && s.object.get() == object) Kill(s);
    }
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (std::uint32_t index : active_)
        n += At(index).live ? 1 : 0;
    return n;
}

void TweenSystem::OnSceneUnloaded() {
    for (std::uint32_t index : active_) {
        Slot& s = At(index);
        // Tweens whose object outlives the scene keep running.
        if (s.live && !s.object.get()) Kill(s);
    }
    if (dirty_) Compact();
}

namespace Tween {
namespace {
TweenSystem& System() { return Engine::Current().Service<TweenSystem>(); }
} // namespace
void MoveTo(GameObject* o, TweenArgs a) { System().Add(o, TweenKind::Move, TweenMethod::To, std::move(a)); }
void MoveFrom(GameObject* o, TweenArgs a) { System().Add(o, TweenKind::Move, TweenMethod::From, std::move(a)); }
void MoveBy(GameObject* o, TweenArgs a) { System().Add(o, TweenKind::Move, TweenMethod::By, std::move(a)); }
void RotateTo(GameObject* o, TweenArgs a) { System().Add(o, TweenKind::Rotate, TweenMethod::To, std::move(a)); }
void ScaleTo(GameObject* o, TweenArgs a) { System().Add(o, TweenKind::Scale, TweenMethod::To, std::move(a)); }
void PunchScale(GameObject* o, TweenArgs a) { System().Add(o, TweenKind::Punch, TweenMethod::By, std::move(a)); }
void ValueTo(GameObject* o, TweenArgs a) { System().Add(o, TweenKind::Value, TweenMethod::To, std::move(a)); }
// Without the service there are no tweens, so the answer is 0; Stop likewise does nothing then.
int Count(const GameObject* o) {
    auto* system = Engine::Current().FindService<TweenSystem>();
    return system ? system->Count(o) : 0;
}
void Stop(const GameObject* o) {
    if (auto* system = Engine::Current().FindService<TweenSystem>()) system->Stop(o);
}
} // namespace Tween

} // namespace engine
