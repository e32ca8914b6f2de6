#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "engine/core/Random.h"
#include "game/vehicle/CarContent.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    const app::Options& options = *parsed.options;
    // A car table that does not read would only fail later, deep in a scene load.
    if (const std::string& error = game::CarContent::ShippedError(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::Random::InitState(options.seed);
    if (options.headless) return app::RunHeadless(options);
    return app::RunWindowed(options);
}
