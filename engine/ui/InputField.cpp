/*
 * Runs an editable text field: a buffer holds the text, caret and selection, while a Text
 * component shows a copy with the caret character inserted. Edits go through the buffer, then
 * Apply redraws and reports a real change. Focus gates typing and pointer selection, and UiSystem
 * is told which field holds it. Pointer positions become caret positions by laying out the shown
 * text and comparing pen stops, so those steps must allow for the extra caret character.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A steady caret: a blinking one would shift centred text every half second and make what a
// headless run shows depend on the clock.
constexpr char kCaret = '|';
// A second press this close (window pixels) to the first counts as a double press.
constexpr float kDoublePressPixels = 24.0f;

TextEditBuffer::Filter FilterOf(InputField::ContentType type) {
    return type == InputField::ContentType::IntegerNumber ? TextEditBuffer::Filter::IntegerNumber
                                                          : TextEditBuffer::Filter::Standard;
}

}  // namespace

// Applies the typing rules in a temporary buffer, with no field or events involved. The caret goes
// to the end first so that `typed` lands after `current`.
std::string InputField::Append(std::string current, std::string_view typed, ContentType type, int limit) {
    TextEditBuffer b;
    b.Assign(current);  // unfiltered: what is already there stays
    b.filter = FilterOf(type);
    b.characterLimit = limit;
    b.SetCaret(b.Length(), false);
    b.Insert(typed);
    return b.Text();
}

void InputField::Awake() {
    if (!textComponent) textComponent = gameObject().GetComponentInChildren<Text>();
    if (Text* t = textComponent.Get()) t->richText = false;
    SyncBufferSettings();
    RefreshDisplay();
}

// Copies the settings into the buffer just before text enters it, so a changed content type or
// limit counts from the next insertion or assignment. Deleting and caret moves do without it.
void InputField::SyncBufferSettings() {
    buffer_.filter = FilterOf(contentType);
    buffer_.characterLimit = characterLimit;
}

void InputField::SetText(std::string_view text) {
    SyncBufferSettings();
    // Compared with the result rather than the argument, because the filter or limit may alter
    // what was assigned; listeners hear about a change only if the stored text differs.
    const std::string before = buffer_.Text();
    buffer_.Assign(text);
    Apply(buffer_.Text() != before);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    SyncBufferSettings();
    buffer_.Assign(text);
    RefreshDisplay();
}

// The display is refreshed before listeners run, so a handler finds the shown text already
// matching the value it receives.
void InputField::Apply(bool changed) {
    RefreshDisplay();
    if (changed) onValueChanged.Invoke(buffer_.Text());
}

void InputField::Focus() {
    if (focused_ || !interactable) return;
    focused_ = true;
    if (auto* ui = world().GetSubsystem<UiSystem>()) ui->SetFocusedField(this);
    RefreshDisplay();
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested Unfocus returns at the guard and onEndEdit is
    // not raised twice for one edit.
    focused_ = false;
    buffer_.SetCaret(buffer_.Caret(), false);
    // The system's focus is released only if it still points here; otherwise this would take it
    // from a field that has since gained it.
    if (auto* ui = world().GetSubsystem<UiSystem>(); ui && ui->FocusedField() == this) ui->SetFocusedField(nullptr);
    RefreshDisplay();
    onEndEdit.Invoke(buffer_.Text());
}

void InputField::Submit() {
    if (!focused_) return;
    // Ending the edit first means onEndEdit fires before onSubmit, and listeners of both see the
    // field unfocused.
    Unfocus();
    onSubmit.Invoke(buffer_.Text());
}

void InputField::Type(std::string_view utf8) {
    if (!focused_) return;
    SyncBufferSettings();
    const std::string before = buffer_.Text();
    buffer_.Insert(utf8);
    Apply(buffer_.Text() != before);
}

void InputField::Backspace() {
    if (!focused_) return;
    const std::string before = buffer_.Text();
    buffer_.Backspace();
    Apply(buffer_.Text() != before);
}

void InputField::Edit(EditKey key, bool extend) {
    if (!focused_) return;
    using Move = TextEditBuffer::Move;
    const std::string before = buffer_.Text();
    switch (key) {
        case EditKey::Left: buffer_.MoveCaret(Move::Left, extend); break;
        case EditKey::Right: buffer_.MoveCaret(Move::Right, extend); break;
        case EditKey::Home: buffer_.MoveCaret(Move::Home, extend); break;
        case EditKey::End: buffer_.MoveCaret(Move::End, extend); break;
        case EditKey::Delete: buffer_.Delete(); break;
        case EditKey::SelectAll: buffer_.SelectAll(); break;
    }
    // Caret moves and selection leave the text equal to `before`, so they redraw without raising
    // onValueChanged.
    Apply(buffer_.Text() != before);
}

void InputField::OnEnable() {
    if (focusOnEnable) Focus();
}

// Disabling a focused field ends its edit like any other loss of focus, onEndEdit included.
void InputField::OnDisable() { Unfocus(); }

int InputField::CaretAt(glm::vec2 screen) const {
    int caret = buffer_.Length();
    int character = buffer_.Length();
    Locate(screen, caret, character);
    return caret;
}

// Finds two things: the caret stop nearest the point, and the character under it, meaning the last
// stop at or left of the point. With stops at 0, 10 and 20, a press at 8 gives caret 1 but
// character 0. Without a text or a usable local position, both stay at the text's length.
void InputField::Locate(glm::vec2 screen, int& caret, int& character) const {
    caret = character = buffer_.Length();
    const Text* t = textComponent.Get();
    if (!t) return;
    const RectTransform::Layout placed = RectTransform::LayoutOf(t->gameObject());
    glm::vec2 local;
    if (!placed.ToLocal(screen, local)) return;
    t->Layout(UiFonts::Of(world()), placed.rect, placed.PixelScale(), layout_);
    auto stop = [&](int i) { return StopX(i, placed.rect); };
    float bestDistance = INFINITY;
    character = -1;
    for (int i = 0; i <= buffer_.Length(); ++i) {
        const float x = stop(i);
        if (const float d = std::abs(x - local.x); d < bestDistance) {
            bestDistance = d;
            caret = i;
        }
        if (x <= local.x) character = i;
    }
    // A press left of the first stop leaves -1 and one past the end gives the length; both are
    // pulled back to a real character, or 0 for empty text.
    character = std::clamp(character, 0, std::max(buffer_.Length() - 1, 0));
}

// While focused the shown text carries the caret character, which every stop after it has to
// step over.
float InputField::StopX(int position, const UiRect& rect) const {
    // With "abc" and the caret at 1 the text shows as "a|bc": position 1 reads stop 1, before the
    // caret, and position 2 reads stop 3. The result is meaningful only after layout_ was filled
    // from the currently shown text.
    const size_t k = static_cast<size_t>(focused_ && position > buffer_.Caret() ? position + 1 : position);
    return k < layout_.penX.size() ? layout_.penX[k] : rect.max.x;
}

void InputField::OnPointerDown(const PointerEventData& data) {
    // Where the press lands is read off the text as it was shown when pressed: focusing adds
    // the caret, which moves centred text.
    int at = 0;
    int character = 0;
    Locate(data.position, at, character);
    const bool wasFocused = focused_;
    Focus();
    // Focus refuses a field that is not interactable, so the press ends here.
    if (!focused_) return;
    const float now = Time::unscaledTime();
    // The press that gives focus cannot itself complete a double press, but it is recorded and can
    // be the first of one.
    const bool doublePress = wasFocused && now - lastPressTime_ <= doublePressSeconds &&
                             glm::length(data.position - lastPressPosition_) <= kDoublePressPixels;
    if (doublePress) {
        buffer_.SelectWordAt(character);
        lastPressTime_ = -1000.0f;  // a third press starts afresh
    } else {
        buffer_.SetCaret(at, false);
        lastPressTime_ = now;
    }
    lastPressPosition_ = data.position;
    RefreshDisplay();
}

void InputField::OnDrag(const PointerEventData& data) {
    if (!focused_) return;
    // Extending keeps the other end of the selection where the press put it.
    buffer_.SetCaret(CaretAt(data.position), true);
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    std::string shown = buffer_.Text();
    // The caret counts characters while insert wants bytes, and the two differ once the text holds
    // multi-byte UTF-8.
    if (focused_) shown.insert(buffer_.ByteOffset(buffer_.Caret()), 1, kCaret);
    if (Text* t = textComponent.Get()) {
        // Typed text is never markup, whichever text the field was given to show it in.
        t->richText = false;
        if (t->text != shown) t->text = shown;
    }
    if (Text* p = placeholder.Get()) p->SetEnabled(buffer_.Text().empty() && !focused_);
    // Comes after the text is updated, since the band is measured from a fresh layout of it.
    PlaceSelection();
}

// The band is made on the first selection, as a child of the text so it shares its rectangle.
void InputField::PlaceSelection() {
    Text* t = textComponent.Get();
    const bool visible = focused_ && buffer_.HasSelection() && t;
    if (!visible) {
        // The band is hidden rather than destroyed, ready for the next selection.
        if (Image* band = selectionBand_.Get()) band->gameObject().SetActive(false);
        return;
    }
    if (!selectionBand_) {
        GameObject* o = world().CreateObject("Selection", &t->gameObject().transform());
        auto* rt = o->AddComponent<RectTransform>();
        // Anchored to the left edge over the full height with its pivot on the left, so below x is
        // the distance from that edge, the size delta's x is the width, and a zero y means full
        // height.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        auto* band = o->AddComponent<Image>();
        // Presses must pass through the band to the field beneath.
        band->raycastTarget = false;
        selectionBand_ = band;
    }
    Image* band = selectionBand_.Get();
    band->color = selectionColor;
    band->gameObject().SetActive(true);
    const RectTransform::Layout placed = RectTransform::LayoutOf(t->gameObject());
    t->Layout(UiFonts::Of(world()), placed.rect, placed.PixelScale(), layout_);
    auto stop = [&](int i) { return StopX(i, placed.rect); };
    // The caret sits at one end of the selection; the band covers it too.
    const float x0 = stop(buffer_.SelectionBegin());
    const float x1 = stop(buffer_.SelectionEnd());
    auto* rt = band->gameObject().GetComponent<RectTransform>();
    // Stops are in the text's local units, so the left edge is subtracted: with the edge at -50
    // and stops at -20 and 10, the band sits at 30 and is 30 wide.
    rt->anchoredPosition = {x0 - placed.rect.min.x, 0};
    rt->sizeDelta = {std::max(x1 - x0, 0.0f), 0};
}

}  // namespace engine
