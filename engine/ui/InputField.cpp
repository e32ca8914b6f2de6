#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

size_t CountCodepoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool Accepts(const std::string& current, std::string_view ch, InputField::ContentType type) {
    if (ch.size() == 1) {
        const char c = ch[0];
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;  // one line, no control keys
        if (type == InputField::ContentType::IntegerNumber) {
            // A minus only as the very first character.
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        }
        return true;
    }
    return type == InputField::ContentType::Standard;
}

}  // namespace

std::string InputField::Append(std::string current, std::string_view typed, ContentType type, int limit) {
    size_t count = CountCodepoints(current);
    for (size_t i = 0; i < typed.size();) {
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view ch = typed.substr(i, len);
        i += len;
        if (limit > 0 && count >= static_cast<size_t>(limit)) break;
        if (!Accepts(current, ch, type)) continue;
        current.append(ch);
        ++count;
    }
    return current;
}

void InputField::Awake() {
    if (!textComponent) textComponent = gameObject().GetComponentInChildren<Text>();
    if (Text* t = textComponent.Get()) t->richText = false;
    RefreshDisplay();
}

void InputField::SetText(std::string_view text) { Change(Append({}, text, contentType, characterLimit), true); }

void InputField::SetTextWithoutNotify(std::string_view text) {
    Change(Append({}, text, contentType, characterLimit), false);
}

void InputField::Change(std::string text, bool notify) {
    if (text == text_) return;
    text_ = std::move(text);
    RefreshDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Focus() {
    if (focused_ || !interactable) return;
    focused_ = true;
    if (auto* ui = world().GetSubsystem<UiSystem>()) ui->SetFocusedField(this);
    RefreshDisplay();
}

void InputField::Unfocus() {
    if (!focused_) return;
    focused_ = false;
    if (auto* ui = world().GetSubsystem<UiSystem>(); ui && ui->FocusedField() == this) ui->SetFocusedField(nullptr);
    RefreshDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_) return;
    Change(Append(text_, utf8, contentType, characterLimit), true);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    size_t cut = t.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
    t.erase(cut);
    Change(std::move(t), true);
}

void InputField::OnDisable() { Unfocus(); }

void InputField::OnPointerDown(const PointerEventData&) { Focus(); }

void InputField::RefreshDisplay() {
    if (Text* t = textComponent.Get()) {
        // A steady caret: a blinking one would shift centred text every half second and make
        // what a headless run shows depend on the clock.
        std::string shown = text_;
        if (focused_) shown += '|';
        if (t->text != shown) t->text = std::move(shown);
    }
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine
