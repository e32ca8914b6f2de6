#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEditBuffer.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;

// A one-line text entry. A press on it takes the keyboard focus and puts the caret at the
// character under the pointer; a drag selects from there, a double press selects a word. The UI
// system hands the focused field typed text and editing keys (see UiSystem::TypeText and
// UiSystem::EditKey); a press elsewhere or Submit ends the edit. What it holds is shown in
// `textComponent` with a caret while focused and the selection marked behind a tinted band, or,
// when empty and not focused, `placeholder` is shown instead.
class InputField : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class ContentType { Standard, IntegerNumber };
    enum class EditKey { Left, Right, Home, End, Delete, SelectAll };

    ContentType contentType = ContentType::Standard;
    // In characters (code points); 0 = no limit.
    int characterLimit = 0;
    bool interactable = true;
    // Takes the keyboard whenever it is shown, as a prompt that waits for a typed answer does.
    bool focusOnEnable = false;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    Color selectionColor{0.25f, 0.55f, 1.0f, 0.45f};
    // Two presses closer together than this (real seconds) select the word under the pointer.
    float doublePressSeconds = 0.35f;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    // The return key: the edit ends (onEndEdit first), then this fires with the text.
    UiEvent<const std::string&> onSubmit;

    [[nodiscard]] const std::string& GetText() const { return buffer_.Text(); }
    // Goes through the same filter and limit as typing.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    [[nodiscard]] const TextEditBuffer& Buffer() const { return buffer_; }

    [[nodiscard]] bool IsFocused() const { return focused_; }
    void Focus();
    // Ends the edit: onEndEdit fires with the text.
    void Unfocus();

    // Keyboard entry while focused; pasted text arrives through Type as well. Typing replaces
    // the selection.
    void Type(std::string_view utf8);
    void Backspace();
    // `extend` is the shift key: the caret moves and the selection follows it.
    void Edit(EditKey key, bool extend);
    void Submit();

    // What `current` becomes when `typed` is appended under the content type and the limit:
    // each character is judged in turn, as if typed one by one.
    [[nodiscard]] static std::string Append(std::string current, std::string_view typed, ContentType type, int limit);

    // The caret position (in characters) nearest to a window point, as the text is shown now.
    [[nodiscard]] int CaretAt(glm::vec2 screen) const;

    void Awake() override;
    void Update() override { RefreshDisplay(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    void Apply(bool changed);
    void SyncBufferSettings();
    void RefreshDisplay();
    void PlaceSelection();
    // The caret stop nearest to a window point and the character under it.
    void Locate(glm::vec2 screen, int& caret, int& character) const;
    // The x of a caret stop in the text's rectangle, from the last layout.
    [[nodiscard]] float StopX(int position, const UiRect& rect) const;

    TextEditBuffer buffer_;
    Ref<Image> selectionBand_;
    bool focused_ = false;
    float lastPressTime_ = -1000.0f;
    glm::vec2 lastPressPosition_{0.0f};
    mutable TextLayout::Result layout_;
};

}  // namespace engine
