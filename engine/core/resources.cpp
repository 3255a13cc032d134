/*
 * Keeps template builders in one process-wide map and runs them inside a construction of the
 * current engine's world.
 */
#include "engine/core/resources.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/internal/world.h"

#include <map>

namespace engine {

namespace {
// The transparent comparator std::less<> lets find and count take a string_view directly.
std::map<std::string, Resources::Builder, std::less<>>& Templates() {
    static std::map<std::string, Resources::Builder, std::less<>> templates;
    return templates;
}
} // namespace

void Resources::Register(const std::string& name, Builder builder) { Templates()[name] = std::move(builder); }

bool Resources::Exists(std::string_view name) { return Templates().count(name) > 0; }

GameObject* Resources::Build(std::string_view name) {
    auto it = Templates().find(name);
    if (it == Templates().end()) {
        Log("core", "no template named '" + std::string(name) + "'");
        return nullptr;
    }
    World& world = Engine::Current().world();
    // Constructions nest: when a builder builds another template, hooks still wait for the
    // outermost EndConstruction.
    world.BeginConstruction();
    GameObject* built = it->second();
    world.EndConstruction();
    return built;
}

} // namespace engine
