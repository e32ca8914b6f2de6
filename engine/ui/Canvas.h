#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class World;

// The root of a tree of UI objects drawn over the 3D view (screen-space overlay). Canvases are
// drawn in increasing sortingOrder, ties in the order they were created; within a canvas,
// parents before children and children in sibling order, so later siblings are on top.
// Disabling the component hides the tree and stops its pointer events. A CanvasScaler on the
// same object sets the scale; without one, `scaleFactor` does.
//
// A canvas under another canvas is part of its parent's tree: it keeps its switch (off hides
// its subtree) but not its own order or scale.
//
// A world-space canvas floats at its object's place in the main camera's view, turned to face
// the viewer and as large as `unitsPerMetre` canvas units to the metre make it at that
// distance (a label over a car shrinks as the car draws away); its RectTransform gives its size
// and pivot. It is not drawn while its place is behind the camera, or without a camera.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;
    float unitsPerMetre = 100.0f;

    // Pixels per canvas unit for a window of this size.
    [[nodiscard]] float ScaleFactor(glm::vec2 screen) const;
    // The canvas size in canvas units.
    [[nodiscard]] glm::vec2 Size(glm::vec2 screen) const { return screen / ScaleFactor(screen); }
    // The canvas rectangle, centred on its pivot at the middle of the window.
    [[nodiscard]] RectTransform::Layout RootLayout(glm::vec2 screen) const;
    // A world-space canvas's rectangle on a window of this size seen through `camera`; empty
    // when its place is behind the camera.
    [[nodiscard]] std::optional<RectTransform::Layout> WorldLayout(glm::vec2 screen, const Camera& camera) const;
    [[nodiscard]] bool IsRootCanvas() const;

    // Window size in pixels as the UI sees it: the UI system's, else the input's, else a phone.
    [[nodiscard]] static glm::vec2 CurrentScreenSize(const World& world);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
