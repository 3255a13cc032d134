#pragma once
// The shared unit primitives: one immutable mesh each for the whole process.
#include "engine/graphics/mesh.h"

namespace engine {

enum class PrimitiveType { Box, Cylinder, Sphere, Wedge, Plane };

namespace Meshes {
// Unit cube centred on the origin.
MeshPtr Box();
// Diameter 1, height 1, along y, centred on the origin.
MeshPtr Cylinder();
// Diameter 1, centred on the origin.
MeshPtr Sphere();
// A ramp in the unit cube rising towards +z (see MeshBuilder::Wedge).
MeshPtr Wedge();
// 1×1 in the xz plane, facing up.
MeshPtr Plane();
MeshPtr Get(PrimitiveType type);
// A coarser cylinder or sphere for drawing far away; nullptr for the others (already minimal)
// and for meshes that are not unit primitives.
const MeshPtr& Coarse(const Mesh& mesh);
} // namespace Meshes

} // namespace engine
