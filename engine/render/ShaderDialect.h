#pragma once

#include <string>
#include <string_view>

namespace engine {

// The GLSL a context takes. Shader sources are written once, for GLSL 3.30 core, and begin
// with its version line; an OpenGL ES 3.0 context (WebGL 2) gets the same body under the
// ES version line and the default precisions ES asks a fragment shader to state.
enum class ShaderDialect { Core330, Es300 };

// The dialect of the context current on this thread, from its version string.
[[nodiscard]] ShaderDialect CurrentShaderDialect();

// The dialect of a context whose GL_VERSION string is `version` ("OpenGL ES 3.0 …" for ES).
[[nodiscard]] ShaderDialect ShaderDialectOf(std::string_view version);

// `source` ready to compile in `dialect`: a 3.30 core source as it stands, or with its version
// line swapped for the ES one. A source without that version line is handed back unchanged.
[[nodiscard]] std::string InDialect(std::string_view source, ShaderDialect dialect);

}  // namespace engine
