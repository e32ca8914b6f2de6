#pragma once

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType : unsigned char {
    Restart,      // jump back to the start value
    Yoyo,         // run backwards along the same path, so odd loops go there and even loops come back
    Incremental,  // continue from where the last loop ended, adding (end - start) each loop
};

}  // namespace engine
