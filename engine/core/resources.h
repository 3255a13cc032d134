#pragma once
// Resources: the loadable templates ("prefabs"). A template is a builder that creates a root
// object, with its children and components, in the active scene and returns it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Resources {
public:
    using Builder = std::function<GameObject*()>;
    // Registers (or replaces) a template for every engine of this process.
    static void Register(const std::string& name, Builder builder);
    static bool Exists(std::string_view name);
    // Builds the template; components wake once the builder has returned. Unknown name: nullptr.
    static GameObject* Build(std::string_view name);
};

} // namespace engine
