/*
 * Creates and frees the OpenGL framebuffers, textures and renderbuffers a frame is drawn through.
 * The Ensure methods return early when a matching target exists, and otherwise build it, check it
 * and release it again on a failure they detect. History and finished targets take their size from
 * the scene, so EnsureScene has to succeed first, and rebuilding the scene discards them; the
 * shadow map lives independently. A framebuffer name of 0 marks a group as absent, which the Free
 * methods and early returns rely on. These calls need the owning GL context to be current.
 */
#include "engine/render/GlFrameTargets.h"

#include "engine/platform/GlApi.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A depth-only target draws no colour (glDrawBuffers: ES 3.0 has no glDrawBuffer).
constexpr GLenum kNoColour = GL_NONE;

// Allocates storage without pixels, so the contents are undefined until something is drawn. The
// filter is set because GL's default one expects mip levels, and this texture has just level 0.
// Clamping keeps samples at the border from wrapping to the opposite edge.
GLuint ColorTexture(glm::ivec2 size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Leaves the new framebuffer bound; callers depend on that when they check its status or attach
// depth right afterwards.
GLuint FboFor(GLuint texture) {
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return f;
}

}  // namespace

// Freeing the scene also frees the history and finished targets, so two calls cover everything.
GlFrameTargets::~GlFrameTargets() {
    FreeScene();
    FreeShadow();
}

void GlFrameTargets::FreeScene() {
    if (sceneFbo_ == 0) return;
    // Without multisampling both names refer to one framebuffer, which is then deleted once, as
    // resolveFbo_ below.
    if (sceneFbo_ != resolveFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_ != 0) glDeleteRenderbuffers(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteTextures(1, &resolveTexture_);
    glDeleteFramebuffers(1, &depthFbo_);
    glDeleteTextures(1, &depthTexture_);
    // These were made at the old scene size and would no longer fit a new one.
    FreeHistory();
    FreeFinished();
    sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveTexture_ = depthFbo_ = depthTexture_ = 0;
}

// The first entry stands for the pair, since both are created and cleared together.
void GlFrameTargets::FreeHistory() {
    if (historyFbo_[0] == 0) return;
    glDeleteFramebuffers(2, historyFbo_);
    glDeleteTextures(2, historyTexture_);
    historyFbo_[0] = historyFbo_[1] = historyTexture_[0] = historyTexture_[1] = 0;
}

// New history frames hold undefined pixels, so one has to be written before it is blended. That
// applies again after a change of scene size, which drops the old pair.
bool GlFrameTargets::EnsureHistory() {
    if (historyFbo_[0] != 0) return true;
    if (sceneFbo_ == 0) return false;
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        historyTexture_[i] = ColorTexture(size_);
        historyFbo_[i] = FboFor(historyTexture_[i]);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Building leaves the default framebuffer bound, not the one bound before the call, so a
    // caller has to bind its draw target afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Warning("no motion blur: its history framebuffers are incomplete");
        FreeHistory();
    }
    return ok;
}

void GlFrameTargets::FreeFinished() {
    if (finishedFbo_ == 0) return;
    glDeleteFramebuffers(1, &finishedFbo_);
    glDeleteTextures(1, &finishedTexture_);
    finishedFbo_ = finishedTexture_ = 0;
}

// Returns false without a scene target, because size_ would then describe nothing that exists.
// After a failed check the names are back at 0, so the next call tries again.
bool GlFrameTargets::EnsureFinished() {
    if (finishedFbo_ != 0) return true;
    if (sceneFbo_ == 0) return false;
    finishedTexture_ = ColorTexture(size_);
    finishedFbo_ = FboFor(finishedTexture_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Warning("the scene is drawn at the window's size: its scaled target is incomplete");
        FreeFinished();
    }
    return ok;
}

// Resetting the size along with the names makes the next EnsureShadowMap build from scratch.
void GlFrameTargets::FreeShadow() {
    if (shadowFbo_ == 0) return;
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    shadowFbo_ = shadowTexture_ = 0;
    shadowSize_ = 0;
}

// Compares the requested sample count, not the granted one. If 8 are asked for and the driver
// allows 4, samples_ is 4; comparing against that would rebuild the targets on every call.
bool GlFrameTargets::EnsureScene(glm::ivec2 size, int samples) {
    if (sceneFbo_ != 0 && size == size_ && samples == requestedSamples_) return true;
    FreeScene();
    size_ = size;
    requestedSamples_ = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A negative request becomes 0 and takes the path without multisampling.
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));

    resolveTexture_ = ColorTexture(size);
    resolveFbo_ = FboFor(resolveTexture_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    bool sceneOk = true;
    if (samples_ > 0) {
        // Depth and colour need the same sample count and size, or the framebuffer would be
        // incomplete. This call acts on the depth renderbuffer bound above, so it has to come
        // before the colour one is bound.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenRenderbuffers(1, &sceneColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &sceneFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        sceneOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    } else {
        // Without multisampling the scene is drawn straight into the resolved texture.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        // An alias, not a second framebuffer; FreeScene tests for it.
        sceneFbo_ = resolveFbo_;
    }
    const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Shaders cannot sample a renderbuffer, so scene depth gets a texture of its own. It uses the
    // same 24-bit format as the scene's depth, which a depth blit between the two requires.
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Depth read as plain values has to use nearest filtering: ES 3.0 treats such a texture as
    // incomplete with linear.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &depthFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, depthFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // Draw and read buffer choices are stored in the framebuffer object, so setting them once here
    // is enough.
    glDrawBuffers(1, &kNoColour);
    glReadBuffer(GL_NONE);
    const bool depthOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sceneOk || !resolveOk || !depthOk) {
        Log::Error("the renderer's offscreen framebuffers are incomplete");
        // Works on half-built targets too, since sceneFbo_ is already set by now. The size stays
        // recorded, but with sceneFbo_ back at 0 the next call builds again.
        FreeScene();
        return false;
    }
    return true;
}

// Makes a square map and replaces one of another size. Failure leaves the scene targets untouched,
// so a frame can still be drawn without shadows.
bool GlFrameTargets::EnsureShadowMap(int size) {
    if (shadowFbo_ != 0 && shadowSize_ == size) return true;
    FreeShadow();
    shadowSize_ = size;
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Sixteen bits resolve the sun's depth range to millimetres and halve what the shadow
    // pass writes and the lit pass reads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering is allowed here because comparison is switched on below; the GPU can then
    // blend neighbouring comparison results, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the result of a test instead of a depth: with LEQUAL it passes where
    // the reference is no farther than the stored depth, meaning the point is lit. Shaders need a
    // shadow sampler to read it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    glDrawBuffers(1, &kNoColour);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Warning("no shadow map: its framebuffer is incomplete");
        FreeShadow();
        return false;
    }
    return true;
}

}  // namespace engine
