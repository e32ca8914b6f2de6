#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/RichText.h"
#include "engine/tween/ScrambleMode.h"
#include "engine/tween/Tween.h"

namespace engine {

// Types a text out over the duration, one character at a time. Without scrambling the part not
// yet typed shows the rest of the text the target held when the tween began (read through the
// getter; empty without one), so new text overwrites old. With rich text, tags take no time:
// they appear whole, and every tag opened in the typed part is closed right after it.
//
// The setter is called only when the shown text changes.
class TextTween final : public Tween {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    TextTween(Getter getter, Setter setter, std::string end, float duration, const TweenLink& link, bool richText,
              ScrambleMode scramble, std::string scrambleChars);

protected:
    void Begin() override;
    void Apply(float progress) override;

private:
    void AppendScrambled(std::string& out, int count) const;

    Getter getter_;
    Setter setter_;
    RichText end_;
    RichText start_;
    bool richText_;
    ScrambleMode scramble_;
    std::string scrambleChars_;
    // Byte offsets of the code points of scrambleChars_, with its length at the end.
    std::vector<uint32_t> scrambleOffsets_;
    std::string text_;
    std::string shown_;
    bool shownOnce_ = false;
};

}  // namespace engine
