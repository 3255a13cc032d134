#pragma once
// Exact ray tests against boxes (with the edges their collision margin rounds, as contacts see
// them) and spheres, the shapes every car, road and prop is made of. They
// answer in a few dozen flops what the general convex cast finds by iteration.
#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine {

struct ShapeRayHit {
    btScalar fraction = 1;     // along from -> to, 0 … 1
    btVector3 normal{0, 0, 0}; // world space, unit length
};

// False when the shape is neither a box nor a sphere (the caller casts it the general way).
bool IsAnalyticRayShape(int shapeType);

// Whether the segment from -> to comes within `slack` of a box or sphere: it stays clear, it starts
// that close (or inside), or it first comes that close at `fraction` (0 … 1). A conservative
// answer: a box counts with its sharp corners. Lets a general cast skip shapes it cannot hit.
enum class RayNearness { clear, startsNear, entersNear };
RayNearness RayNearShape(const btCollisionShape& shape, const btTransform& world, const btVector3& from,
                         const btVector3& to, btScalar slack, btScalar& fraction);

// The entry point of the segment from -> to into the shape at `world`; false on a miss or when
// the segment starts inside the shape (there is no entry then).
bool RayShape(const btCollisionShape& shape, const btTransform& world, const btVector3& from, const btVector3& to,
              ShapeRayHit& hit);

} // namespace engine
