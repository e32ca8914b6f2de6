/*
 * Hands recorded or live text edits to the UI one at a time, so each acts on the text and cursor
 * the one before it left.
 */
#include "app/TextEntry.h"

#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace app {

void ForwardTextEntry(const std::vector<engine::TextEdit>& edits, engine::UiSystem& ui) {
    using Kind = engine::TextEdit::Kind;
    using EditKey = engine::InputField::EditKey;
    for (const engine::TextEdit& edit : edits) {
        switch (edit.kind) {
            case Kind::Type: ui.TypeText(edit.utf8); break;
            case Kind::Backspace: ui.Backspace(); break;
            case Kind::Submit: ui.Submit(); break;
            // From here on the keys share one call, and extend is passed through unchanged.
            case Kind::Delete: ui.EditKey(EditKey::Delete, edit.extend); break;
            case Kind::Left: ui.EditKey(EditKey::Left, edit.extend); break;
            case Kind::Right: ui.EditKey(EditKey::Right, edit.extend); break;
            case Kind::Home: ui.EditKey(EditKey::Home, edit.extend); break;
            case Kind::End: ui.EditKey(EditKey::End, edit.extend); break;
            // Selecting everything has nothing to extend, so the edit's own flag is ignored.
            case Kind::SelectAll: ui.EditKey(EditKey::SelectAll, false); break;
        }
    }
}

}  // namespace app
