/*
 * Builds a GL program from two source strings the first time a caller needs it, then serves its
 * id. Valid, Id, Uniform and Use all go through Compile, which makes a single attempt and leaves
 * the id at 0 if a stage or the link fails. The constructor makes no GL calls, but the first use
 * needs a current context.
 */
#include "engine/render/GlProgram.h"

#include "engine/platform/GlApi.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShaderDialect.h"

namespace engine {
namespace {

GLuint CompileStage(const std::string& program, GLenum stage, std::string_view body, ShaderDialect dialect) {
    const GLuint shader = glCreateShader(stage);
    const std::string source = InDialect(body, dialect);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        // At least one zeroed character, so that log.data() is a valid empty string when the
        // driver reports no log.
        std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 1));
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        Log::Error("shader " + program + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}

void GlProgram::Compile() {
    if (compiled_) return;
    // Set before any work, so a failed program is not compiled and logged again at each use.
    compiled_ = true;
    const std::string vertexSource = std::exchange(vertexSource_, {});
    const std::string fragmentSource = std::exchange(fragmentSource_, {});
    // A default-made program has nothing to compile and stays invalid.
    if (vertexSource.empty() || fragmentSource.empty()) return;
    const ShaderDialect dialect = CurrentShaderDialect();
    const GLuint vs = CompileStage(name_, GL_VERTEX_SHADER, vertexSource, dialect);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    const GLuint fs = CompileStage(name_, GL_FRAGMENT_SHADER, fragmentSource, dialect);
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion; it goes when the program is deleted, on the
    // failed link path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 1));
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        Log::Error("shader " + name_ + " does not link: " + log.data());
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with id 0 and marked compiled, so it neither deletes the moved program nor
// tries to build one from emptied strings.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : name_(std::move(other.name_)),
      vertexSource_(std::move(other.vertexSource_)),
      fragmentSource_(std::move(other.fragmentSource_)),
      id_(std::exchange(other.id_, 0)),
      compiled_(std::exchange(other.compiled_, true)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this check, self-assignment would delete the program and keep its dead id.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        name_ = std::move(other.name_);
        vertexSource_ = std::move(other.vertexSource_);
        fragmentSource_ = std::move(other.fragmentSource_);
        id_ = std::exchange(other.id_, 0);
        compiled_ = std::exchange(other.compiled_, true);
    }
    return *this;
}

bool GlProgram::Valid() {
    Compile();
    return id_ != 0;
}

unsigned GlProgram::Id() {
    Compile();
    return id_;
}

int GlProgram::Uniform(const char* name) {
    Compile();
    // An invalid program also gives -1, a location that glUniform calls silently ignore.
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

void GlProgram::Use() {
    Compile();
    glUseProgram(id_);
}

}  // namespace engine
