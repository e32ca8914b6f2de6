/*
 * Shared base for UI tests: a world with input and UI subsystems, helpers that build canvases and
 * rectangles, and a component that logs pointer events. A test builds its objects, feeds the
 * input, then ticks the world and reads the log or the object state. Input changes made before one
 * tick are seen together by that frame.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

// A headless world with input and the UI, a portrait window matching the default reference
// resolution (one canvas unit per pixel unless a test changes it).
class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Must stay declared before the two references below: members are initialised in declaration
    // order, and both subsystems are created through this world.
    World world;
    Input& input = world.AddSubsystem<Input>();
    UiSystem& ui = world.AddSubsystem<UiSystem>(world);

    // Runs before the test body, so a test that needs another scale can set its own size before
    // making a canvas.
    UiFixture() { input.SetScreenSize(1080, 1920); }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* o = world.CreateObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        o->AddComponent<CanvasScaler>();
        return o;
    }

    // A rectangle centred on `centre` (canvas units from the canvas middle).
    static GameObject* MakeRect(World& w, const std::string& name, GameObject* parent, glm::vec2 centre, glm::vec2 size,
                                bool withImage = true) {
        GameObject* o = w.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // Anchors and pivot keep their defaults, which are centred, so this offset is the
        // rectangle's middle: centre (100, 0) and size 400 by 200 on a 1080x1920 canvas span x 440
        // to 840.
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        if (withImage) o->AddComponent<Image>();
        return o;
    }
    GameObject* MakeRect(const std::string& name, GameObject* parent, glm::vec2 centre, glm::vec2 size,
                         bool withImage = true) {
        // The static version takes the world explicitly, so code without a fixture object can
        // build rectangles too.
        return MakeRect(world, name, parent, centre, size, withImage);
    }

    // Window pixel at the middle of an object's rectangle.
    static glm::vec2 ScreenCentre(GameObject* o) {
        // Corners 0 and 2 are diagonal opposites, so their average is the middle even when the
        // object is rotated or scaled.
        const auto c = o->GetComponent<RectTransform>()->GetWorldCorners();
        return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    }

    void Frame() { world.Tick(kFrame); }
    void Tap(glm::vec2 p) {
        // Press and release both come before the single tick. A test for holding or dragging has
        // to call Frame between them itself.
        input.PointerDown(p);
        input.PointerUp(p);
        Frame();
    }
};

// Writes every pointer event it gets as "name:event" into a shared log.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Keeps a reference, so the log must outlive the component. Several recorders can share one
    // log, which then shows the order of events across objects.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
    void OnPointerEnter(const PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("beginDrag", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("endDrag", d); }

    // Overwritten by each event, so it must be read before the next one arrives.
    PointerEventData last;

private:
    void Note(const char* what, const PointerEventData& d) {
        // A press on an object named "panel" is logged as "panel:down".
        log_.push_back(gameObject().Name() + ":" + what);
        last = d;
    }
    std::vector<std::string>& log_;
};

}  // namespace engine::test
