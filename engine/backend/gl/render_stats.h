#pragma once
// What the renderer drew in its last frame, for benchmarks and screen tests.
namespace engine {

struct ScenePassStats {
    int drawCalls = 0;       // the camera's picture: sky and batches
    int shadowDrawCalls = 0; // batches of the sun's shadow map
    int objectsDrawn = 0;
    int shadowCasters = 0;
    int triangles = 0;       // sent to the camera's picture, before culling
    int shadowTriangles = 0; // sent to the shadow map
};

struct UiPassStats {
    int drawCalls = 0;
    int quads = 0;
    int texts = 0;
};

} // namespace engine
