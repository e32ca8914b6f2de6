#include "engine/render/GlTextures.h"

#include "engine/platform/GlApi.h"

#include <algorithm>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

bool HasAnisotropicFiltering() {
#if REDLINE_GLES
    // WebGL keeps it behind an extension object the page would have to enable; textures
    // there filter without it.
    return false;
#else
    return epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
           epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
#endif
}

}  // namespace

GlTextures::GlTextures(float anisotropy) {
    if (anisotropy > 1.0f && HasAnisotropicFiltering()) {
        float most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        anisotropy_ = std::min(anisotropy, most);
    }
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextures::~GlTextures() { glDeleteTextures(1, &white_); }

unsigned GlTextures::Upload(const Texture& texture, unsigned existingId) {
    GLuint id = existingId;
    if (id == 0) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const Bitmap& image = texture.Pixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Empty() ? nullptr : image.Bytes().data());
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    struct FilterModes {
        GLint min, mag;
        bool mipmaps;
    };
    static constexpr FilterModes kModes[] = {
        {GL_NEAREST, GL_NEAREST, false},             // Nearest
        {GL_LINEAR, GL_LINEAR, false},               // Linear
        {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, true},  // Trilinear
    };
    const FilterModes& mode = kModes[static_cast<int>(texture.Filter())];
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode.min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode.mag);
    if (mode.mipmaps) {
        // Built here rather than by glGenerateMipmap: a software driver compiles its blit
        // programs the first time that runs, which stalled the first frame of the race.
        int levels = 1;
        if (!image.Empty()) {
            Bitmap level = image.HalfSize();
            for (;; level = level.HalfSize()) {
                glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, level.Bytes().data());
                ++levels;
                if (level.Width() == 1 && level.Height() == 1) break;
            }
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        // Road markings seen at a grazing angle stay crisp instead of melting to grey.
        if (anisotropy_ > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    }
    return id;
}

// GL ignores 0, so releasing a texture that was not made does nothing.
void GlTextures::Release(unsigned id) {
    const GLuint name = id;
    glDeleteTextures(1, &name);
}

}  // namespace engine
