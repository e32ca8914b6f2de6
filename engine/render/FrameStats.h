#pragma once

namespace engine {

// What the renderer drew in its last frame.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshRenderers = 0;  // drawn after culling
    int culled = 0;
    int particles = 0;
    int trailSegments = 0;
    float renderScale = 1.0f;  // of the window's width and height the scene was drawn at
};

}  // namespace engine
