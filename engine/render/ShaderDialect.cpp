#include "engine/render/ShaderDialect.h"

#include "engine/platform/GlApi.h"

namespace engine {
namespace {

constexpr std::string_view kCoreVersionLine = "#version 330 core\n";
// ES has no default float precision in fragment shaders, and samplers default to low
// precision there: depth read back through a low-precision sampler would band, so every kind
// the renderer samples is asked for at high precision.
constexpr std::string_view kEsPrologue =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace

ShaderDialect ShaderDialectOf(std::string_view version) {
    return version.find("OpenGL ES") != std::string_view::npos ? ShaderDialect::Es300 : ShaderDialect::Core330;
}

ShaderDialect CurrentShaderDialect() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return ShaderDialectOf(version ? version : "");
}

std::string InDialect(std::string_view source, ShaderDialect dialect) {
    if (dialect == ShaderDialect::Core330 || !source.starts_with(kCoreVersionLine)) return std::string(source);
    std::string out(kEsPrologue);
    out += source.substr(kCoreVersionLine.size());
    return out;
}

}  // namespace engine
