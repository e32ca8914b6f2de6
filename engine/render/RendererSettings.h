#pragma once

namespace engine {

// Read every frame, except `anisotropy`, which applies to textures uploaded after the
// renderer starts.
struct RendererSettings {
    // Multisampling of the scene; 0 turns it off. A software rasteriser shades every
    // sample, so the default smooths edges with the cheaper post-process below instead.
    int msaaSamples = 0;
    // Fast approximate antialiasing on the finished frame.
    bool fxaa = true;
    bool shadows = true;
    // Filtered once per pixel (hardware 2×2 comparison); at the shadow distance below a
    // texel is about 6 cm, finer than the cars' and the crowd's outlines need.
    int shadowMapSize = 1024;
    // Shadows are drawn this many metres ahead of the camera.
    float shadowDistance = 40.0f;
    // Anisotropic texture filtering keeps distant road marks sharp; 1 = off. It is cheap on
    // graphics hardware and very dear in a software rasteriser, hence off by default.
    float anisotropy = 1.0f;
    // The fraction of the window's width and height the scene is drawn at, in (0, 1];
    // 0 chooses it to hold 60 frames a second (see RenderScale).
    float renderScale = 0.0f;
    // Times each pass with GPU timer queries (see Renderer::PassTimes); off, it costs nothing.
    bool timePasses = false;
};

}  // namespace engine
