#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/track/MeshBatch.h"
#include "game/track/PropPaint.h"
#include "game/track/SceneryMeshes.h"

namespace engine {
class Material;
class Texture;
class World;
}  // namespace engine

namespace game {

// Everything the strip's look shares, made once per world and kept in its resources so a
// scene reload reuses it: the materials (one per kind of surface, recoloured by the stage
// theme instead of rebuilt), the road textures, the skies, and the merged meshes of every
// stretch of road and every sign. Building a map then only creates objects that point at
// these. Nothing here touches the GPU; the renderer uploads on first draw.
//
// Pictures (road surfaces, grass grain, lettering) are the costly part to make and only a
// renderer ever looks at them, so a world without one gets materials without pictures:
// headless races build the same objects and meshes and skip the painting.
class SceneryAssets {
public:
    static constexpr int kLaneCount = 4;
    static constexpr float kLaneWidth = 3.5f;
    // One dash and one gap of the lane dividers; 50 m stretches hold whole repeats, so the
    // dashes run on across the joins.
    static constexpr float kDashRepeat = 10.0f;
    static constexpr float kKerbBlock = 2.0f;  // length of one coloured kerb block
    static constexpr float kGroundWidth = 480.0f;
    static constexpr float kBarrierWidth = 0.7f;
    static constexpr float kBarrierHeight = 1.02f;
    static constexpr float kSegmentPanels = 12.5f;  // barrier panels per 50 m stretch

    // The world's assets, made on first use; they paint pictures when the world has a renderer.
    [[nodiscard]] static SceneryAssets& Of(engine::World& world);
    // Replaces the world's assets with fresh ones that do or do not paint pictures.
    static SceneryAssets& Install(engine::World& world, bool paintPictures);

    explicit SceneryAssets(bool paintPictures);

    [[nodiscard]] bool PaintsPictures() const { return paintPictures_; }
    // `paint()` when this paints pictures, else nothing.
    [[nodiscard]] std::shared_ptr<engine::Texture> Picture(
        const std::function<std::shared_ptr<engine::Texture>()>& paint) const;

    // The road surface all stretches share: its main texture is the stage's road texture.
    [[nodiscard]] const std::shared_ptr<engine::Material>& Road() const { return road_; }
    [[nodiscard]] const std::shared_ptr<engine::Material>& Kerb() const { return kerb_; }
    [[nodiscard]] const std::shared_ptr<engine::Material>& Ground() const { return ground_; }
    // The finish line's checkers on the tarmac.
    [[nodiscard]] const std::shared_ptr<engine::Material>& Checkers() const { return checkers_; }
    // White road paint (the start line).
    [[nodiscard]] const std::shared_ptr<engine::Material>& LinePaint() const { return linePaint_; }
    [[nodiscard]] const std::shared_ptr<engine::Material>& Paint(PropPaint paint) const;

    // Made on first use, as only the ones raced are drawn; empty when no pictures are painted.
    [[nodiscard]] std::shared_ptr<engine::Texture> RoadTexture(int index);
    [[nodiscard]] std::shared_ptr<engine::Material> SkyMaterial(int themeIndex);
    // Recolours every themed material with stage `themeIndex`'s palette.
    void PaintTheme(int themeIndex);

    // Road, kerbs and ground of one stretch, centred on its middle: drawn without casting shadows.
    [[nodiscard]] const BatchedMesh& Strip(const glm::vec3& segmentSize);
    // The props of one stretch, split by whether they are worth a shadow.
    struct StretchProps {
        BatchedMesh near;  // barriers, trees, poles, boards, stands: cast shadows
        BatchedMesh far;   // hills and clouds: far outside the shadowed area
    };
    // Props of stretch `segmentIndex`, around the stretch's centre `centre`.
    [[nodiscard]] const StretchProps& SegmentProps(int segmentIndex, const glm::vec3& segmentSize,
                                                   const glm::vec3& centre);

    // A material made once under `key` (signs, lamps).
    [[nodiscard]] std::shared_ptr<engine::Material> CachedMaterial(
        const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make);
    // A merged mesh made once under `key` (gantries, prize lines, boards).
    [[nodiscard]] const BatchedMesh& CachedBatch(const std::string& key,
                                                 const std::function<BatchedMesh(SceneryAssets&)>& build);

    [[nodiscard]] SceneryMeshes& Meshes() { return meshes_; }

private:
    bool paintPictures_;
    std::shared_ptr<engine::Material> road_;
    std::shared_ptr<engine::Material> kerb_;
    std::shared_ptr<engine::Material> ground_;
    std::shared_ptr<engine::Material> checkers_;
    std::shared_ptr<engine::Material> linePaint_;
    std::array<std::shared_ptr<engine::Material>, static_cast<size_t>(PropPaint::Count)> paints_;
    std::vector<std::shared_ptr<engine::Texture>> roadTextures_;
    std::vector<std::shared_ptr<engine::Texture>> kerbTextures_;
    std::vector<std::shared_ptr<engine::Material>> skies_;

    std::map<std::pair<float, float>, BatchedMesh> strips_;
    std::map<std::pair<int, float>, StretchProps> segmentProps_;  // by number and centre z
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
    std::map<std::string, BatchedMesh> batches_;
    SceneryMeshes meshes_;
};

}  // namespace game
