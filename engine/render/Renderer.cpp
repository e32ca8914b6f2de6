/*
 * Draws a frame with OpenGL: the world's meshes, shadows, sky, trails and particles go into an
 * off-screen target, which is then copied to the window with the user interface on top. Draw runs
 * the frame and DrawScene the passes inside it, from item lists that GatherDrawItems rebuilds for
 * each scene. Gl holds the GPU objects and what must last between frames: the blur history, the
 * render scale and the last loaded material. Passes lean on GL state left by the one before, so
 * their order matters. FrameBegin prepares the interface's frame, which Draw later renders if it
 * has draw data.
 */
#include "engine/render/Renderer.h"

#include "engine/platform/GlApi.h"
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlFrameTargets.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlPassTimer.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextures.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SunShadowBox.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Meshes no longer held by anything are freed this often (frames).
constexpr unsigned kPurgeEveryFrames = 300;

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Zero tells the shaders there is no fog, so the enum's values are moved up by one: a mode whose
// value is 0 is sent as 1 and cannot be mistaken for fog switched off.
int FogModeUniform(const RenderSettings& rs) { return rs.fog ? static_cast<int>(rs.fogMode) + 1 : 0; }

// Uniform locations of the surface program, looked up once and kept, so drawing a surface needs no
// lookups by name. The opaque, outline and transparent passes share them.
struct SurfaceUniforms {
    int model, normalMatrix, viewProjection, lightViewProjection, mainTexST, outline, shadowNormalOffset;
    int mode, color, mainTex, lightDirection, lightColor, ambient, cameraPosition, glossiness, emission;
    int fogMode, fogColor, fogParams, shadows, shadowStrength, shadowMap, shadowMapFraction;

    explicit SurfaceUniforms(GlProgram& p)
        : model(p.Uniform("uModel")),
          normalMatrix(p.Uniform("uNormalMatrix")),
          viewProjection(p.Uniform("uViewProjection")),
          lightViewProjection(p.Uniform("uLightViewProjection")),
          mainTexST(p.Uniform("uMainTexST")),
          outline(p.Uniform("uOutline")),
          shadowNormalOffset(p.Uniform("uShadowNormalOffset")),
          mode(p.Uniform("uMode")),
          color(p.Uniform("uColor")),
          mainTex(p.Uniform("uMainTex")),
          lightDirection(p.Uniform("uLightDirection")),
          lightColor(p.Uniform("uLightColor")),
          ambient(p.Uniform("uAmbient")),
          cameraPosition(p.Uniform("uCameraPosition")),
          glossiness(p.Uniform("uGlossiness")),
          emission(p.Uniform("uEmission")),
          fogMode(p.Uniform("uFogMode")),
          fogColor(p.Uniform("uFogColor")),
          fogParams(p.Uniform("uFogParams")),
          shadows(p.Uniform("uShadows")),
          shadowStrength(p.Uniform("uShadowStrength")),
          shadowMap(p.Uniform("uShadowMap")),
          shadowMapFraction(p.Uniform("uShadowMapFraction")) {}
};

// A run of the frame's particle and trail vertices drawn with one texture and blend.
struct StreamBatch {
    // Counted in vertices, not bytes: an index into Gl::stream that also serves as the start
    // vertex of the batch's glDrawArrays call.
    size_t first;
    size_t count;
    // A GL texture name, already replaced by a fallback where the trail or particle system has no
    // texture of its own.
    unsigned texture;
    BlendMode blend;
    glm::vec4 tint;
    bool fogged;
    // Above zero the batch fades against the scene's depth, so DrawStream must copy the depth
    // behind it before drawing. Zero spares that copy.
    float softness;
    // Marks lying on the road are pulled towards the camera in depth so they do not flicker.
    bool decal;
};

// Colour and alpha blend by separate factors to keep the target's alpha sound. In Alpha mode a
// source alpha of 0.5 over a target alpha of 1 gives 0.5 * 1 + 1 * 0.5 = 1; with the colour
// factors it would fall to 0.75. Additive leaves the target's alpha as it was.
void SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

}  // namespace

// One submesh to draw.
struct Renderer::DrawItem {
    // The pointers are borrowed and hold for the frame that gathered them: GatherDrawItems clears
    // the lists before refilling them, and Draw purges the mesh cache after the passes have run.
    const MeshRenderer* renderer;
    const GlMeshCache::Entry* gpu;
    glm::mat4 model;
    const Material* material;
    SubMesh range;
    // From the camera to the centre of the whole mesh's world bounds, so the submeshes of one
    // renderer share a value and the stable sorts keep them in submesh order.
    float distance;
};

// Everything here belongs to the window's GL context, which has to be current both when this is
// built and when it is destroyed.
struct Renderer::Gl {
    GlTextures textures;
    GlMeshCache meshes;
    GlFrameTargets targets;
    GlPassTimer timer;
    GlProgram surface{"surface", shader_sources::kSurfaceVertex, shader_sources::kSurfaceFragment};
    GlProgram depth{"shadow depth", shader_sources::kDepthVertex, shader_sources::kDepthFragment};
    GlProgram sky{"sky", shader_sources::kSkyVertex, shader_sources::kSkyFragment};
    GlProgram composite{"motion blur", shader_sources::kFullscreenVertex, shader_sources::kCompositeFragment};
    GlProgram colored{"particles", shader_sources::kColoredVertex, shader_sources::kColoredFragment};
    GlProgram present{"present", shader_sources::kFullscreenVertex, shader_sources::kPresentFragment};
    // Looked up when the scene is first drawn, which compiles the surface program then.
    std::optional<SurfaceUniforms> su;
    // Hands out the surface uniform locations, filling them on the first call. A frame without a
    // camera does not get here, so it does not pay for compiling the surface program.
    const SurfaceUniforms& Surface() {
        if (!su) su.emplace(surface);
        return *su;
    }
    // Has no vertex attributes. A core profile context refuses to draw without a vertex array
    // bound, even when, as in the full-screen passes, no vertex data is read.
    unsigned emptyVao = 0;
    unsigned streamVao = 0;
    unsigned streamVbo = 0;
    // Size in bytes of the storage behind streamVbo. It starts at zero, so the first upload takes
    // the growing branch in DrawStream.
    size_t streamCapacity = 0;
    std::shared_ptr<Texture> softDot = TextureFactory::SoftDot(64);

