#pragma once
// Animator: the animation state a character's model plays from. Game code and the walking
// controller set named integer, float and boolean parameters; the avatar says which humanoid
// skeleton the clips are mapped onto. Switched off (SetEnabled(false)) the model stops animating.
#include "engine/core/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A humanoid's skeleton mapping; one per character model.
struct Avatar {
    std::string name; // empty: no avatar
    bool isHuman = true;
    bool operator==(const Avatar&) const = default;
};

class Animator : public Component {
public:
    enum class ParameterType { Float, Int, Bool };

    Avatar avatar;     // the skeleton the clips play on; replaced when the character changes
    float speed = 1.f; // playback speed of the clips

    // Sets a parameter, creating it on first use; a parameter keeps the type it was created with
    // (a set of another type is refused with a log line, so one misspelt call cannot retype it).
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    // The parameter's value; 0 / false when it does not exist or has another type.
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    // True when it has a humanoid avatar to play on.
    bool isHuman() const { return !avatar.name.empty() && avatar.isHuman; }

private:
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    const Parameter* Find(std::string_view name) const;
    // The parameter of that name and type, created when missing; nullptr on a type clash.
    Parameter* Slot(std::string_view name, ParameterType type);

    std::vector<Parameter> parameters_;
};

} // namespace engine
