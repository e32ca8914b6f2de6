#pragma once

namespace engine {

struct RendererSettings {
    // Multisampling of the scene; 0 turns it off.
    int msaaSamples = 4;
    bool shadows = true;
    int shadowMapSize = 2048;
    // Shadows are drawn this many metres ahead of the camera.
    float shadowDistance = 40.0f;
};

}  // namespace engine
