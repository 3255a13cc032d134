#pragma once
// Light: a lamp on an object. A directional light is the scene's sun (the enabled one with the
// highest intensity lights the 3D pass, travelling along its object's forward axis); point and
// spot lights are the game's small lamps — brake lights, signal heads, street lamps. A lamp glows
// through the mesh renderers on its own object: on, their emission is colour × intensity; off, black.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <vector>

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Colors::white;
    float intensity = 1.f;
    float range = 10.f;           // point and spot lights, world units
    float spotAngle = 30.f;       // spot lights, degrees
    float shadowStrength = 0.65f; // directional lights: 0 none, 1 black

    // True while the light is enabled on an active object (what "on" means for a lamp).
    bool on() const { return isActiveAndEnabled(); }
    // Switches the lamp on or off (enables or disables the component).
    void SetOn(bool value) { SetEnabled(value); }
    // Changes the colour; a lamp that is on glows in it at once.
    void SetColor(const Color& value);

    // The enabled directional light with the highest intensity (the earliest enabled among
    // equals), or nullptr: the renderer then lights with the scene's render settings.
    static Light* Sun();
    // Every enabled light, in the order they were enabled.
    static const std::vector<Light*>& All();

    // Joins the scene's lights.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;

private:
    void Glow(bool on);
};

} // namespace engine
