/*
 * Checks how a GL version string picks a shader dialect and how shader source is rewritten for it.
 * The string tests need no tools: core 3.30 output must equal its input, while ES output must swap
 * the version line, add a float precision and keep the body. The last test passes the entries of
 * kStages through InDialect in both dialects, writes the results to a temporary folder and runs
 * glslangValidator on them, so it is skipped where that tool is not on the path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ShaderDialect.h"
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

TEST(ShaderDialectTest, VersionStringsPickTheDialect) {
    struct Case {
        const char* version;
        ShaderDialect dialect;
    };
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", ShaderDialect::Core330},
        {"3.3 (Core Profile) Mesa 22.3.6", ShaderDialect::Core330},
        {"OpenGL ES 3.0 (WebGL 2.0)", ShaderDialect::Es300},
        {"OpenGL ES 3.2 Mesa 22.3.6", ShaderDialect::Es300},
        {"", ShaderDialect::Core330},
    };
    for (const Case& c : cases) EXPECT_EQ(ShaderDialectOf(c.version), c.dialect) << c.version;
}

// The desktop renders from exactly the sources it always did.
TEST(ShaderDialectTest, CoreSourcesAreUntouched) {
    for (const auto& stage : shader_sources::kStages) {
        EXPECT_EQ(InDialect(stage.source, ShaderDialect::Core330), stage.source) << stage.name;
    }
}

TEST(ShaderDialectTest, EsKeepsTheBodyUnderTheEsVersionLine) {
    const std::string es = InDialect("#version 330 core\nvoid main() {}\n", ShaderDialect::Es300);
    EXPECT_TRUE(es.starts_with("#version 300 es\n")) << es;
    EXPECT_NE(es.find("precision highp float;"), std::string::npos) << es;
    EXPECT_TRUE(es.ends_with("\nvoid main() {}\n")) << es;
    // Catches an ES version line placed above the old one instead of replacing it: GLSL allows
    // only comments and white space before #version.
    EXPECT_EQ(es.find("330"), std::string::npos) << es;
    // Not a 3.30 core source: left for the compiler to judge.
    EXPECT_EQ(InDialect("#version 410 core\nvoid main() {}\n", ShaderDialect::Es300),
              "#version 410 core\nvoid main() {}\n");
}

// A reference GLSL front end compiles every stage as the browser's WebGL 2 would, and as
// desktop GL 3.3 would: a construct only one of the two takes fails here, not on a player's phone.
TEST(ShaderDialectTest, EveryStageCompilesInBothDialects) {
    if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
    }
    // The process id keeps test runs going on at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("redline-shader-dialect-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const ShaderDialect dialect : {ShaderDialect::Core330, ShaderDialect::Es300}) {
        for (const auto& stage : shader_sources::kStages) {
            // The validator picks the stage to compile from the extension, so .frag and .vert are
            // required, not just labels.
            const std::filesystem::path file = dir / (std::string(stage.name) + (stage.fragment ? ".frag" : ".vert"));
            // The unnamed stream closes at the end of this statement, so the source is flushed to
            // disk before the validator reads it.
            std::ofstream(file) << InDialect(stage.source, dialect);
            const std::string log = (dir / "log.txt").string();
            const std::string command = "glslangValidator " + file.string() + " >" + log + " 2>&1";
            const int status = std::system(command.c_str());
            std::ifstream in(log);
            const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(status, 0) << stage.name << (stage.fragment ? " fragment" : " vertex") << " in "
                                 << (dialect == ShaderDialect::Es300 ? "GLSL ES 3.00" : "GLSL 3.30") << ":\n"
                                 << output;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
