#include "engine/vehicle/vehicle_events.h"

#include "engine/core/app_static.h"

#include <utility>
#include <vector>

namespace engine::VehicleEvents {

namespace {
struct Entry {
    int id = 0;
    SpawnedListener listener;
};
struct Listeners {
    std::vector<Entry> entries;
    int nextId = 1;
    int raising = 0;
};
AppStatic<Listeners> listeners{Listeners{}};
} // namespace

int AddSpawnedListener(SpawnedListener listener) {
    Listeners& l = listeners.get();
    const int id = l.nextId++;
    l.entries.push_back({id, std::move(listener)});
    return id;
}

void RemoveSpawnedListener(int id) {
    Listeners& l = listeners.get();
    for (Entry& e : l.entries)
        if (e.id == id) e.id = 0; // dropped after the notification in progress, if any
    if (l.raising == 0) std::erase_if(l.entries, [](const Entry& e) { return e.id == 0; });
}

void RaiseSpawned(VehicleController& vehicle) {
    Listeners& l = listeners.get();
    ++l.raising;
    // Listeners added during the notification hear the next one.
    const std::size_t count = l.entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (l.entries[i].id != 0 && l.entries[i].listener) {
            SpawnedListener call = l.entries[i].listener; // the entry may move while it runs
            call(vehicle);
        }
    if (--l.raising == 0) std::erase_if(l.entries, [](const Entry& e) { return e.id == 0; });
}

} // namespace engine::VehicleEvents
