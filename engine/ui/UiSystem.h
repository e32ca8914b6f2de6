#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

struct ImDrawList;
struct ImGuiContext;

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class World;

// The user interface of one world: hands pointer events to widgets in the pointer phase (its own
// layout and hit test, no ImGui) and draws every enabled canvas into ImGui's background draw
// list in Draw, followed by the developer overlay (F1). The renderer, added after this
// subsystem, renders ImGui's draw data; with no renderer backend attached nothing is drawn
// unless SetDrawEnabled(true) asks for it (headless tests that look at the vertices).
//
// Dear ImGui keeps its current context in one process-wide pointer, so the context is made
// only by a world that draws: at the first frame begin with a renderer (before the renderer's
// own, which picks up the current context), or the first Draw or DrawList asked for. A headless
// world never touches ImGui, so worlds on other threads (the simulator's) share nothing.
//
// Keyboard entry for text fields comes from the platform layer through TypeText, Backspace,
// EditKey and Submit; like Input's events they take effect in the next pointer phase.
class UiSystem : public Subsystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void FrameBegin() override;
    void PointerPhase() override;
    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Draw() override;
    void SceneUnloading() override;

    // Canvases register themselves when they wake.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    [[nodiscard]] glm::vec2 ScreenSize() const;

    // The topmost raycast target under a window point (pixels, y up), or nullptr, as the
    // widgets stand now.
    [[nodiscard]] GameObject* Raycast(glm::vec2 screen);
    [[nodiscard]] EventSystem& Events() { return events_; }
    // Raw pointer movement of this frame, in window pixels and in a canvas's units.
    [[nodiscard]] glm::vec2 PointerDeltaPixels() const { return pointerDelta_; }
    [[nodiscard]] glm::vec2 PointerDeltaCanvas(const Canvas& canvas) const;

    // Drawing.
    void SetDrawEnabled(bool enabled) { drawOverride_ = enabled; }
    [[nodiscard]] bool DrawEnabled() const;
    // Lays out and paints every enabled canvas into `list` (Draw does this between ImGui's
    // NewFrame and Render).
    void BuildDrawList(ImDrawList& list);
    // The list Draw painted into; its vertices stay readable until the next Draw.
    [[nodiscard]] ImDrawList* DrawList();
    [[nodiscard]] ImGuiContext* Context() const { return context_; }

    // Text entry.
    void TypeText(std::string utf8) { textQueue_.push_back({TextCommand::Type, std::move(utf8)}); }
    void Backspace() { textQueue_.push_back({TextCommand::Backspace, {}}); }
    void Submit() { textQueue_.push_back({TextCommand::Submit, {}}); }
    // Caret moves, forward delete and select-all; `extend` is the shift key.
    void EditKey(InputField::EditKey key, bool extend) { textQueue_.push_back({TextCommand::Key, {}, key, extend}); }
    [[nodiscard]] bool WantsTextInput() const { return focused_.Get() != nullptr; }
    [[nodiscard]] InputField* FocusedField() const { return focused_.Get(); }
    void SetFocusedField(InputField* field);

    // Developer overlay.
    void AddOverlaySection(std::string name, std::function<void()> draw);
    void RemoveOverlaySection(const std::string& name);
    // A section of plain lines, asked for anew at every frame the overlay shows; a line that
    // begins with '*' is highlighted.
    void AddOverlayLines(std::string name, std::function<std::vector<std::string>()> lines);
    [[nodiscard]] bool OverlayVisible() const { return overlayVisible_; }
    void SetOverlayVisible(bool visible) { overlayVisible_ = visible; }
    [[nodiscard]] float SmoothedFrameSeconds() const { return smoothedFrame_; }

private:
    struct Item {
        Graphic* graphic;
        RectTransform::Layout layout;
    };
    struct TextCommand {
        enum Kind { Type, Backspace, Submit, Key } kind;
        std::string text;
        InputField::EditKey key = InputField::EditKey::Left;
        bool extend = false;
    };
    struct OverlaySection {
        std::string name;
        std::function<void()> draw;
    };

    void RebuildItems();
    // Hit test against the layout made at the start of the pointer phase.
    [[nodiscard]] GameObject* RaycastLaidOut(glm::vec2 screen);
    void Visit(GameObject& object, const RectTransform::Layout& layout);
    void DrawOverlay();
    // Makes this world's ImGui context, if it has none yet, and makes it current.
    void UseContext();
    void ApplyTextCommands();

    World& world_;
    ImGuiContext* context_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Item> items_;
    unsigned long long itemsDispatch_ = ~0ull;
    EventSystem events_;
    Ref<InputField> focused_;
    std::vector<TextCommand> textQueue_;
    std::vector<OverlaySection> sections_;
    std::optional<bool> drawOverride_;
    glm::vec2 pointerDelta_{0.0f};
    bool overlayVisible_ = false;
    float smoothedFrame_ = 1.0f / 60.0f;
    float lastUnscaledDelta_ = 1.0f / 60.0f;
};

}  // namespace engine
