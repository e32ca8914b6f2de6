#pragma once

#include <string>
#include <string_view>

namespace engine {

// One linked GLSL program, compiled the first time it is used: a renderer holds every
// program it may need, and a frame that draws only the user interface (the first one) should
// not wait for the scene's. Compile errors are logged with the program's name and leave an
// invalid program (id 0) that draws nothing, so a shader typo shows as a log line rather
// than a crash.
class GlProgram {
public:
    GlProgram() = default;
    // Keeps copies of the sources until the program is compiled.
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // These compile the program if it is not yet.
    [[nodiscard]] bool Valid();
    [[nodiscard]] unsigned Id();
    // -1 for a uniform the compiler removed or that does not exist.
    [[nodiscard]] int Uniform(const char* name);
    void Use();

private:
    void Compile();

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned id_ = 0;
    bool compiled_ = false;
};

}  // namespace engine
