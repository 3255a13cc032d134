#pragma once
// Vector, quaternion and colour types of the engine: thin aliases over glm.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
// Colour with r, g, b, a in 0 … 1.
using Color = glm::vec4;

namespace Vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
} // namespace Vec3

namespace Colors {
inline constexpr Color white{1.f, 1.f, 1.f, 1.f};
inline constexpr Color black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color blue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color yellow{1.f, 0.92f, 0.016f, 1.f};
} // namespace Colors

inline Quaternion IdentityRotation() { return Quaternion(1.f, 0.f, 0.f, 0.f); }

// Rotation from Euler angles in degrees, applied z, then x, then y (positive yaw turns +z towards +x).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of EulerToQuaternion.
Vector3 QuaternionToEuler(const Quaternion& q);
// Rotation whose forward (+z) looks along `forward` with `up` as near to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);

} // namespace engine
