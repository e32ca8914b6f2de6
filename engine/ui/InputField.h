#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text entry. A press on it takes the keyboard focus; the UI system then hands it
// typed text, backspaces and the submit key (see UiSystem::TypeText). A press elsewhere or
// Submit ends the edit. What it holds is shown in `textComponent` (with a caret while focused) or, when empty and not focused, `placeholder` is shown instead.
class InputField : public Component, public IPointerDownHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    ContentType contentType = ContentType::Standard;
    // In characters (code points); 0 = no limit.
    int characterLimit = 0;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& GetText() const { return text_; }
    // Goes through the same filter and limit as typing.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    [[nodiscard]] bool IsFocused() const { return focused_; }
    void Focus();
    // Ends the edit: onEndEdit fires with the text.
    void Unfocus();

    // Keyboard entry while focused; pasted text arrives through Type as well.
    void Type(std::string_view utf8);
    void Backspace();
    void Submit() { Unfocus(); }

    // What `current` becomes when `typed` is appended under the content type and the limit:
    // each character is judged in turn, as if typed one by one.
    [[nodiscard]] static std::string Append(std::string current, std::string_view typed, ContentType type, int limit);

    void Awake() override;
    void Update() override { RefreshDisplay(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;

private:
    void Change(std::string text, bool notify);
    void RefreshDisplay();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
