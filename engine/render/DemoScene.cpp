/*
 * Fills a world with a small driving scene made from generated meshes and textures, and returns
 * handles to the parts a caller may want to move or recolour. Build sets sky, fog and sun first,
 * lays the ground and road, then calls BuildScenery and BuildCar. The smoke comes after the car
 * because its emitters hang from it, and the camera comes last. Visible solids go through one
 * helper that places an object and gives it a renderer, and repeated shapes share their meshes and
 * materials.
 */
#include "engine/render/DemoScene.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"

namespace engine {
namespace {

constexpr float kRoadWidth = 8.0f;
constexpr float kRoadLength = 420.0f;
// Starting behind the origin, the road covers z = -30 to 390, so the camera at z = -7.8 still has
// road beneath it.
constexpr float kRoadStart = -30.0f;

// The position is local to the parent, or a world position without one. Mesh and material arrive
// as shared pointers, so one of either can serve several objects.
GameObject* Solid(World& world, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const glm::vec3& position, Transform* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

std::shared_ptr<Material> Lit(Color c, float gloss = 0.0f) {
    auto m = Material::Create(ShaderKind::Lit, c);
    // A gloss of 0 leaves the material's own default in place instead of writing a 0.
    if (gloss > 0.0f) m->SetFloat(Material::kGlossiness, gloss);
    return m;
}

// Builds the car as one parent with the parts below it, so moving the parent moves them together.
// Heights are measured from the road at y = 0. The scene comes in by reference because the paint
// is stored in it.
GameObject* BuildCar(World& world, DemoScene& scene) {
    GameObject* car = world.CreateObject("Car");
    Transform* root = &car->transform();

    scene.carPaint = Lit(DemoScene::kCarColor, 0.55f);
    scene.carPaint->SetFloat(Material::kOutline, 0.025f);
    // The body: a low slab with a raised rear deck and a spoiler, one mesh in the paint.
    const auto slab = MeshFactory::Box({1.84f, 0.5f, 4.3f});
    const auto deck = MeshFactory::Box({1.7f, 0.16f, 1.1f});
    const auto wing = MeshFactory::Box({1.76f, 0.06f, 0.36f});
    const auto strut = MeshFactory::Box({0.08f, 0.22f, 0.16f});
    // The parts hold raw pointers, so the shared meshes above have to stay alive until Merge
    // returns. Offsets are relative to the body, which itself sits 0.55 up: the wing at 0.62 ends
    // up 1.17 above the road.
    const std::array<MeshPart, 5> bodyParts{{
        {slab.get(), glm::mat4(1.0f), 0},
        {deck.get(), glm::translate(glm::mat4(1.0f), {0.0f, 0.32f, -1.45f}), 0},
        {wing.get(), glm::translate(glm::mat4(1.0f), {0.0f, 0.62f, -1.95f}), 0},
        {strut.get(), glm::translate(glm::mat4(1.0f), {0.6f, 0.46f, -1.95f}), 0},
        {strut.get(), glm::translate(glm::mat4(1.0f), {-0.6f, 0.46f, -1.95f}), 0},
    }};
    Solid(world, "Body", MeshFactory::Merge(bodyParts), scene.carPaint, {0.0f, 0.55f, 0.0f}, root);

    auto glass = Lit({0.16f, 0.20f, 0.27f, 1.0f}, 0.9f);
    glass->SetFloat(Material::kOutline, 0.02f);
    Solid(world, "Cabin", MeshFactory::Box({1.46f, 0.46f, 1.9f}), glass, {0.0f, 1.03f, -0.1f}, root);

    auto lamp = Lit({0.5f, 0.02f, 0.02f, 1.0f});
    lamp->SetColor(Material::kEmissionColor, {0.9f, 0.08f, 0.05f, 1.0f});
    for (const float x : {-0.66f, 0.66f}) {
        Solid(world, "BackLight", MeshFactory::Box({0.36f, 0.1f, 0.04f}), lamp, {x, 0.66f, -2.16f}, root);
    }

    const auto tyre = MeshFactory::Cylinder(0.37f, 0.3f, 28, MeshFactory::Axis::X);
    // Slightly wider than the tyre, 0.32 against 0.30, so the rim's end faces do not coincide with
    // the tyre's and flicker.
    const auto rim = MeshFactory::Cylinder(0.22f, 0.32f, 20, MeshFactory::Axis::X);
    auto rubber = Lit({0.07f, 0.07f, 0.08f, 1.0f});
    auto metal = Lit({0.78f, 0.80f, 0.84f, 1.0f}, 0.7f);
    // The hub height equals the tyre's radius, 0.37, so the tyres just touch the road.
    for (const glm::vec3 at : {glm::vec3{0.86f, 0.37f, 1.38f}, glm::vec3{-0.86f, 0.37f, 1.38f},
                               glm::vec3{0.86f, 0.37f, -1.32f}, glm::vec3{-0.86f, 0.37f, -1.32f}}) {
        GameObject* wheel = Solid(world, "Wheel", tyre, rubber, at, root);
        // The rim hangs from the wheel, not from the car, so it follows when the wheel turns.
        Solid(world, "Rim", rim, metal, {0.0f, 0.0f, 0.0f}, &wheel->transform());
    }
    // A soft dark patch under the body grounds the car where the sun's shadow falls aside.
    auto blob = Material::Create(ShaderKind::Unlit, {0.0f, 0.0f, 0.0f, 0.55f});
    blob->SetBlend(BlendMode::Alpha);
    blob->SetMainTexture(TextureFactory::SoftDot(64));
    GameObject* contact =
        Solid(world, "ContactShadow", MeshFactory::Plane({2.6f, 5.2f}), blob, {0.0f, 0.01f, 0.0f}, root);
    // The patch is itself a painted shadow, so it must not cast another.
    contact->GetComponent<MeshRenderer>()->castShadows = false;
    return car;
}

// Run on both emitters so that the two plumes match. At 22 particles a second, each living at most
// 1.8 seconds, about 40 are alive at once per emitter.
void ConfigureSmoke(ParticleSystem& s) {
    s.main.startLifetime = {1.0f, 1.8f};
    s.main.startSpeed = {1.2f, 2.8f};
    s.main.startSize = {0.5f, 0.9f};
    s.main.startRotation = {0.0f, 360.0f};
    s.main.rotationSpeed = {-40.0f, 40.0f};
    s.main.startColor = ParticleSystem::ColorRange({0.80f, 0.80f, 0.82f, 0.45f}, {0.94f, 0.94f, 0.95f, 0.6f});
    s.main.gravityModifier = -0.04f;
    s.main.drag = 0.9f;
    s.emission.rateOverTime = 22.0f;
    s.shape.shape = ParticleSystem::Shape::Cone;
    s.shape.angle = 30.0f;
    s.shape.radius = 0.25f;
    // Puffs grow to 3.2 times their starting size while their alpha falls to 0, so they thin out
    // instead of popping away.
    s.sizeOverLifetime = {true, 1.0f, 3.2f};
    s.colorOverLifetime = {true, Color::white, {1.0f, 1.0f, 1.0f, 0.0f}};
}

void BuildScenery(World& world) {
    auto leaves = Lit({0.24f, 0.55f, 0.22f, 1.0f});
    auto bark = Lit({0.42f, 0.28f, 0.16f, 1.0f});
    const auto crown = MeshFactory::LowPolySphere(1.6f, 1);
    const auto trunk = MeshFactory::Cylinder(0.18f, 1.6f, 8);
    for (int i = 0; i < 24; ++i) {
        for (const float side : {-1.0f, 1.0f}) {
            // Trees on one side stand 16 m apart, and the right side is shifted by 7 m so that
            // pairs do not line up: z runs from 6 to 374 on the left and from 13 to 381 on the
            // right, short of the road's end.
            const float z = 6.0f + static_cast<float>(i) * 16.0f + (side > 0 ? 7.0f : 0.0f);
            // (i * 7) % 5 cycles through 0, 2, 4, 1, 3, which looks irregular but is the same on
            // every run. Trees stand 9 to 13 m from the road's middle.
            const float x = side * (kRoadWidth * 0.5f + 5.0f + static_cast<float>((i * 7) % 5));
            GameObject* tree = world.CreateObject("Tree");
            tree->transform().SetPosition({x, 0.0f, z});
            Solid(world, "Trunk", trunk, bark, {0.0f, 0.8f, 0.0f}, &tree->transform());
            Solid(world, "Crown", crown, leaves, {0.0f, 2.5f, 0.0f}, &tree->transform());
        }
    }
    auto finish = Material::Create(ShaderKind::Lit);
    finish->SetMainTexture(TextureFactory::Checkered(128, 8));
    finish->SetTextureScale(Material::kMainTex, {4.0f, 0.5f});
    // Raised 12 mm above the road so that the two surfaces do not fight for the same depth; the
    // ground lies 20 mm below the road for the same reason.
    GameObject* line =
        Solid(world, "FinishLine", MeshFactory::Plane({kRoadWidth, 2.0f}), finish, {0.0f, 0.012f, 90.0f});
    line->GetComponent<MeshRenderer>()->castShadows = false;
}

}  // namespace

// Adds to whatever the world already holds and overwrites its render settings, so a second call on
// the same world would leave two cars and two cameras. The object pointers returned are raw and do
// not keep the objects alive.
DemoScene DemoScene::Build(World& world) {
    DemoScene scene;
    RenderSettings& rs = RenderSettings::Of(world);
    rs.skybox = Material::Sky(kSkyTop, kSkyHorizon, kSkyBottom, 1.6f);
    rs.fog = true;
    rs.fogMode = FogMode::ExponentialSquared;
    // With the squared formula, fog covers about half of a surface's colour at 100 m (0.85² =
    // 0.72) and more than 99 % at 300 m.
    rs.fogDensity = 0.0085f;
    // Matches the sky's horizon, so distant ground fades into the sky without a visible edge.
    rs.fogColor = kSkyHorizon;
    rs.ambientLight = {0.46f, 0.50f, 0.58f, 1.0f};

    scene.sun = world.CreateObject("Sun");
    // From behind on the right: the back of the car is lit and its shadow falls to the left.
    scene.sun->transform().SetRotation(EulerDegrees({45.0f, -55.0f, 0.0f}));
    Light* light = scene.sun->AddComponent<Light>();
    light->intensity = 0.9f;
    light->shadowStrength = 0.75f;

    auto grass = Material::Create(ShaderKind::Lit);
    grass->SetMainTexture(TextureFactory::Noise(128, {0.36f, 0.58f, 0.26f, 1.0f}, 0.08f, 3));
    // One repeat per 10 m in both directions on the 600 by 900 m plane.
    grass->SetTextureScale(Material::kMainTex, {60.0f, 90.0f});
    GameObject* ground = Solid(world, "Ground", MeshFactory::Plane({600.0f, 900.0f}), grass, {0.0f, -0.02f, 300.0f});
    ground->GetComponent<MeshRenderer>()->castShadows = false;

    scene.roadSurface = Material::Create(ShaderKind::Lit);
    scene.roadSurface->SetMainTexture(TextureFactory::Asphalt(256));
    // One repeat of the texture per 8 m of road: a dash and a gap.
    scene.roadSurface->SetTextureScale(Material::kMainTex, {1.0f, kRoadLength / kRoadWidth});
    scene.road = Solid(world, "Road", MeshFactory::Plane({kRoadWidth, kRoadLength}), scene.roadSurface,
                       {0.0f, 0.0f, kRoadStart + kRoadLength * 0.5f});
    scene.road->GetComponent<MeshRenderer>()->castShadows = false;

    BuildScenery(world);
    scene.car = BuildCar(world, scene);

    // Tyre smoke at both rear wheels, drifting back and out; the right one is a child of
    // the left so that one Play or Stop drives both.
    GameObject* left = world.CreateObject("TyreSmoke", &scene.car->transform());
    left->transform().SetLocalPosition({-0.9f, 0.2f, -1.45f});
    left->transform().SetLocalRotation(EulerDegrees({-15.0f, 200.0f, 0.0f}));
    GameObject* right = world.CreateObject("TyreSmoke", &scene.car->transform());
    right->transform().SetLocalPosition({0.9f, 0.2f, -1.45f});
    right->transform().SetLocalRotation(EulerDegrees({-15.0f, 160.0f, 0.0f}));
    // Reparented after its pose is set, since the offsets above are measured from the car and not
    // from the left emitter.
    right->transform().SetParent(&left->transform(), true);
    scene.smoke = left->AddComponent<ParticleSystem>();
    ConfigureSmoke(*scene.smoke);
    ConfigureSmoke(*right->AddComponent<ParticleSystem>());

    scene.camera = world.CreateObject("Main Camera");
    scene.camera->SetTag(Camera::kMainCameraTag);
    scene.camera->transform().SetPosition({0.0f, 3.4f, -7.8f});
    // Aiming depends on where the camera stands, so the position is set first. The camera has no
    // parent and does not follow the car by itself.
    scene.camera->transform().LookAt({0.0f, 0.9f, 5.0f});
    Camera* camera = scene.camera->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    // Fog is practically solid well before 600 m, so the cut at the far plane does not show.
    camera->farClipPlane = 600.0f;
    return scene;
}

}  // namespace engine
