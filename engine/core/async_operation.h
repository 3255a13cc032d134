#pragma once
// AsyncOperation: work that finishes later (a background scene load, a web request).
// Routines may co_await one; the engine polls it on the main thread.
#include <memory>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;
    // True once the operation has finished (successfully or not).
    virtual bool isDone() const = 0;
    // 0 … 1; operations that cannot tell report 0 until done, then 1.
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
    // For scene loads: whether the loaded scene may take over once it is ready.
    bool allowSceneActivation = true;
};

} // namespace engine
