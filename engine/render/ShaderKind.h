#pragma once

namespace engine {

// How a material is shaded.
enum class ShaderKind {
    Lit,    // Lambert diffuse from the sun + ambient + fog, optional gloss and outline
    Unlit,  // colour × texture, fogged
    Sky,    // vertical gradient top / horizon / bottom, drawn behind everything
};

}  // namespace engine
