#include "engine/math/math_types.h"

#include "engine/math/mathf.h"

#include <cmath>

namespace engine {

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vec3::right);
    const Quaternion qy = glm::angleAxis(r.y, Vec3::up);
    const Quaternion qz = glm::angleAxis(r.z, Vec3::forward);
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
    // Read the angles off the rotated axes: forward gives pitch and yaw, right and up give roll.
    const Vector3 f = q * Vec3::forward;
    const Vector3 r = q * Vec3::right;
    const Vector3 u = q * Vec3::up;
    const float pitch = std::asin(Mathf::Clamp(-f.y, -1.f, 1.f));
    float yaw, roll;
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: yaw and roll share one axis, put it all in yaw.
        roll = 0.f;
        yaw = std::atan2(-r.z, r.x);
    }
    Vector3 deg = glm::degrees(Vector3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        deg[i] = Mathf::Repeat(deg[i], 360.f);
        if (deg[i] >= 360.f) deg[i] = 0.f;
    }
    return deg;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return IdentityRotation();
    const Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3::forward, f);
    if (glm::length(r) < 1e-6f) r = Vec3::right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(m));
}

} // namespace engine
