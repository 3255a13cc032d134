#pragma once
// The AI vehicle templates "AI_Moving_Vehicle1" … "AI_Moving_Vehicle8" of the city traffic: eight
// distinct cars (look, mass, drive strength, steering) from assets/traffic.json. Each template is
// an empty root whose first child is the car: body, liveries, four wheels, three ray origins,
// two brake lights, an engine sound and, on the police car, a siren.
namespace game::traffic {

// Registers the eight templates (again replaces them).
void RegisterTrafficVehicleTemplates();

} // namespace game::traffic