    GlUiRenderer imgui;
    RenderScale scale;
    // When the last frame that drew the scene began drawing; empty after a frame without it.
    std::optional<std::chrono::steady_clock::time_point> lastSceneFrame;

    // The material whose uniforms are loaded, so runs of one material skip reloading them.
    const Material* boundMaterial = nullptr;
    // The material's Version() when its uniforms were loaded. A material whose version has moved
    // on since then is loaded again, though the pointer is the same.
    unsigned boundVersion = 0;
    // The receive-shadows flag last loaded, 0 or 1; -1 matches neither.
    int boundShadows = -1;

    // Which of the two history textures holds the latest blended frame. BlendWithHistory reads
    // that one, writes the other, then moves the index over.
    int historyIndex = 0;
    // False whenever the stored picture does not directly precede the coming frame: after a scene
    // unload, a frame without a camera or a frame without blur. The next blend then ignores it.
    bool historyValid = false;
    // Set when the shadow map cannot be made and not cleared again here, so a failed allocation is
    // not tried anew every frame.
    bool shadowsBroken = false;
    unsigned frame = 0;

    // These lists are cleared rather than rebuilt from nothing, which keeps their memory from one
    // frame to the next.
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> casters;
    std::vector<ColoredVertex> stream;
    std::vector<StreamBatch> batches;

    // Records the layout of ColoredVertex in streamVao once, so DrawStream has only to bind it.
    // Locations 0, 1 and 2 carry position, uv and colour, and must agree with the inputs of the
    // coloured vertex shader.
    explicit Gl(const RendererSettings& settings) : textures(settings.anisotropy), scale(settings.renderScale) {
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &streamVao);
        glGenBuffers(1, &streamVbo);
        glBindVertexArray(streamVao);
        // Must come before the attribute pointers: glVertexAttribPointer remembers the buffer
        // bound at the moment of the call. DrawStream later replaces the storage but keeps the
        // buffer's name, so the recorded layout stays good.
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        const auto stride = static_cast<GLsizei>(sizeof(ColoredVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ColoredVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColoredVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(ColoredVertex, color)));
        glBindVertexArray(0);
    }

    // Runs before the members are destroyed, so the interface renderer lets go of its ImGui
    // context while the rest of the GPU objects still exist.
    ~Gl() {
        imgui.Detach();
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &streamVao);
        glDeleteBuffers(1, &streamVbo);
    }
};

// The context is made current first, because building Gl already creates GL objects. glGetString
// may return null, which is logged as a question mark.
Renderer::Renderer(Window& window, RendererSettings settings) : window_(window), settings_(settings) {
    window_.MakeCurrent();
    gl_ = std::make_unique<Gl>(settings_);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info(std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
}

// GL deletes objects in whichever context is current, so this window's context is made current
// before the GPU objects are released.
Renderer::~Renderer() {
    window_.MakeCurrent();
    gl_.reset();
}

TextureGpu& Renderer::Textures() { return gl_->textures; }

const PassTimes& Renderer::GpuPassTimes() const { return gl_->timer.Times(); }

// Only stores the path; the next frame that gets as far as drawing takes the picture. A second
// request before then replaces the first, and an empty path means no request.
void Renderer::RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

// Without this the last picture of the old scene would be blended into the first blurred frame of
// the new one, and the render scale would go on from timings of a scene that is gone.
void Renderer::SceneUnloading() {
    gl_->historyValid = false;
    gl_->scale.Restart();
}

// Does nothing when the program has no ImGui context. Otherwise the renderer is attached to the
// current context on each call, and Draw later renders the interface only if that same context is
// still current.
void Renderer::FrameBegin() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) return;
    gl_->imgui.Attach(context);
    gl_->imgui.NewFrame();
    // The UI measures in window pixels; the framebuffer can be denser.
    const glm::ivec2 logical = window_.Size();
    const glm::ivec2 pixels = window_.DrawableSize();
    // A window without an area would divide by zero, so the scale is then left alone. A window
    // 1280 wide with a framebuffer 2560 wide gets a scale of 2.
    if (logical.x > 0 && logical.y > 0) {
        ImGui::GetIO().DisplayFramebufferScale = ImVec2(static_cast<float>(pixels.x) / static_cast<float>(logical.x),
                                                        static_cast<float>(pixels.y) / static_cast<float>(logical.y));
    }
}

