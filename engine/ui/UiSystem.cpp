/*
 * Runs one world's UI: it lays out the canvases, routes pointer and text input to widgets, and
 * paints them with a developer overlay through an ImGui context of its own. RebuildItems flattens
 * the canvas trees into items_, which painting walks forwards and hit testing backwards, so the
 * widget drawn last is the first to be hit. PointerPhase and BuildDrawList each lay out afresh,
 * because widgets may move in between. ImGui works on a global current context, so code here
 * selects this world's before touching it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>

#include <glm/geometric.hpp>
#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

constexpr float kFrameSmoothing = 0.1f;

// What a component is to the layout pass, worked out once per component type: the pass runs
// every frame with input over every UI object, and failed cross-casts are what it would
// otherwise spend its time on.
enum KindBits : unsigned char { kGraphic = 1, kController = 2, kRect = 4, kCanvas = 8 };

// Returns the KindBits of a component's dynamic type, casting only the first time a thread meets
// that type. Keeping the type_info pointers is fine, as those objects live until the program ends.
unsigned char KindOf(const Component& c) {
    struct Entry {
        const std::type_info* type;
        unsigned char bits;
    };
    thread_local std::vector<Entry> known;
    const std::type_info& type = typeid(c);
    // By address first: comparing two type_infos compares their names, one strcmp per entry.
    for (const Entry& e : known) {
        if (e.type == &type) return e.bits;
    }
    // One type can have type_info objects at several addresses, for instance across shared
    // libraries, so a miss by address is checked by value before the casts.
    for (const Entry& e : known) {
        if (*e.type == type) return e.bits;
    }
    unsigned char bits = 0;
    if (dynamic_cast<const Graphic*>(&c)) bits |= kGraphic;
    if (dynamic_cast<const ILayoutController*>(&c)) bits |= kController;
    if (dynamic_cast<const RectTransform*>(&c)) bits |= kRect;
    if (dynamic_cast<const Canvas*>(&c)) bits |= kCanvas;
    known.push_back({&type, bits});
    return bits;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    // A press outside the focused field, or on nothing at all, ends the editing; a press on one of
    // the field's children keeps it.
    events_.onPress = [this](GameObject* hit) {
        InputField* field = focused_.Get();
        if (field && !(hit && hit->transform().IsChildOf(field->transform()))) field->Unfocus();
    };
    // Canvases made before this subsystem existed.
    for (Canvas* c : world_.FindObjectsOfType<Canvas>(true)) RegisterCanvas(*c);
}

// The renderer's backend detaches itself through the context's shutdown hook.
UiSystem::~UiSystem() {
    // DestroyContext(nullptr) would destroy whichever context is current: another world's.
    if (!context_) return;
    // Another world's context may be current and must stay so; if ours was, the pointer would
    // dangle, so none is left current.
    ImGuiContext* prev = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(prev == context_ ? nullptr : prev);
}

void UiSystem::UseContext() {
    if (context_) {
        ImGui::SetCurrentContext(context_);
        return;
    }
    // The context borrows the world's atlas instead of making one, so destroying the context
    // leaves the fonts alone.
    context_ = ImGui::CreateContext(&UiFonts::Of(world_).Atlas());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Applies to the overlay's text: Draw picks the 24 pixel font, which then shows at 18.
    io.FontGlobalScale = 0.75f;
    io.DisplaySize = ImVec2(ScreenSize().x, ScreenSize().y);
    ImGui::StyleColorsDark();
}

void UiSystem::FrameBegin() {
    // Without a renderer no context is made here, so headless runs skip that cost.
    if (world_.GetSubsystem<Renderer>()) UseContext();
}

glm::vec2 UiSystem::ScreenSize() const {
    if (const auto* input = world_.GetSubsystem<Input>()) {
        return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
    }
    // Without an Input subsystem, layout still gets a fixed portrait size to work with.
    return {540.0f, 1170.0f};
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // A canvas listed twice would be visited twice, painting its widgets double.
    for (const Ref<Canvas>& c : canvases_) {
        if (c.Get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                    canvases_.end());
}

glm::vec2 UiSystem::PointerDeltaCanvas(const Canvas& canvas) const {
    // From screen pixels to canvas units: a 30 pixel drag at a scale factor of 2 is 15 units.
    return pointerDelta_ / canvas.ScaleFactor(ScreenSize());
}

bool UiSystem::DrawEnabled() const {
    // An explicit override wins; otherwise drawing needs a context to which a renderer backend has
    // attached itself. GetIO reads the current context, so ours is swapped in and the previous one
    // put back.
    if (drawOverride_) return *drawOverride_;
    if (!context_) return false;
    ImGuiContext* prev = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    const bool renderer = ImGui::GetIO().BackendRendererName != nullptr;
    ImGui::SetCurrentContext(prev);
    return renderer;
}

ImDrawList* UiSystem::DrawList() {
    UseContext();
    return ImGui::GetBackgroundDrawList();
}

void UiSystem::SetFocusedField(InputField* field) {
    InputField* old = focused_.Get();
    // Stored before the old field's Unfocus runs, so whatever that call sets off already sees the
    // new focus. Passing the same field again does not unfocus it.
    focused_ = field;
    if (old && old != field) old->Unfocus();
}

void UiSystem::AddOverlaySection(std::string name, std::function<void()> draw) {
    // A section of the same name is replaced, and the new one goes to the end of the overlay.
    RemoveOverlaySection(name);
    sections_.push_back({std::move(name), std::move(draw)});
}

void UiSystem::AddOverlayLines(std::string name, std::function<std::vector<std::string>()> lines) {
    AddOverlaySection(std::move(name), [lines = std::move(lines)] {
        if (!lines) return;
        for (const std::string& line : lines()) {
            // A leading star marks a highlighted line and is not shown: "*low" prints "low" in
            // amber. The text goes through "%s" because TextColored takes a format, and a percent
            // sign in the line would be read as one.
            if (!line.empty() && line.front() == '*') {
                ImGui::TextColored(ImVec4(1.0f, 0.78f, 0.24f, 1.0f), "%s", line.c_str() + 1);
            } else {
                ImGui::TextUnformatted(line.c_str());
            }
        }
    });
}

void UiSystem::RemoveOverlaySection(const std::string& name) {
    sections_.erase(
        std::remove_if(sections_.begin(), sections_.end(), [&](const OverlaySection& s) { return s.name == name; }),
        sections_.end());
}

// ---------------------------------------------------------------------------------------------
// Layout: one flat list of graphics in drawing order with their placements, shared by the hit
// test and the painter.

void UiSystem::RebuildItems() {
    items_.clear();
    sorted_.clear();
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                    canvases_.end());
    for (const Ref<Canvas>& c : canvases_) {
        // Nested canvases are left out because Visit reaches them through their root; listing them
        // too would draw them twice.
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) sorted_.push_back(c.Get());
    }
    const Camera* camera = Camera::Main(world_);
    // Labels in the world of one order: the farther first, so a nearer one covers it.
    const auto nearness = [camera](const Canvas* c) {
        if (!camera || c->renderMode != Canvas::RenderMode::WorldSpace) return 0.0f;
        // Negated so that ascending order puts the far one first: distances 10 and 4 become -10
        // and -4. Other canvases count as 0 and so come after world labels of the same
        // sortingOrder; full ties keep their registration order.
        return -glm::distance(c->transform().Position(), camera->transform().Position());
    };
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : nearness(a) < nearness(b);
    });
    const glm::vec2 screen = ScreenSize();
    for (Canvas* c : sorted_) {
        if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
            Visit(c->gameObject(), c->RootLayout(screen));
        } else if (camera) {
            // A canvas that gets no layout for this camera is skipped with its whole tree.
            if (const auto layout = c->WorldLayout(screen, *camera)) Visit(c->gameObject(), *layout);
        }
    }
    // Remembers how many events had been dispatched at this layout, which is how RaycastLaidOut
    // tells that items_ may be stale.
    itemsDispatch_ = events_.DispatchCount();
}

// Walks depth first, adding an object's graphics before its children's, so children draw over
// their parent. Controllers run before the children are placed, since ApplyLayout may change what
// ChildLayout then reads.
void UiSystem::Visit(GameObject& object, const RectTransform::Layout& layout) {
    unsigned char present = 0;
    for (const auto& c : object.Components()) {
        const unsigned char kind = KindOf(*c);
        present |= kind;
        if ((kind & kController) && c->IsActiveAndEnabled()) dynamic_cast<ILayoutController&>(*c).ApplyLayout(layout);
    }
    if (present & kGraphic) {
        for (const auto& c : object.Components()) {
            // The graphic bit was set by a successful dynamic_cast for this very type, so the
            // static cast holds.
            if ((KindOf(*c) & kGraphic) && c->IsActiveAndEnabled())
                items_.push_back({static_cast<Graphic*>(c.get()), layout});
        }
    }
    for (Transform* child : object.transform().Children()) {
        GameObject& o = child->gameObject();
        if (!o.ActiveSelf() || o.IsDestroyPending()) continue;
        const RectTransform* rt = nullptr;
        bool hidden = false;
        for (const auto& c : o.Components()) {
            const unsigned char kind = KindOf(*c);
            if ((kind & kRect) && !rt) rt = static_cast<const RectTransform*>(c.get());
            // A disabled nested canvas hides its whole subtree, not just its own graphics.
            if ((kind & kCanvas) && !c->Enabled()) hidden = true;
        }
        if (hidden) continue;
        Visit(o, RectTransform::ChildLayout(layout, rt, o.transform()));
    }
}

GameObject* UiSystem::Raycast(glm::vec2 screen) {
    RebuildItems();
    return RaycastLaidOut(screen);
}

GameObject* UiSystem::RaycastLaidOut(glm::vec2 screen) {
    // Handlers earlier in the same frame may have moved or hidden widgets.
    if (itemsDispatch_ != events_.DispatchCount()) RebuildItems();
    // Backwards through the drawing order, so the topmost graphic under the point wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Graphic* g = it->graphic;
        // Checked again although Visit did so, because a graphic can be switched off after the
        // list was built.
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        glm::vec2 local;
        if (it->layout.ToLocal(screen, local) && g->HitTest(local, it->layout.rect)) return &g->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Frame hooks.

void UiSystem::PointerPhase() {
    Input* input = world_.GetSubsystem<Input>();
    pointerDelta_ = input ? input->PointerDelta() : glm::vec2(0.0f);
    // The toggle comes first, so an overlay closed by this key press no longer holds back the
    // pointer below.
    if (input && input->GetKeyDown(Key::F1)) overlayVisible_ = !overlayVisible_;
    bool overlayHasPointer = false;
    if (overlayVisible_ && DrawEnabled()) {
        UseContext();
        // ImGui works this out in NewFrame, so it reflects the overlay as of the last Draw. While
        // it is set, widgets get no pointer events.
        overlayHasPointer = ImGui::GetIO().WantCaptureMouse;
    }
    if (input && !input->Events().empty() && !overlayHasPointer) {
        RebuildItems();
        // Several events in one frame share the layout above; RaycastLaidOut rebuilds it only once
        // something has been dispatched.
        const EventSystem::Raycaster raycast = [this](glm::vec2 p) { return RaycastLaidOut(p); };
        for (const PointerEvent& e : input->Events()) events_.Process(e, raycast);
    }
    // Runs after the pointer events, so text queued for this frame goes to the field a press has
    // just focused.
    ApplyTextCommands();
}

void UiSystem::ApplyTextCommands() {
    std::vector<TextCommand> queue;
    // Swapped out first, so commands queued by a handler wait for the next call instead of growing
    // the list being walked.
    queue.swap(textQueue_);
    for (TextCommand& cmd : queue) {
        // Looked up for each command because the one before, such as a submit, may have moved the
        // focus. Commands with no focused field are dropped.
        InputField* field = focused_.Get();
        if (!field) continue;
        switch (cmd.kind) {
            case TextCommand::Type: field->Type(cmd.text); break;
            case TextCommand::Backspace: field->Backspace(); break;
            case TextCommand::Submit: field->Submit(); break;
            case TextCommand::Key: field->Edit(cmd.key, cmd.extend); break;
        }
    }
}

void UiSystem::AfterUpdate(float, float unscaledDeltaTime) {
    lastUnscaledDelta_ = unscaledDeltaTime;
    // Moves a tenth of the way to the new frame time: from 20 ms, a 30 ms frame gives 21. Frames
    // of zero length are ignored.
    if (unscaledDeltaTime > 0) smoothedFrame_ += (unscaledDeltaTime - smoothedFrame_) * kFrameSmoothing;
}

void UiSystem::SceneUnloading() {
    events_.Reset();
    focused_ = nullptr;
    // The items hold plain Graphic pointers, which must not outlive the scene's objects.
    items_.clear();
}

void UiSystem::BuildDrawList(ImDrawList& list) {
    // Painting reads glyphs from the atlas, so it has to be built before any graphic paints.
    if (!UiFonts::Of(world_).EnsureBuilt()) return;
    RebuildItems();
    Renderer* renderer = world_.GetSubsystem<Renderer>();
    UiPainter painter(list, UiFonts::Of(world_), ScreenSize().y, renderer ? &renderer->Textures() : nullptr);
    for (const Item& item : items_) {
        painter.SetTransform(item.layout.toScreen);
        item.graphic->Paint(painter, item.layout.rect);
    }
}

void UiSystem::Draw() {
    if (!DrawEnabled() || !UiFonts::Of(world_).EnsureBuilt()) return;
    UseContext();
    ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 screen = ScreenSize();
    io.DisplaySize = ImVec2(screen.x, screen.y);
    // ImGui expects a positive time step, so a paused or first frame gets a tiny one.
    io.DeltaTime = std::max(lastUnscaledDelta_, 1e-4f);
    io.FontDefault = UiFonts::Of(world_).Pick(false, 16.0f);
    if (const Input* input = world_.GetSubsystem<Input>()) {
        // The pointer's y points up and ImGui's down, hence the flip. Like the other inputs here,
        // it must be set before NewFrame reads it.
        io.MousePos = ImVec2(input->PointerPosition().x, screen.y - input->PointerPosition().y);
        io.MouseDown[0] = input->PointerHeld();
    }
    ImGui::NewFrame();
    BuildDrawList(*ImGui::GetBackgroundDrawList());
    if (overlayVisible_) DrawOverlay();
    ImGui::Render();
}

void UiSystem::DrawOverlay() {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // The window's close button clears overlayVisible_, just as F1 toggles it. End below is called
    // whatever Begin returns, as ImGui requires.
    if (ImGui::Begin("Developer", &overlayVisible_, ImGuiWindowFlags_AlwaysAutoResize)) {
        // A smoothed time of 0.02 s reads as 50 fps and 20.00 ms; zero shows 0 fps instead of
        // dividing by it.
        ImGui::Text("%.0f fps  %.2f ms", smoothedFrame_ > 0 ? 1.0f / smoothedFrame_ : 0.0f, smoothedFrame_ * 1000.0f);
        for (const OverlaySection& s : sections_) {
            if (ImGui::CollapsingHeader(s.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && s.draw) s.draw();
        }
    }
    ImGui::End();
}

}  // namespace engine
