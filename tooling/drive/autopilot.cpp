#include "tooling/drive/autopilot.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/play/level_data.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

using engine::Vector3;
using Kind = CourseAutopilot::Point::Kind;

namespace {

// Driving numbers, tuned on every vehicle over every career level.
constexpr float kRunUp = 17.f;             // a ramp's run-up point, this far before its centre
constexpr float kRampHalf = 5.f;           // its foot and top, this far either side of the centre
constexpr float kLevelWith = 5.f;          // a point counts as passed this far before the vehicle is level with it
constexpr float kMissedGate = 12.f;        // past an uncounted checkpoint by this much: go back for it
constexpr float kFullSteerAngle = 0.5f;    // radians off the aim that give full steering
constexpr float kYawDamping = 0.35f;       // seconds: the yaw rate's weight against the aim angle
constexpr float kLookaheadPerSpeed = 0.9f; // seconds of travel the aim lies ahead on the line
constexpr float kMinLookahead = 8.f, kMaxLookahead = 30.f;
constexpr float kRampLookaheadPerSpeed = 0.5f; // nearer on the way onto a ramp, to meet its line
constexpr float kMinRampLookahead = 6.f, kMaxRampLookahead = 14.f;
constexpr float kFinishHalfWidth = 7.f; // the finish counts only when driven through
constexpr float kStandstill = 0.5f;     // units per second: braking below this would reverse
constexpr float kRampSpeed = 24.f;      // units per second onto a ramp (and through a straight point)
constexpr float kSharpBendSpeed = 10.f; // units per second into a bend of kSharpBend degrees or more
constexpr float kSharpBend = 50.f;
constexpr float kBraking = 7.f; // units per second squared any vehicle brakes by: the cap's rise with distance
constexpr float kLookAheadForBends = 90.f; // bends and ramps this far along the route slow the vehicle
constexpr float kBrakeMargin = 3.f;        // over the wanted speed by this much: brake
constexpr float kBrakeInput = 0.6f;
constexpr float kHardBrakeMargin = 8.f; // far over: full brake

float Flat(const Vector3& v) { return std::hypot(v.x, v.z); }

Vector3 FlatUnit(const Vector3& v) {
    const float length = Flat(v);
    return length < 1e-4f ? Vector3(0.f, 0.f, 1.f) : Vector3(v.x / length, 0.f, v.z / length);
}

float FlatDot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.z * b.z; }

// Past the finish line and between its posts.
bool ThroughFinish(const Vector3& at, const CourseAutopilot::Point& finish) {
    const Vector3 off = at - finish.at;
    const float lateral = off.x * finish.approach.z - off.z * finish.approach.x;
    return FlatDot(off, finish.approach) > 0.f && std::abs(lateral) < kFinishHalfWidth;
}

struct RampOnLeg {
    float along; // 0 … 1 along the leg
    Vector3 at, forward;
};

} // namespace

