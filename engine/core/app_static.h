#pragma once
// AppStatic<T>: a static that starts at its initial value in every run of the app.
// A new Engine resets every AppStatic, so each test (and each app run) starts clean.
#include <utility>

namespace engine {

class AppStaticBase {
public:
    AppStaticBase();
    virtual ~AppStaticBase();
    AppStaticBase(const AppStaticBase&) = delete;
    AppStaticBase& operator=(const AppStaticBase&) = delete;
    // Puts every AppStatic of the process back to its initial value.
    static void ResetAll();

protected:
    virtual void ResetToInitial() = 0;
};

template <class T> class AppStatic final : public AppStaticBase {
public:
    AppStatic() = default;
    explicit AppStatic(T initial) : initial_(initial), value_(std::move(initial)) {}

    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    AppStatic& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    AppStatic& operator=(T&& v) {
        value_ = std::move(v);
        return *this;
    }

protected:
    void ResetToInitial() override { value_ = initial_; }

private:
    T initial_{};
    T value_{};
};

} // namespace engine