namespace {

// The main camera wins; failing that, the first active one in registry order. Null makes Draw
// treat the frame as interface only.
Camera* FindCamera(const World& world) {
    if (Camera* main = Camera::Main(world)) return main;
    for (Camera* c : ComponentRegistry<Camera>::AllIn(world)) {
        if (c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

// Places a surface (its model and normal matrices) and draws its range; returns its triangles.
int DrawPlaced(const SurfaceUniforms& u, const glm::mat4& model, const GlMeshCache::Entry& gpu, const SubMesh& range) {
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling. A
    // model stretched by (2, 1, 1) gets (0.5, 1, 1) for its normals, where the model matrix itself
    // would tilt them. Translation is dropped by taking the 3x3 part.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    GlMeshCache::Draw(gpu, range);
    return static_cast<int>(range.indexCount / 3);
}

// One material with an outline width above zero is enough for the whole renderer, since the mesh
// cache is asked once per mesh and not per submesh. Empty material slots are passed over.
bool AnyOutlined(const MeshRenderer& r) {
    for (const auto& m : r.Materials()) {
        if (m && m->GetFloat(Material::kOutline, 0.0f) > 0.0f) return true;
    }
    return false;
}

}  // namespace

void Renderer::Draw() {
    Gl& g = *gl_;
    // Cleared before the early return below, so a frame that draws nothing reports zeros and not
    // the counts of the frame before.
    stats_ = {};
    World* world = World::CurrentOrNull();
    // The game sees only its letterboxed view; the bars around it stay black.
    const glm::ivec2 windowSize = window_.DrawableSize();
    const ViewRect view = window_.DrawableView();
    const glm::ivec2 size = view.size;
    // Without an area there is no aspect ratio to compute and no target to make. The buffers are
    // still swapped; a waiting screenshot stays waiting and the frame counter stands still.
    if (size.x <= 0 || size.y <= 0) {
        window_.SwapBuffers();
        return;
    }
    Camera* camera = world ? FindCamera(*world) : nullptr;
    g.timer.FrameBegin(settings_.timePasses);
    const glm::ivec2 sceneSize = ChooseSceneSize(size, camera != nullptr);
    // A frame of nothing but the user interface (the launch screen, the first frame a player
    // sees) is drawn straight into the window: the scene's targets and programs wait for a
    // camera.
    const bool targetsOk = camera && g.targets.EnsureScene(sceneSize, settings_.msaaSamples);
    if (!camera) g.historyValid = false;
    // Zero stands for no scene picture. It stays so without a camera or when the targets cannot be
    // made, and Present then clears the view to black.
    unsigned finalTexture = 0;
    if (targetsOk) {
        glBindFramebuffer(GL_FRAMEBUFFER, g.targets.SceneFbo());
        glViewport(0, 0, sceneSize.x, sceneSize.y);
        DrawScene(*world, *camera, sceneSize);
        // The two framebuffers differ when the scene target is multisampled. Its samples must be
        // resolved into a plain texture before later passes can read it, and GL demands equal
        // source and destination sizes for that, so any scaling has to wait until Present.
        if (g.targets.SceneFbo() != g.targets.ResolveFbo()) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, g.targets.SceneFbo());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.targets.ResolveFbo());
            glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        finalTexture = g.targets.ResolveTexture();
        // The history targets are asked for only when the camera wants blur. A frame without blur
        // drops the history, so switching blur back on does not bring up an old picture.
        if (camera->motionBlur && g.targets.EnsureHistory()) {
            g.timer.Begin(RenderPass::MotionBlur);
            finalTexture = BlendWithHistory(camera->motionBlurAmount);
        } else {
            g.historyValid = false;
        }
    }
    g.timer.Begin(RenderPass::Present);
    Present(finalTexture, view, windowSize);

    g.timer.Begin(RenderPass::Ui);
    // Comes after Present, which leaves the window's framebuffer bound with the viewport on the
    // game's view. The interface is therefore drawn in window pixels, whatever the render scale.
    if (g.imgui.Context() && ImGui::GetCurrentContext() == g.imgui.Context()) {
        ImDrawData* data = ImGui::GetDrawData();
        if (data && data->Valid && data->CmdListsCount > 0) g.imgui.Render(*data, view.offset);
    }

    g.timer.End();
    // Has to happen before the swap, after which the back buffer's contents are undefined, and
    // after the interface so that it is in the picture.
    if (!screenshotPath_.empty()) SaveScreenshot(windowSize);
    window_.SwapBuffers();
    // Purging waits until the frame is drawn, because the draw items point at cache entries. The
    // counter is raised first, so the first purge comes with the 300th drawn frame.
    if (++g.frame % kPurgeEveryFrames == 0) g.meshes.Purge();
}

// Also sets stats_.renderScale, which ShadowTexels reads later in the frame, so this must run
// before the scene is drawn.
glm::ivec2 Renderer::ChooseSceneSize(glm::ivec2 windowSize, bool drawsScene) {
    Gl& g = *gl_;
    g.scale.Fix(settings_.renderScale);
    // The shorter side stands for the window's width, so 1920x1080 and 1080x1920 both count as
    // 1080 and turning the screen does not change the scale.
    g.scale.SetWindowWidth(std::min(windowSize.x, windowSize.y));
    // Only frames that draw the scene say what the scene costs; the time since the last one
    // spans everything a frame does, the user interface and the game's logic too.
    const auto now = std::chrono::steady_clock::now();
    if (drawsScene && g.lastSceneFrame)
        g.scale.SceneFrameTook(std::chrono::duration<double>(now - *g.lastSceneFrame).count());
    // Emptied by a frame without a scene, so the next scene frame gives no timing; it would
    // otherwise measure the whole gap since the last scene.
    g.lastSceneFrame = drawsScene ? std::optional(now) : std::nullopt;
    stats_.renderScale = g.scale.Current();
    // A 1920x1080 view at scale 0.75 gives 1440x810. The lower bound of one pixel keeps a tiny
    // view from rounding to an empty target.
    return glm::max(glm::ivec2(glm::round(glm::vec2(windowSize) * stats_.renderScale)), glm::ivec2(1));
}

// Brings the finished picture, or black when finalTexture is 0, to the view's place in the window.
// It leaves the window's framebuffer bound and the viewport on the view, which the interface pass
// relies on.
void Renderer::Present(unsigned finalTexture, const ViewRect& view, glm::ivec2 fullSize) {
    Gl& g = *gl_;
    // A view smaller than the window leaves bars that nothing else paints, and a swapped back
    // buffer may still hold old pixels there.
    if (view.size != fullSize) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, fullSize.x, fullSize.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const glm::ivec2 windowSize = view.size;
    const glm::ivec2 sceneSize = g.targets.Size();
    // A scene drawn smaller is smoothed at its own size, then stretched over the window by
    // a filtered copy: the smoothing reads a few texels a pixel, the copy one.
    const bool scaled = finalTexture != 0 && sceneSize != windowSize && g.targets.EnsureFinished();
    // If the intermediate target cannot be made, scaled is false and the pass draws straight over
    // the view at window size, so the picture still appears.
    const glm::ivec2 presentSize = scaled ? sceneSize : windowSize;
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? g.targets.FinishedFbo() : 0);
    const glm::ivec2 presentAt = scaled ? glm::ivec2(0) : view.offset;
    glViewport(presentAt.x, presentAt.y, presentSize.x, presentSize.y);
    if (finalTexture != 0) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        g.present.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, finalTexture);
        glUniform1i(g.present.Uniform("uFrame"), 0);
        // One pixel of the output as a fraction of its size. A 1440x810 intermediate gives 1/1440
        // and 1/810, which then matches the texels of the scene being read.
        glUniform2f(g.present.Uniform("uTexel"), 1.0f / static_cast<float>(presentSize.x),
                    1.0f / static_cast<float>(presentSize.y));
        glUniform1i(g.present.Uniform("uFxaa"), settings_.fxaa ? 1 : 0);
        // Fragment coordinates count from the framebuffer's corner, not the viewport's, so the
        // shader is told where the view begins: zero in the intermediate target, the letterbox
        // offset in the window.
        glUniform2i(g.present.Uniform("uOrigin"), presentAt.x, presentAt.y);
        glBindVertexArray(g.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    } else {
        // glClear ignores the viewport but obeys the scissor, which therefore confines it to the
        // view. It is switched off again because a scissor left on would also cut later clears,
        // draws and blits.
        glEnable(GL_SCISSOR_TEST);
        glScissor(presentAt.x, presentAt.y, presentSize.x, presentSize.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.targets.FinishedFbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, view.offset.x, view.offset.y, view.offset.x + windowSize.x,
                          view.offset.y + windowSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(view.offset.x, view.offset.y, windowSize.x, windowSize.y);
}

// Blends the resolved frame with the last result into the other history texture and returns that
// texture. Two are needed because GL leaves reading a texture while drawing into it undefined.
// keep is held to 0..0.95, so the new frame always counts: a request of 1 becomes 0.95 and cannot
// freeze the picture.
unsigned Renderer::BlendWithHistory(float keep) {
    Gl& g = *gl_;
    const glm::ivec2 size = g.targets.Size();
    const int previous = g.historyIndex;
    const int next = 1 - previous;
    glBindFramebuffer(GL_FRAMEBUFFER, g.targets.HistoryFbo(next));
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    g.composite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.targets.ResolveTexture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.targets.HistoryTexture(previous));
    glUniform1i(g.composite.Uniform("uCurrent"), 0);
    glUniform1i(g.composite.Uniform("uHistory"), 1);
    // The first blurred frame has no history yet: it starts from itself.
    glUniform1f(g.composite.Uniform("uKeep"), g.historyValid ? std::clamp(keep, 0.0f, 0.95f) : 0.0f);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    ++stats_.drawCalls;
    g.historyIndex = next;
    g.historyValid = true;
    return g.targets.HistoryTexture(next);
}

