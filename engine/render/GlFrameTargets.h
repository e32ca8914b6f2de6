#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The offscreen framebuffers of a frame: the multisampled scene, its resolved colour and
// depth (particles fade where they meet surfaces), two history frames for motion blur
// (made the first time a camera blurs: most frames never do), the finished frame at the
// scene's size when the scene is drawn smaller than the window (scaled up as it is shown),
// and the sun's shadow map. Resized lazily to the scene's size.
class GlFrameTargets {
public:
    GlFrameTargets() = default;
    ~GlFrameTargets();
    GlFrameTargets(const GlFrameTargets&) = delete;
    GlFrameTargets& operator=(const GlFrameTargets&) = delete;

    // Makes the scene targets `size` pixels with up to `samples` samples (fewer if the
    // driver allows fewer); true when they are complete. With 0 samples the scene target
    // is the resolved texture itself.
    bool EnsureScene(glm::ivec2 size, int samples);
    bool EnsureShadowMap(int size);
    // Makes the two history frames at the scene's size; true when they are complete.
    bool EnsureHistory();
    // Makes the finished-frame target at the scene's size; true when it is complete.
    bool EnsureFinished();

    [[nodiscard]] glm::ivec2 Size() const { return size_; }
    [[nodiscard]] unsigned SceneFbo() const { return sceneFbo_; }
    [[nodiscard]] unsigned ResolveFbo() const { return resolveFbo_; }
    [[nodiscard]] unsigned ResolveTexture() const { return resolveTexture_; }
    [[nodiscard]] unsigned DepthFbo() const { return depthFbo_; }
    [[nodiscard]] unsigned DepthTexture() const { return depthTexture_; }
    [[nodiscard]] unsigned HistoryFbo(int i) const { return historyFbo_[i]; }
    [[nodiscard]] unsigned HistoryTexture(int i) const { return historyTexture_[i]; }
    [[nodiscard]] unsigned FinishedFbo() const { return finishedFbo_; }
    [[nodiscard]] unsigned ShadowFbo() const { return shadowFbo_; }
    [[nodiscard]] unsigned ShadowTexture() const { return shadowTexture_; }
    [[nodiscard]] int ShadowSize() const { return shadowSize_; }
    [[nodiscard]] int Samples() const { return samples_; }

private:
    void FreeScene();
    void FreeShadow();
    void FreeHistory();
    void FreeFinished();

    glm::ivec2 size_{0, 0};
    int requestedSamples_ = -1;
    int samples_ = 0;
    unsigned sceneFbo_ = 0;
    unsigned sceneColor_ = 0;
    unsigned sceneDepth_ = 0;
    unsigned resolveFbo_ = 0;
    unsigned resolveTexture_ = 0;
    unsigned depthFbo_ = 0;
    unsigned depthTexture_ = 0;
    unsigned historyFbo_[2] = {0, 0};
    unsigned historyTexture_[2] = {0, 0};
    unsigned finishedFbo_ = 0;
    unsigned finishedTexture_ = 0;
    unsigned shadowFbo_ = 0;
    unsigned shadowTexture_ = 0;
    int shadowSize_ = 0;
};

}  // namespace engine
