#pragma once

#include <string>
#include <string_view>

namespace engine {

// One linked GLSL program. Compile errors are logged with the program's name and leave
// an invalid program (id 0) that draws nothing, so a shader typo shows as a log line
// rather than a crash.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    [[nodiscard]] bool Valid() const { return id_ != 0; }
    [[nodiscard]] unsigned Id() const { return id_; }
    // -1 for a uniform the compiler removed or that does not exist.
    [[nodiscard]] int Uniform(const char* name) const;
    void Use() const;

private:
    std::string name_;
    unsigned id_ = 0;
};

}  // namespace engine
