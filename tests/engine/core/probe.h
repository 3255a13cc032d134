/*
 * Turns lifecycle calls into text, so that a whole call sequence can be compared with one string.
 * Each hook goes through Note, which adds a line such as "a.Start" to the journal; probes that
 * share a journal leave their calls there in the order they were made.
 */
#pragma once
// Probe: a component that writes each hook call into a shared journal, so tests can check order.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>
#include <vector>

namespace testing_support {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    std::string Joined() const {
        std::string out;
        for (auto& l : lines)
            out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void Clear() { lines.clear(); }
};

class Probe : public engine::Component {
public:
    // Not owned, and must outlive the probe, since OnDisable and OnDestroy write to it too. While
    // it is null the calls are dropped, but the counters still run.
    Journal* journal = nullptr;
    std::string label = "p";
    int updates = 0;
    int lateUpdates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& hook) {
        if (journal) journal->Add(label + "." + hook);
    }
};

} // namespace testing_support
