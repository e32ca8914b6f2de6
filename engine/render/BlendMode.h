#pragma once

namespace engine {

enum class BlendMode {
    Opaque,
    Alpha,     // see-through by the alpha of colour × texture, drawn after opaque things
    Additive,  // light added on top: flames, glows
};

}  // namespace engine
