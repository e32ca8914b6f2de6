#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Subsystem.h"
#include "engine/platform/Letterbox.h"
#include "engine/render/FrameStats.h"
#include "engine/render/PassTimes.h"
#include "engine/render/RendererSettings.h"

namespace engine {

class Camera;
class TextureGpu;
class Window;
class World;
struct RenderSettings;
struct SunShadowBox;

// The OpenGL forward renderer: draws the current world's main camera into the window once
// per frame (shadow map, sky, opaque meshes with outlines, see-through meshes, trails,
// particles, motion blur), at the render scale of the window's size (RenderScale), then the
// user interface's Dear ImGui draw lists at the window's own resolution, then saves a
// requested screenshot and presents. Headless runs add no Renderer at all.
//
// Dear ImGui: the UI subsystem owns the context and builds the frame in its Draw (it is
// added before the renderer); the renderer draws it with its own UI program (GlUiRenderer),
// attached the first frame a context exists, and renders the draw data after the scene.
class Renderer : public Subsystem {
public:
    explicit Renderer(Window& window, RendererSettings settings = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void FrameBegin() override;
    void Draw() override;
    void SceneUnloading() override;

    // Saves the next drawn frame (with its user interface) as a PNG.
    void RequestScreenshot(std::string path);
    // The result of the last screenshot: empty before any, else the error text ("" = saved).
    [[nodiscard]] const std::optional<std::string>& LastScreenshotError() const { return screenshotError_; }

    [[nodiscard]] const FrameStats& Stats() const { return stats_; }
    [[nodiscard]] RendererSettings& Settings() { return settings_; }
    // Average GPU time of each pass over the frames drawn with `timePasses` on.
    [[nodiscard]] const PassTimes& GpuPassTimes() const;
    // Where this renderer's textures go on the GPU; the UI asks it for the ids it draws.
    [[nodiscard]] TextureGpu& Textures();

private:
    struct Gl;
    struct DrawItem;
    struct SceneView;
    // The size the scene is drawn at this frame (the render scale of the window's size).
    glm::ivec2 ChooseSceneSize(glm::ivec2 windowSize, bool drawsScene);
    // One function a pass, in the order a frame draws them.
    void DrawScene(World& world, const Camera& camera, glm::ivec2 size);
    void GatherDrawItems(World& world, const SceneView& view);
    // Fits the sun's box and draws the map; false when the frame has no shadows.
    bool DrawShadowPass(const SceneView& view, SunShadowBox& box);
    void ClearScene(const SceneView& view);
    void DrawOpaquePass(const SceneView& view, const SunShadowBox& sunBox, bool shadowsOn);
    void DrawOutlinePass();
    void DrawSkyPass(const SceneView& view);
    void DrawTransparentPass(bool shadowsOn);
    // Shows the finished scene in the window, scaled up when it was drawn smaller.
    // Into the view of the window, `fullSize` framebuffer pixels in all; the bars are cleared black.
    void Present(unsigned finalTexture, const ViewRect& view, glm::ivec2 fullSize);
    [[nodiscard]] int ShadowTexels() const;
    void DrawShadowMap(const SunShadowBox& box);
    void DrawSurface(const DrawItem& item, bool shadowsOn);
    void DrawStream(World& world, const Camera& camera, const glm::mat4& viewProjection, const RenderSettings& rs);
    // Mixes the resolved frame with the previous output; returns the texture holding the result.
    unsigned BlendWithHistory(float keep);
    void SaveScreenshot(glm::ivec2 size);

    Window& window_;
    RendererSettings settings_;
    std::unique_ptr<Gl> gl_;
    FrameStats stats_;
    std::string screenshotPath_;
    std::optional<std::string> screenshotError_;
};

}  // namespace engine