// What every pass of a frame's scene needs to know of the camera and the world.
struct Renderer::SceneView {
    // The references and raw pointers are borrowed from the world, so a view must not outlive the
    // DrawScene call that makes it.
    const Camera& camera;
    glm::ivec2 size;
    float aspect;
    glm::mat4 viewProjection;
    glm::vec3 cameraPosition;
    const RenderSettings& rs;
    const Light* sun;
    // The sky material, when the world has one to draw.
    const Material* sky;
};

// Expects the scene's framebuffer to be bound and size to have an area. Gathering comes first
// because the shadow pass needs the casters. The sky follows the opaque surfaces, whose depth
// hides it, and precedes the see-through ones, which blend over it. The stream comes last, as soft
// particles need the finished depth.
void Renderer::DrawScene(World& world, const Camera& camera, glm::ivec2 size) {
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const RenderSettings& rs = RenderSettings::Of(world);
    // The values follow SceneView's declaration order. A skybox material of another kind than Sky
    // counts as none, so the later passes need to test only for null.
    const SceneView view{camera,
                         size,
                         aspect,
                         camera.ProjectionMatrix(aspect) * camera.ViewMatrix(),
                         camera.transform().Position(),
                         rs,
                         Light::Sun(world),
                         rs.skybox && rs.skybox->Kind() == ShaderKind::Sky ? rs.skybox.get() : nullptr};
    GatherDrawItems(world, view);
    SunShadowBox sunBox;
    const bool shadowsOn = DrawShadowPass(view, sunBox);
    ClearScene(view);
    DrawOpaquePass(view, sunBox, shadowsOn);
    DrawOutlinePass();
    DrawSkyPass(view);
    DrawTransparentPass(shadowsOn);
    gl_->timer.Begin(RenderPass::Stream);
    DrawStream(world, camera, view.viewProjection, rs);
    gl_->timer.End();
    // The transparent and stream passes leave depth writes off. They are turned back on here
    // because even glClear leaves the depth buffer untouched while the mask is off.
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Fills the opaque, transparent and caster lists. A single mesh can land in several of them, as
// each submesh is sorted by its own material.
void Renderer::GatherDrawItems(World& world, const SceneView& view) {
    Gl& g = *gl_;
    const Frustum frustum(view.viewProjection);
    // Visible submeshes split by blending; shadow casters whether visible or not.
    g.opaque.clear();
    g.transparent.clear();
    g.casters.clear();
    ComponentRegistry<MeshRenderer>::ForEachIn(world, [&](const MeshRenderer& r) {
        const std::shared_ptr<Mesh>& mesh = r.GetMesh();
        if (!r.IsActiveAndEnabled() || !mesh || r.Materials().empty() || mesh->IndexCount() == 0) return;
        const glm::mat4 model = r.transform().LocalToWorldMatrix();
        const BoundingBox bounds = mesh->Bounds().Transformed(model);
        const bool visible = frustum.Intersects(bounds);
        // A mesh outside the view is dropped only if it casts no shadow, because the shadow of
        // something off screen can still fall into the picture.
        if (!visible && !r.castShadows) {
            ++stats_.culled;
            return;
        }
        const GlMeshCache::Entry* gpu = g.meshes.Get(mesh, AnyOutlined(r));
        if (!gpu) return;
        const float distance = glm::length(bounds.Center() - view.cameraPosition);
        bool castsAny = false;
        for (int i = 0; i < mesh->SubMeshCount(); ++i) {
            const Material* m = r.MaterialFor(i);
            const DrawItem item{&r, gpu, model, m, mesh->SubMeshes()[static_cast<size_t>(i)], distance};
            // Sky materials are kept out of the opaque and caster lists even though they may not
            // blend; one used on a visible mesh goes with the transparent items instead.
            if (m->Blend() == BlendMode::Opaque && m->Kind() != ShaderKind::Sky) {
                if (r.castShadows) {
                    g.casters.push_back(item);
                    castsAny = true;
                }
                if (visible) g.opaque.push_back(item);
            } else if (visible) {
                g.transparent.push_back(item);
            }
        }
        // Counts renderers, not submeshes. One that is off screen but has a submesh in the caster
        // list is counted neither as drawn nor as culled, while one whose materials are all
        // see-through is culled after all.
        if (visible) {
            ++stats_.meshRenderers;
        } else if (!castsAny) {
            ++stats_.culled;
        }
    });
}

// Returns true only when the map has been drawn, and box is filled in only then; otherwise the
// caller's default box goes on to the surface uniforms with shadows off.
bool Renderer::DrawShadowPass(const SceneView& view, SunShadowBox& box) {
    Gl& g = *gl_;
    const Light* sun = view.sun;
    if (!sun || !sun->shadows || !settings_.shadows || g.shadowsBroken || g.casters.empty()) return false;
    if (!g.targets.EnsureShadowMap(ShadowTexels())) {
        g.shadowsBroken = true;
        return false;
    }
    const Transform& ct = view.camera.transform();
    const ShadowViewer viewer{ct.Position(),
                              ct.Forward(),
                              ct.Right(),
                              ct.Up(),
                              view.camera.fieldOfView,
                              view.aspect,
                              view.camera.nearClipPlane};
    // Fitted to the size the map really has, so the box's texel counts match the target that
    // DrawShadowMap draws into.
    box = SunShadowBox::Fit(sun->Direction(), viewer, settings_.shadowDistance, g.targets.ShadowSize());
    g.timer.Begin(RenderPass::Shadow);
    DrawShadowMap(box);
    g.timer.End();
    // DrawShadowMap has bound the shadow framebuffer with a viewport of its own, so the scene's
    // are put back for ClearScene and the passes after it.
    glBindFramebuffer(GL_FRAMEBUFFER, g.targets.SceneFbo());
    glViewport(0, 0, view.size.x, view.size.y);
    return true;
}

int Renderer::ShadowTexels() const {
    // The map's texels follow the scene's pixels: a scene drawn at half size needs no finer
    // shadows than its pixels show. Never under 512: coarser, the cars' shadows lose their wheels.
    const int full = settings_.shadowMapSize;
    // A 2048 map at scale 0.5 becomes 1024; at 0.2 it would be 410 and is raised to 512. The outer
    // minimum comes last, so a setting of 256 stays 256 and the floor never exceeds what was asked
    // for.
    return std::min(full, std::max(512, static_cast<int>(std::lround(static_cast<float>(full) * stats_.renderScale))));
}

void Renderer::ClearScene(const SceneView& view) {
    // Black is used when a sky material exists and the camera does not ask for a solid colour; the
    // background colour serves in the other cases, including a missing sky.
    const Color clear =
        view.camera.clearFlags == CameraClear::SolidColor || !view.sky ? view.camera.backgroundColor : Color::black;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // The depth clear on the next line has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Clockwise triangles are the front faces. The culling in the surface and outline passes
    // depends on this.
    glFrontFace(GL_CW);
}

// Loads the uniforms that hold for the whole frame. The outline and transparent passes use the
// same program and do not load them again, so this pass must run first, even with no opaque items.
void Renderer::DrawOpaquePass(const SceneView& view, const SunShadowBox& sunBox, bool shadowsOn) {
    Gl& g = *gl_;
    const RenderSettings& rs = view.rs;
    const Light* sun = view.sun;
    g.timer.Begin(RenderPass::Opaque);
    // Per-frame surface uniforms.
    const SurfaceUniforms& u = g.Surface();
    g.surface.Use();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(sunBox.viewProjection));
    glUniform2fv(u.shadowMapFraction, 1, glm::value_ptr(sunBox.mapFraction));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    // A world without a sun gets black light from straight above, so surfaces show ambient light
    // alone while the direction stays a valid unit vector.
    const glm::vec3 lightDirection = sun ? glm::normalize(sun->Direction()) : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor = sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(Rgb(rs.ambientLight)));
    glUniform1i(u.fogMode, FogModeUniform(rs));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(Rgb(rs.fogColor)));
    glUniform3f(u.fogParams, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
    glUniform1i(u.mainTex, 0);
    glUniform1i(u.shadowMap, 1);
    glUniform1f(u.shadowStrength, sun ? sun->shadowStrength : 0.0f);
    // Zero without shadows, which also avoids dividing by the size of a map that may not exist.
    // With a shadow distance of 100 and a 1024 map, the offset below is 100 * 1.6 / 1024, about
    // 0.16 world units.
    const float shadowTexel = shadowsOn ? 1.0f / static_cast<float>(g.targets.ShadowSize()) : 0.0f;
    // Lift the lookup off the surface by about a texel of the map: no shadow acne.
    glUniform1f(u.shadowNormalOffset, shadowsOn ? settings_.shadowDistance * 1.6f * shadowTexel : 0.0f);
    // The shadow map stays on unit 1 for the surface passes. Unit 0 is made active again
    // afterwards because DrawSurface binds its texture to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsOn ? g.targets.ShadowTexture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform1f(u.outline, 0.0f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
    // Forgets the last loaded material, so the first surface loads its uniforms, texture and
    // culling in full. What was loaded last frame has since been overwritten by other passes.
    g.boundMaterial = nullptr;
    // Near to far, so the depth test spares the shading of what ends up hidden.
    std::stable_sort(g.opaque.begin(), g.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    for (const DrawItem& item : g.opaque) DrawSurface(item, shadowsOn);
}

// Reuses the opaque list, the surface program and the depth state of the opaque pass. See-through
// surfaces get no outline, as they are not in that list.
void Renderer::DrawOutlinePass() {
    Gl& g = *gl_;
    const SurfaceUniforms& u = g.Surface();
    // Inverted hulls: back faces pushed out along the normals, in the outline colour.
    g.timer.Begin(RenderPass::Outline);
    glEnable(GL_CULL_FACE);
    // With the front faces gone, the swollen hull shows its far side. The object drawn earlier
    // hides most of that by depth, leaving a rim around its silhouette.
    glCullFace(GL_FRONT);
    // DrawSurface uses modes 0 and 1, so 2 picks the outline. It overwrites uMode and uColor
    // without telling the material cache, which is why the transparent pass resets that cache.
    glUniform1i(u.mode, 2);
    for (const DrawItem& item : g.opaque) {
        const float width = item.material->GetFloat(Material::kOutline, 0.0f);
        if (width <= 0.0f) continue;
        const Color c = item.material->HasProperty(Material::kOutlineColor)
                            ? item.material->GetColor(Material::kOutlineColor)
                            : Color{0.05f, 0.05f, 0.06f, 1.0f};
        glUniform1f(u.outline, width);
        glUniform4f(u.color, c.r, c.g, c.b, 1.0f);
        stats_.triangles += DrawPlaced(u, item.model, *item.gpu, item.range);
        ++stats_.drawCalls;
    }
    // The transparent pass draws with the same program and does not set this itself; a width left
    // over would push its surfaces outwards.
    glUniform1f(u.outline, 0.0f);
    glCullFace(GL_BACK);
}

void Renderer::DrawSkyPass(const SceneView& view) {
    if (!view.sky || view.camera.clearFlags != CameraClear::Sky) return;
    Gl& g = *gl_;
    const Material& sky = *view.sky;
    // Drawn after the opaque surfaces at the far plane, so only pixels that show the sky
    // pay for it.
    g.timer.Begin(RenderPass::Sky);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, where its depth equals the cleared value. A strict less-than
    // test would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    g.sky.Use();
    // The inverse leads from screen positions back to world space, which gives the shader a view
    // direction for each pixel without any sky geometry.
    glUniformMatrix4fv(g.sky.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(view.viewProjection)));
    glUniform3fv(g.sky.Uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(g.sky.Uniform("uTop"), 1, glm::value_ptr(Rgb(sky.GetColor(Material::kTopColor))));
    glUniform3fv(g.sky.Uniform("uHorizon"), 1, glm::value_ptr(Rgb(sky.GetColor(Material::kHorizonColor))));
    glUniform3fv(g.sky.Uniform("uBottom"), 1, glm::value_ptr(Rgb(sky.GetColor(Material::kBottomColor))));
    glUniform1f(g.sky.Uniform("uExponent"), sky.GetFloat(Material::kExponent, 1.5f));
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    // glUniform calls act on the program in use, and the transparent pass sets surface uniforms
    // without selecting the program itself.
    g.surface.Use();
}

void Renderer::DrawTransparentPass(bool shadowsOn) {
    Gl& g = *gl_;
    // See-through surfaces, far to near, without writing depth.
    g.timer.Begin(RenderPass::Transparent);
    // Blending depends on order, so the farthest surface goes first. The order is by the centre of
    // each mesh's bounds, not per triangle.
    std::stable_sort(g.transparent.begin(), g.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Stays off through DrawStream as well; DrawScene turns it back on at the end.
    glDepthMask(GL_FALSE);
    // The outline and sky passes have changed the mode, the colour and the culling since the last
    // surface was loaded, so the cached material no longer describes the GL state.
    g.boundMaterial = nullptr;
    for (const DrawItem& item : g.transparent) {
        // An item can be here with an Opaque blend because its material is of the Sky kind. It is
        // drawn with alpha blending instead.
        SetBlend(item.material->Blend() == BlendMode::Opaque ? BlendMode::Alpha : item.material->Blend());
        DrawSurface(item, shadowsOn);
    }
}

// Draws one submesh, loading its material only when something differs from the last call. Callers
// must have the surface program in use and texture unit 0 active.
void Renderer::DrawSurface(const DrawItem& item, bool shadowsOn) {
    Gl& g = *gl_;
    const SurfaceUniforms& u = g.Surface();
    const Material& m = *item.material;
    const int mode = m.Kind() == ShaderKind::Lit ? 0 : 1;
    // Only lit materials take shadows, and only if the map was drawn this frame and the renderer
    // wants them.
    const int shadows = shadowsOn && item.renderer->receiveShadows && mode == 0 ? 1 : 0;
    // The shadow flag is part of the test because it comes from the renderer: two renderers can
    // share a material while only one receives shadows. Model matrices are outside the test, as
    // DrawPlaced sends them for every item.
    if (&m != g.boundMaterial || m.Version() != g.boundVersion || shadows != g.boundShadows) {
        g.boundMaterial = &m;
        g.boundVersion = m.Version();
        g.boundShadows = shadows;
        glUniform1i(u.mode, mode);
        const Color c = m.color();
        glUniform4f(u.color, c.r, c.g, c.b, c.a);
        const glm::vec2 scale = m.GetTextureScale(Material::kMainTex);
        const glm::vec2 offset = m.GetTextureOffset(Material::kMainTex);
        glUniform4f(u.mainTexST, scale.x, scale.y, offset.x, offset.y);
        glUniform1f(u.glossiness, mode == 0 ? m.GetFloat(Material::kGlossiness, 0.0f) : 0.0f);
        const Color emission =
            m.HasProperty(Material::kEmissionColor) ? m.GetColor(Material::kEmissionColor) : Color::black;
        glUniform3f(u.emission, emission.r, emission.g, emission.b);
        glUniform1i(u.shadows, shadows);
        const std::shared_ptr<Texture> texture = m.mainTexture();
        const unsigned id = texture ? texture->GlId(&g.textures) : 0;
        // A material without a usable texture samples plain white, so the shader needs no separate
        // path for it.
        glBindTexture(GL_TEXTURE_2D, id ? id : g.textures.White());
        if (m.Culling()) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    stats_.triangles += DrawPlaced(u, item.model, *item.gpu, item.range);
    ++stats_.drawCalls;
}

void Renderer::DrawShadowMap(const SunShadowBox& box) {
    Gl& g = *gl_;
    glBindFramebuffer(GL_FRAMEBUFFER, g.targets.ShadowFbo());
    // Only the fitted corner of the map is cleared and drawn; the lit pass reads no further.
    glViewport(0, 0, box.texels.x, box.texels.y);
    // The viewport limits drawing but not glClear, so the scissor is what keeps the clear to the
    // fitted corner.
    glScissor(0, 0, box.texels.x, box.texels.y);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces: single-sided planes cast too, and the slope bias keeps faces off themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Positive values push the stored depth away from the sun, more so on steep faces, so a
    // surface does not shade itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    g.depth.Use();
    glUniformMatrix4fv(g.depth.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(box.viewProjection));
    const int modelLocation = g.depth.Uniform("uModel");
    const Frustum sunFrustum(box.viewProjection);
    const MeshRenderer* last = nullptr;
    for (const DrawItem& item : g.casters) {
        // The caster list covers the whole world, so casters outside the sun's box are left out
        // here. The bounds are the whole mesh's, so the submeshes of one renderer are kept or
        // skipped together.
        if (!sunFrustum.Intersects(item.renderer->GetMesh()->Bounds().Transformed(item.model))) continue;
        // The submeshes of one renderer stand next to each other in this list and share a matrix,
        // so it is sent once per run. Sorting the casters by anything else would lose that saving
        // but not break the drawing.
        if (item.renderer != last) glUniformMatrix4fv(modelLocation, 1, GL_FALSE, glm::value_ptr(item.model));
        last = item.renderer;
        GlMeshCache::Draw(*item.gpu, item.range);
        ++stats_.drawCalls;
    }
    // The offset is global state and would otherwise shift the depth of the scene's own surfaces.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Gathers trails and particles into one vertex array, uploads it once and draws it in batches.
// Their order is the drawing order: trails first, then emitters from far to near. Depth writes are
// left off for the caller to restore.
void Renderer::DrawStream(World& world, const Camera& camera, const glm::mat4& viewProjection,
                          const RenderSettings& rs) {
    Gl& g = *gl_;
    g.stream.clear();
    g.batches.clear();
    const glm::vec3 cameraPosition = camera.transform().Position();
    const glm::vec3 right = camera.transform().Right();
    const glm::vec3 up = camera.transform().Up();
    const float now = Time::time();
    const unsigned dot = g.softDot->GlId(&g.textures);

    // Trails lie on the ground under the smoke, so they go first.
    ComponentRegistry<TrailRenderer>::ForEachIn(world, [&](const TrailRenderer& t) {
        if (!t.IsActiveAndEnabled()) return;
        const size_t first = g.stream.size();
        t.AppendRibbon(cameraPosition, now, g.stream);
        // A trail with nothing to show adds no vertices and gets no batch, which also keeps empty
        // draws out of the count.
        if (g.stream.size() == first) return;
        const Material* m = t.material.get();
        const std::shared_ptr<Texture> texture = m ? m->mainTexture() : nullptr;
        const unsigned id = texture ? texture->GlId(&g.textures) : 0;
        const Color tint = m ? m->color() : Color::white;
        // Trails are never drawn opaque: anything but Additive, a missing material included,
        // becomes Alpha.
        const BlendMode blend = m && m->Blend() == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
        g.batches.push_back({first,
                             g.stream.size() - first,
                             id ? id : g.textures.White(),
                             blend,
                             {tint.r, tint.g, tint.b, tint.a},
                             true,
                             0.0f,
                             true});
        // A segment is two triangles, or six vertices, so 60 new vertices count as 10 segments.
        stats_.trailSegments += static_cast<int>((g.stream.size() - first) / 6);
    });

    struct Emitter {
        const ParticleSystem* system;
        float distance;
    };
    std::vector<Emitter> emitters;
    ComponentRegistry<ParticleSystem>::ForEachIn(world, [&](const ParticleSystem& p) {
        if (p.IsActiveAndEnabled() && p.ParticleCount() > 0) {
            emitters.push_back({&p, glm::length(p.transform().Position() - cameraPosition)});
        }
    });
    // Whole emitters are ordered by their own position. The particles of two overlapping emitters
    // are not mixed by depth.
    std::stable_sort(emitters.begin(), emitters.end(),
                     [](const Emitter& a, const Emitter& b) { return a.distance > b.distance; });
    for (const Emitter& e : emitters) {
        const size_t first = g.stream.size();
        e.system->AppendBillboards(cameraPosition, right, up, g.stream);
        if (g.stream.size() == first) continue;
        const std::shared_ptr<Texture>& texture = e.system->render.texture;
        // A system without a texture uses the soft round dot, where trails fall back to plain
        // white.
        const unsigned id = texture ? texture->GlId(&g.textures) : dot;
        g.batches.push_back({first, g.stream.size() - first, id, e.system->render.blend, glm::vec4(1.0f),
                             e.system->render.fogged, e.system->render.softness, false});
        stats_.particles += e.system->ParticleCount();
    }
    // Leaves before any GL state is touched or any depth is copied when there is nothing to draw.
    if (g.batches.empty()) return;

    glBindVertexArray(g.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.streamVbo);
    const size_t bytes = g.stream.size() * sizeof(ColoredVertex);
    if (bytes > g.streamCapacity) {
        // At least doubling keeps reallocations rare as the effects grow: from 1000 bytes, a need
        // of 1200 gives 2000, and a need of 5000 gives 5000.
        g.streamCapacity = std::max(bytes, g.streamCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.streamCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old contents so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.streamCapacity), nullptr, GL_STREAM_DRAW);
    }
    // Fills only the part in use; the rest of the storage is undefined, and no batch reaches into
    // it.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), g.stream.data());

    // The particles read the depth of what is already drawn; a copy, as the scene target
    // stays bound for drawing.
    const glm::ivec2 size = g.targets.Size();
    // Only the part of the screen the soft particles cover is copied.
    glm::vec2 lo(1.0f);
    // The box starts inside out, lower corner at 1 and upper at -1, so the first vertex tested
    // pulls in both corners.
    glm::vec2 hi(-1.0f);
    bool anySoft = false;
    for (const StreamBatch& b : g.batches) {
        if (b.softness <= 0.0f) continue;
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            const glm::vec4 clip = viewProjection * glm::vec4(g.stream[i].position, 1.0f);
            // For a perspective camera w is the distance in front of it, and dividing by a value
            // near or below zero would throw the point far off or mirror it. One such vertex makes
            // the box the whole screen; the break ends this batch alone, and later batches cannot
            // shrink the box.
            if (clip.w <= camera.nearClipPlane * 0.5f) {
                // Reaches behind the camera: its projection is unbounded.
                lo = glm::vec2(-1.0f);
                hi = glm::vec2(1.0f);
                anySoft = true;
                break;
            }
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
            anySoft = true;
        }
    }
    if (anySoft) {
        const glm::vec2 full(size);
        // Turns -1..1 into pixels, rounded outwards with one pixel to spare and held inside the
        // target. At a width of 1000, -0.5 gives 250 and then 249, while 0.25 gives 625 and then
        // 626.
        const glm::ivec2 from = glm::clamp(
            glm::ivec2(glm::floor((glm::clamp(lo, -1.0f, 1.0f) * 0.5f + 0.5f) * full)) - 1, glm::ivec2(0), size);
        const glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil((glm::clamp(hi, -1.0f, 1.0f) * 0.5f + 0.5f) * full)) + 1,
                                         glm::ivec2(0), size);
        if (to.x > from.x && to.y > from.y) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, g.targets.SceneFbo());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.targets.DepthFbo());
            glBlitFramebuffer(from.x, from.y, to.x, to.y, from.x, from.y, to.x, to.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            // The copy changed both the read and the draw binding, and the batches below must land
            // in the scene target.
            glBindFramebuffer(GL_FRAMEBUFFER, g.targets.SceneFbo());
        }
    }
    glActiveTexture(GL_TEXTURE2);
    // Soft particles read the depth copy from unit 2. Unit 0 is made active again next, since the
    // batches bind their own textures there.
    glBindTexture(GL_TEXTURE_2D, g.targets.DepthTexture());
    glActiveTexture(GL_TEXTURE0);

    g.colored.Use();
    glUniform1i(g.colored.Uniform("uSceneDepth"), 2);
    glUniform2f(g.colored.Uniform("uViewportSize"), static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform2f(g.colored.Uniform("uNearFar"), camera.nearClipPlane, camera.farClipPlane);
    const int softnessLocation = g.colored.Uniform("uSoftness");
    glUniformMatrix4fv(g.colored.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(g.colored.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
    glUniform1i(g.colored.Uniform("uMainTex"), 0);
    glUniform3fv(g.colored.Uniform("uFogColor"), 1, glm::value_ptr(Rgb(rs.fogColor)));
    glUniform3f(g.colored.Uniform("uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
    const int tintLocation = g.colored.Uniform("uTint");
    const int additiveLocation = g.colored.Uniform("uAdditive");
    const int fogModeLocation = g.colored.Uniform("uFogMode");
    glDisable(GL_CULL_FACE);
    // Particles are tested against the scene's depth but do not write their own, or the clear
    // corners of one quad would cut holes into those drawn behind it later.
    glDepthMask(GL_FALSE);
    for (const StreamBatch& b : g.batches) {
        SetBlend(b.blend);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform4fv(tintLocation, 1, glm::value_ptr(b.tint));
        glUniform1i(additiveLocation, b.blend == BlendMode::Additive ? 1 : 0);
        // Fog is chosen per batch: a batch that opts out gets mode 0 even while the world has fog.
        glUniform1i(fogModeLocation, b.fogged ? FogModeUniform(rs) : 0);
        glUniform1f(softnessLocation, b.softness);
        if (b.decal) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values pull the depth towards the camera, the reverse of the offset used
            // for the shadow map.
            glPolygonOffset(-1.0f, -4.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(b.count / 3);
    }
    // The last batch may have been a decal, and the offset would then carry over into later
    // drawing.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Reads the whole window, bars and interface included, so it must run after those are drawn and
// before the swap. Reading back waits until the GPU has finished the frame.
void Renderer::SaveScreenshot(glm::ivec2 size) {
    Bitmap image(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows of four-byte pixels are always a multiple of four, so GL adds no padding and the image
    // can be filled directly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.MutableBytes().data());
    // GL reads bottom row first; the window has no meaningful alpha.
    image.FlipVertically();
    std::vector<uint8_t>& bytes = image.MutableBytes();
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on. Setting it to 255 keeps the
    // saved image from looking see-through.
    for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    std::string error;
    if (Png::Save(screenshotPath_, image, &error)) {
        // An empty string records success, replacing the error of an earlier failed attempt.
        screenshotError_ = std::string();
        Log::Info("screenshot saved to " + screenshotPath_);
    } else {
        screenshotError_ = error;
        Log::Error("screenshot " + screenshotPath_ + " not saved: " + error);
    }
    // Cleared whether or not the save worked, so a path that cannot be written is not tried again
    // every frame.
    screenshotPath_.clear();
}

}  // namespace engine
