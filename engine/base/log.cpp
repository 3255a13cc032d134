/*
 * Writes tagged lines to standard error and passes them to registered listeners. One mutex guards
 * the shared state, but Log calls the listeners from a copy after unlocking, so a listener may
 * itself log or add and remove listeners without a deadlock.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int nextId = 1;
    bool quiet = false;
};
// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

void Log(std::string_view tag, std::string_view message) {
    auto& s = State();
    std::vector<std::pair<int, LogListener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet)
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(message.size()), message.data());
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners)
        listener(tag, message);
}

int AddLogListener(LogListener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids count up from 1, and removing a listener does not free its id for reuse.
    return s.nextId++;
}

void RemoveLogListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& entry) { return entry.first == id; });
}

void SetLogQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

} // namespace engine
