/*
 * Draws the UI's vertex lists with one program, one vertex array and two buffers that are refilled
 * for each list. Attach ties the renderer to a context, NewFrame uploads that context's font atlas
 * if it has no texture yet, and Render draws the finished data. NewFrame has to run before the UI
 * builds its frame, because draw commands take over the atlas's texture id as they are recorded.
 * Detach undoes the link and may be reached from the destructor, a new Attach or the context's
 * shutdown hook.
 */
#include "engine/render/GlUiRenderer.h"

#include "engine/platform/GlApi.h"
#include <imgui.h>
#include <imgui_internal.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

constexpr const char* kBackendName = "redline_gl";

// The id carries a GL texture name in a pointer-sized value, not an address; UploadFonts does the
// reverse cast.
GLuint TextureName(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<uintptr_t>(id)); }

}  // namespace

GlUiRenderer::GlUiRenderer() : program_("user interface", shader_sources::kUiVertex, shader_sources::kUiFragment) {
    // This first lookup compiles the program, so the constructor needs a current GL context.
    projectionLocation_ = program_.Uniform("uProjection");
    textureLocation_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The four colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
    Detach();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

// Serves one context at a time: a different one detaches the old, and null only detaches.
void GlUiRenderer::Attach(ImGuiContext* context) {
    if (context_ == context) return;
    Detach();
    if (!context) return;
    context_ = context;
    // ImGui::GetIO works on the current context, so the target is made current for the edit and
    // the caller's is put back afterwards.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = kBackendName;
    io.BackendRendererUserData = this;
    // Indices stay 16-bit: lists longer than that are split and drawn from a base vertex.
#if !REDLINE_GLES
    // ES 3.0 draws no indices from a base vertex: there ImGui keeps every list's indices
    // within 16 bits of its first vertex instead.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
#endif
    ImGui::SetCurrentContext(previous);
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    // The callback is a plain function pointer and cannot capture, so this object travels in
    // UserData. Detach removes the hook, so it cannot outlive the renderer.
    hook.Callback = [](ImGuiContext*, ImGuiContextHook* h) { static_cast<GlUiRenderer*>(h->UserData)->Detach(); };
    hook.UserData = this;
    hook_ = ImGui::AddContextHook(context, &hook);
}

void GlUiRenderer::Detach() {
    // Makes a repeated call harmless, such as the destructor running after the shutdown hook has
    // already detached.
    if (!context_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui::RemoveContextHook(context_, hook_);
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = nullptr;
    io.BackendRendererUserData = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
    // A context shutting down has let go of its atlas already; one that lives on keeps it
    // for the next renderer, which uploads it again.
    if (io.Fonts && io.Fonts->TexID == reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTexture_))) {
        io.Fonts->SetTexID(nullptr);
    }
    // If the detached context was the current one, none is current afterwards.
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    // With the name at 0, NewFrame uploads an atlas again after the next Attach.
    fontTexture_ = 0;
    context_ = nullptr;
    hook_ = 0;
}

void GlUiRenderer::NewFrame() {
    if (!context_ || fontTexture_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    UploadFonts();
    ImGui::SetCurrentContext(previous);
}

void GlUiRenderer::UploadFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // A built atlas whose font data is gone cannot be built again here: its owner rasterises
    // the pixels anew while no renderer holds them, and they are uploaded the next frame.
    if (!atlas.Fonts.empty() && atlas.ConfigData.empty() && !atlas.TexPixelsAlpha8 && !atlas.TexPixelsRGBA32) return;
        // Builds the atlas if nothing has yet. WebGL 2 cannot swizzle a one-channel texture into
        // white with alpha, so there the atlas is uploaded as that already.
#if REDLINE_GLES
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
#else
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
#endif
    // The texture name stays 0 on this return, so NewFrame tries again on the next frame.
    if (!pixels) {
        Log::Error("ui: the font atlas has no pixels to upload");
        return;
    }
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of one-byte pixels need not fill a multiple of four bytes: under the default alignment
    // of 4, a row 5 pixels wide would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
#if REDLINE_GLES
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    // Red, green and blue read as 1 and alpha as the stored coverage, so a byte of 128 samples as
    // (1, 1, 1, 0.502).
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
#endif
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTexture_)));
    // The glyph tables stay for layout; the pixels live on the GPU now.
    atlas.ClearTexData();
}

void GlUiRenderer::Render(const ImDrawData& data, glm::ivec2 viewOffset) {
    if (!program_.Valid()) return;
    const float width = data.DisplaySize.x * data.FramebufferScale.x;
    const float height = data.DisplaySize.y * data.FramebufferScale.y;
    // A display of zero size has nothing to draw and would divide by zero in the projection below.
    if (width <= 0.0f || height <= 0.0f || data.CmdListsCount == 0) return;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(viewOffset.x, viewOffset.y, static_cast<GLsizei>(width), static_cast<GLsizei>(height));

    // Display space (y down, from DisplayPos) to clip space.
    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    // Stored column by column, as GL reads it untransposed. For a 1280×720 display at the origin,
    // x = 0 maps to -1 and x = 1280 to 1, while y = 0 maps to 1 and y = 720 to -1.
    const float projection[16] = {
        2.0f / (r - l),
        0.0f,
        0.0f,
        0.0f,  //
        0.0f,
        2.0f / (t - b),
        0.0f,
        0.0f,  //
        0.0f,
        0.0f,
        -1.0f,
        0.0f,  //
        (r + l) / (l - r),
        (t + b) / (b - t),
        0.0f,
        1.0f,
    };
    program_.Use();
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, and the uploads below write to
    // whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the contents of both buffers, so its commands must be issued before
        // the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Our widgets paint no callbacks; the developer overlay's windows add none either.
            if (cmd.UserCallback) continue;
            // Clip rectangles are in display units. With a scale of 2, origin 0 and a framebuffer
            // height of 1440, the clip (10, 20, 110, 70) becomes (20, 40, 220, 140), and the
            // scissor box starts at (20, 1300) and measures 200×100.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // Skips commands that are clipped away, and keeps negative sizes from glScissor, which
            // rejects them.
            if (x1 <= x0 || y1 <= y0) continue;
            // Scissor boxes count from the bottom of the framebuffer.
            glScissor(viewOffset.x + static_cast<GLint>(x0), viewOffset.y + static_cast<GLint>(height - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, TextureName(cmd.GetTexID()));
            // IdxOffset counts indices while GL wants bytes: with 16-bit indices, offset 30 is
            // byte 60.
            const auto* firstIndex = reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx));
#if REDLINE_GLES
            // No vertex offset is passed because Attach does not announce support for one on this
            // platform.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType, firstIndex);
#else
            // GL adds VtxOffset to each index, so index 10 with offset 65000 fetches vertex 65010,
            // beyond what 16 bits could address.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType, firstIndex,
                                     static_cast<GLint>(cmd.VtxOffset));
#endif
        }
    }

    // The viewport and the disabled culling and depth test stay as set above, so a pass that
    // follows must set its own.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