CourseAutopilot::CourseAutopilot(const LevelData& level) {
    const engine::GameObject* levelObject = level.gameObject();
    const engine::GameObject* finish = nullptr;
    for (BaseTrigger* trigger : levelObject->GetComponentsInChildren<BaseTrigger>(true))
        if (trigger->themetype == BaseTrigger::ThemeType::levelComplete) finish = trigger->gameObject();
    if (!finish) return;
    valid_ = true;

    std::vector<RampOnLeg> ramps;
    std::vector<Vector3> rampAt, rampForward;
    for (engine::Transform* child : levelObject->transform()->children())
        if (child->gameObject()->name.rfind("Ramp", 0) == 0) {
            rampAt.push_back(child->position());
            rampForward.push_back(FlatUnit(child->forward()));
        }

    // Legs: start → checkpoint 1 → … → finish. Every ramp goes on the leg nearest to it.
    std::vector<Vector3> ends;
    std::vector<int> endCheckpoint;
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i)
        if (const engine::GameObject* c = level.checkpoints[i].get()) {
            ends.push_back(c->transform()->position());
            endCheckpoint.push_back(static_cast<int>(i));
        }
    ends.push_back(finish->transform()->position());
    endCheckpoint.push_back(-1);
    const engine::GameObject* start = level.levelStartTrigger.get();
    Vector3 from = start ? start->transform()->position() : ends.front() - Vector3(0.f, 0.f, 1.f);

    std::vector<std::vector<RampOnLeg>> legRamps(ends.size());
    for (std::size_t r = 0; r < rampAt.size(); ++r) {
        std::size_t bestLeg = 0;
        float bestDistance = 1e30f, bestAlong = 0.f;
        Vector3 a = from;
        for (std::size_t leg = 0; leg < ends.size(); ++leg) {
            const Vector3 d = ends[leg] - a;
            const float length2 = d.x * d.x + d.z * d.z;
            const float along = length2 < 1e-6f ? 0.f : std::clamp(FlatDot(rampAt[r] - a, d) / length2, 0.f, 1.f);
            const float distance = Flat(rampAt[r] - (a + d * along));
            if (distance < bestDistance) {
                bestDistance = distance;
                bestLeg = leg;
                bestAlong = along;
            }
            a = ends[leg];
        }
        legRamps[bestLeg].push_back({bestAlong, rampAt[r], rampForward[r]});
    }

    start_ = from;
    Vector3 previous = from;
    auto add = [&](const Vector3& at, Kind kind, int checkpoint) {
        route_.push_back({at, kind, checkpoint, FlatUnit(at - previous)});
        previous = at;
    };
    for (std::size_t leg = 0; leg < ends.size(); ++leg) {
        std::sort(legRamps[leg].begin(), legRamps[leg].end(),
                  [](const RampOnLeg& x, const RampOnLeg& y) { return x.along < y.along; });
        for (const RampOnLeg& ramp : legRamps[leg]) {
            add(ramp.at - ramp.forward * kRunUp, Kind::rampRunUp, -1);
            add(ramp.at - ramp.forward * kRampHalf, Kind::rampFoot, -1);
            add(ramp.at + ramp.forward * kRampHalf, Kind::rampTop, -1);
        }
        add(ends[leg], endCheckpoint[leg] < 0 ? Kind::finish : Kind::checkpoint, endCheckpoint[leg]);
    }
    for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
        const float cosTurn = FlatDot(route_[i].approach, route_[i + 1].approach);
        route_[i].turn = std::acos(std::clamp(cosTurn, -1.f, 1.f)) * 57.29578f;
    }
}

void CourseAutopilot::StartAt(int checkpointsPassed, const Vector3& vehicleAt) {
    // Begin on the leg after the last counted checkpoint, past the points already behind.
    next_ = 0;
    if (checkpointsPassed > 0)
        for (std::size_t i = 0; i < route_.size(); ++i)
            if (route_[i].kind == Kind::checkpoint && route_[i].checkpoint == checkpointsPassed - 1) next_ = i + 1;
    while (next_ + 1 < route_.size() && route_[next_].kind != Kind::checkpoint &&
           FlatDot(vehicleAt - route_[next_].at, route_[next_].approach) > -kLevelWith)
        ++next_;
    started_ = true;
}

void CourseAutopilot::Advance(const Vector3& vehicleAt, int checkpointsPassed) {
    // Back for a gate the vehicle went by without it counting.
    if (returningTo_ < 0)
        for (std::size_t i = 0; i < next_ && i < route_.size(); ++i) {
            const Point& p = route_[i];
            if (p.kind == Kind::checkpoint && checkpointsPassed <= p.checkpoint &&
                FlatDot(vehicleAt - p.at, p.approach) > kMissedGate) {
                returningTo_ = static_cast<int>(i);
                next_ = i;
                break;
            }
        }
    while (next_ < route_.size()) {
        const Point& p = route_[next_];
        const bool level = FlatDot(vehicleAt - p.at, p.approach) > -kLevelWith;
        const bool passed = returningTo_ == static_cast<int>(next_)
                                ? checkpointsPassed > p.checkpoint
                                : (p.kind == Kind::finish ? ThroughFinish(vehicleAt, p) : level);
        if (!passed) break;
        if (returningTo_ == static_cast<int>(next_)) returningTo_ = -1;
        ++next_;
    }
}

