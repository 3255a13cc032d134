#pragma once
// Routine: a resumable routine (a C++20 coroutine) owned by a component.
// Inside one, `co_await WaitForSeconds{2.f}`, `co_await NextFrame{}`, `co_await operation`
// (any AsyncOperation) or `co_await OtherRoutine()`. A routine is resumed only on the main
// thread, never in the frame it suspended, and never after its component is gone.
#include "engine/core/async_operation.h"
#include "engine/core/object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace engine {

class Component;

enum class WaitKind { None, Frame, Seconds, Operation, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;                        // game time, for Seconds
    std::uint64_t frame = 0;                   // frame in which the routine suspended
    std::shared_ptr<AsyncOperation> operation; // for Operation
    std::shared_ptr<bool> childDone;           // for Child
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Ref<Component> owner;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); } // no exception crosses the frame loop
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over (to the scheduler); the Routine is empty afterwards.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child of the awaiting one, under the same component.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_{};
};

struct WaitForSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline OperationAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) { return {op}; }
template <class T>
requires std::is_base_of_v<AsyncOperation, T> OperationAwaiter operator co_await(const std::shared_ptr<T>& op) {
    return {std::static_pointer_cast<AsyncOperation>(op)};
}
inline OperationAwaiter operator co_await(AsyncOperation& op) { return {op.shared_from_this()}; }

} // namespace engine
