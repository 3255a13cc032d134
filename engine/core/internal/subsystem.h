#pragma once
// Subsystem: an engine service that takes part in the frame (physics, tweens, the interface
// toolkit, web requests, the backend). Each hook runs at its place in Engine::Step.
namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Step 2: feed this frame's input.
    virtual void OnInput() {}
    // Step 4: one fixed physics step of `dt` seconds of game time.
    virtual void OnFixedStep(float dt) { (void)dt; }
    // Step 4, after the fixed steps: deliver the contacts they found.
    virtual void OnAfterPhysics() {}
    // Step 6: advance tweens.
    virtual void OnTweens() {}
    // Step 7, before delayed calls and routines: poll outside work (web requests).
    virtual void OnPoll() {}
    // Step 10: the scene's objects were just destroyed (before the next scene is built).
    virtual void OnSceneUnloaded() {}
    // Step 11: draw and play.
    virtual void OnRender() {}
};

} // namespace engine