float CourseAutopilot::SpeedCap(const Vector3& vehicleAt) const {
    // Every bend and ramp a little way ahead limits the speed now: slower into sharper turns,
    // onto ramps no faster than the ramp speed, from as far away as braking to it takes.
    float cap = 1000.f;
    float distance = Flat(route_[next_].at - vehicleAt);
    for (std::size_t i = next_; i < route_.size() && distance < kLookAheadForBends; ++i) {
        const Point& p = route_[i];
        float limit = kRampSpeed - (kRampSpeed - kSharpBendSpeed) * std::clamp(p.turn / kSharpBend, 0.f, 1.f);
        if (p.kind == Kind::finish) limit = 1000.f;
        cap = std::min(cap, std::sqrt(limit * limit + 2.f * kBraking * distance));
        if (i + 1 < route_.size()) distance += Flat(route_[i + 1].at - p.at);
    }
    return cap;
}

Vector3 CourseAutopilot::AimPoint(const Vector3& vehicleAt, float lookahead) const {
    std::size_t k = next_;
    Vector3 a = k > 0 ? route_[k - 1].at : start_;
    Vector3 b = route_[k].at;
    Vector3 direction = FlatUnit(b - a);
    const float length = Flat(b - a);
    const float along = std::clamp(FlatDot(vehicleAt - a, direction), 0.f, length);
    Vector3 point = a + direction * along;
    float left = lookahead, remaining = length - along;
    while (left > remaining) {
        // A ramp is left along its own line: the aim never turns off before its top.
        if (route_[k].kind == Kind::rampTop || k + 1 >= route_.size()) return b + direction * (left - remaining);
        left -= remaining;
        point = b;
        a = b;
        b = route_[++k].at;
        direction = FlatUnit(b - a);
        remaining = Flat(b - a);
    }
    return point + direction * left;
}

CourseAutopilot::Inputs CourseAutopilot::Drive(const engine::VehicleController& vehicle, int checkpointsPassed) {
    Inputs in;
    if (!valid_) return in;
    const engine::Transform* body = vehicle.transform();
    const Vector3 at = body->position();
    if (!started_) StartAt(checkpointsPassed, at);
    Advance(at, checkpointsPassed);
    const float speed = vehicle.speed();
    if (finishPassed()) {
        in.brake = speed > kStandstill ? 1.f : 0.f; // over the line: stop (not reverse) and wait for the page
        return in;
    }
    // Back for a missed gate: straight at it. Else along the line, a little ahead.
    const bool ontoRamp = route_[next_].kind != Kind::checkpoint && route_[next_].kind != Kind::finish;
    const float lookahead =
        ontoRamp ? std::clamp(kRampLookaheadPerSpeed * std::abs(speed), kMinRampLookahead, kMaxRampLookahead)
                 : std::clamp(kLookaheadPerSpeed * std::abs(speed), kMinLookahead, kMaxLookahead);
    const Vector3 aim = returningTo_ >= 0 ? route_[next_].at : AimPoint(at, lookahead);
    const Vector3 local = body->InverseTransformPoint(Vector3(aim.x, at.y, aim.z));
    // The turn already under way counts against the aim: a vehicle that slides is not steered
    // further into the slide.
    const engine::Rigidbody* rb = vehicle.rigidbody();
    const float yawRate = rb ? rb->angularVelocity().y : 0.f;
    in.steer =
        engine::Mathf::Clamp((std::atan2(local.x, local.z) - kYawDamping * yawRate) / kFullSteerAngle, -1.f, 1.f);
    const float wanted = std::min(vehicle.topSpeed * (1.f - 0.5f * std::abs(in.steer)), SpeedCap(at));
    in.gas = speed < wanted ? 1.f : 0.f;
    in.brake = speed > wanted + kHardBrakeMargin ? 1.f : (speed > wanted + kBrakeMargin ? kBrakeInput : 0.f);
    return in;
}

} // namespace game
