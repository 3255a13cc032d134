#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform while active and enabled.
#include "engine/core/component.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshPtr mesh; // shared, immutable; none draws nothing
    // A simpler stand-in drawn instead of `mesh` beyond `farDistance` from the camera (none: always
    // `mesh`). Far away the detail cannot be seen, and the software renderer pays for every vertex.
    MeshPtr farMesh;
    float farDistance = 40.f;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    // Joins the drawn set.
    void OnEnable() override;
    // Leaves the drawn set.
    void OnDisable() override;

private:
    friend class GraphicsScene;
    int sceneIndex_ = -1; // position in GraphicsScene's list while drawn
};

} // namespace engine
