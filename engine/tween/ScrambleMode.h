#pragma once

namespace engine {

// What a text tween shows in place of the characters it has not revealed yet.
enum class ScrambleMode : unsigned char {
    None,       // the rest of the text the target showed before the tween
    All,        // random letters and digits
    Uppercase,  // random A-Z
    Lowercase,  // random a-z
    Numerals,   // random 0-9
    Custom,     // random characters of the set passed to the factory
};

}  // namespace engine
