#include "game/vehicle/CarBody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vehicle/CarMeshes.h"

namespace game {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kWheelCount = 4;
// With the springs fully compressed the body's floor still clears the road by this much, so
// a bump or a hard pitch never drags the body box along the ground.
constexpr float kBumpClearance = 0.15f;
constexpr float kSuspensionDistance = 0.3f;
// The nose ray starts just ahead of the bumper so it never starts inside the car's own box.
constexpr float kRayOriginAhead = 0.05f;
// Close over the roof, so that it reads as this car's and covers little of the road ahead.
constexpr float kNameLabelAboveRoof = 0.6f;
// The name label: canvas units to the metre, its plate, the largest and smallest letters (a long
// name shrinks to fit the plate). Under the race screens, which draw at order 0 and up.
constexpr float kNameUnitsPerMetre = 200.0f;
constexpr glm::vec2 kNamePlate{380.0f, 84.0f};
constexpr float kNameFontSize = 50.0f;
constexpr float kNameMinFontSize = 24.0f;
constexpr int kNameSortingOrder = -10;
// A dark plate keeps white letters readable over sky, asphalt and paint alike.
const engine::Color kNamePlateColor{0.04f, 0.05f, 0.08f, 0.55f};

struct WheelSlot {
    const char* name;
    float side;  // +1 right, -1 left
    float end;   // +1 front, -1 rear
};
constexpr WheelSlot kWheelSlots[kWheelCount] = {
    {"RF", 1, 1},
    {"LF", -1, 1},
    {"RR", 1, -1},
    {"LR", -1, -1},
};

// nameCanvas > Holder (the plate) > Name (the text): a world-space canvas over the roof that
// the UI draws facing the camera, so the label reads from any side.
engine::GameObject* BuildNameLabel(engine::World& world, engine::GameObject& body, const CarSettings& car) {
    engine::GameObject* canvas = world.CreateObject("nameCanvas", &body.transform());
    const float roof = car.look.bodySize.y * 0.5f + car.look.cabinSize.y;
    canvas->transform().SetLocalPosition({0, roof + kNameLabelAboveRoof, 0});
    auto* rect = canvas->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kNamePlate;
    auto* label = canvas->AddComponent<engine::Canvas>();
    label->renderMode = engine::Canvas::RenderMode::WorldSpace;
    label->unitsPerMetre = kNameUnitsPerMetre;
    label->sortingOrder = kNameSortingOrder;

    engine::GameObject* holder = world.CreateObject("Holder", &canvas->transform());
    holder->AddComponent<engine::RectTransform>()->Stretch();
    auto* plate = holder->AddComponent<engine::Image>();
    plate->shape = engine::Image::Shape::RoundedRectangle;
    plate->cornerRadius = kNamePlate.y * 0.5f;
    plate->color = kNamePlateColor;
    plate->raycastTarget = false;

    engine::GameObject* name = world.CreateObject("Name", &holder->transform());
    name->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = name->AddComponent<engine::Text>();
    text->fontSize = kNameFontSize;
    text->bestFit = true;
    text->minSize = kNameMinFontSize;
    text->maxSize = kNameFontSize;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::white;
    text->raycastTarget = false;
    return canvas;
}

void SetLayerRecursive(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().Children()) SetLayerRecursive(child->gameObject(), layer);
}

// Spring compression at rest: each wheel carries a quarter of the car.
float RestCompression(const CarSettings& car) {
    // Uses the default spring because Build sets none on the colliders. For example, 1200 kg puts
    // 1200 * 9.81 / 4 = 2943 N on each wheel, and a spring of 35000 N/m would give way by about
    // 0.084 m.
    const engine::SuspensionSpring spring;
    return static_cast<float>(car.vehicleMass) * kGravity / kWheelCount / spring.spring;
}

}  // namespace

// Height of the wheel hub relative to the body's centre, usually negative, chosen for fully
// compressed springs. With a radius of 0.4 and a body 0.6 high it is 0.4 - 0.3 - 0.15 = -0.05: the
// hub is then 0.4 above the road, the body's centre 0.45 and its floor 0.15.
float CarBody::HubHeight(const CarSettings& car) {
    return car.wheelRadius - car.look.bodySize.y * 0.5f - kBumpClearance;
}

// Height of the body's centre above the road when the car stands still. Continuing the numbers
// above with a compression of 0.084, the wheel hangs 0.216 below its mount, so the centre is at
// 0.4 + 0.216 + 0.05 = 0.666.
float CarBody::RestHeight(const CarSettings& car) {
    // A car too heavy for its springs would compress them past their travel; the clamp keeps it at
    // the fully compressed height instead of sinking it further.
    const float extension = std::max(0.0f, kSuspensionDistance - RestCompression(car));
    return car.wheelRadius + extension - HubHeight(car);
}

std::array<engine::GameObject*, CarBody::kWheelCount> CarBody::AddLook(engine::World& world, engine::GameObject& body,
                                                                       const CarSettings& car) {
    const CarLook& look = car.look;
    const CarMeshes& meshes = CarMeshes::For(world, car, car.wheelRadius - RestHeight(car));
    // The paint first: the shop and the boss tint recolour the first material.
    body.AddComponent<engine::MeshRenderer>(
        meshes.body, std::vector<std::shared_ptr<engine::Material>>{CarMeshes::Paint(look), CarMeshes::Stripe(look)});
    engine::GameObject* cabin = world.CreateObject("Cabin", &body.transform());
    cabin->transform().SetLocalPosition({0, (look.bodySize.y + look.cabinSize.y) * 0.5f, look.cabinOffsetZ});
    cabin->AddComponent<engine::MeshRenderer>(
        meshes.cabin, std::vector<std::shared_ptr<engine::Material>>{meshes.glass, meshes.tailLamp, meshes.headLamp});
    const std::vector<std::shared_ptr<engine::Material>> wheelMaterials{meshes.rubber, meshes.rim};
    std::array<engine::GameObject*, kWheelCount> wheels{};
    for (int i = 0; i < kWheelCount; ++i) {
        const WheelSlot& slot = kWheelSlots[i];
        const glm::vec3 hub{slot.side * car.trackWidth * 0.5f, HubHeight(car), slot.end * car.wheelBase * 0.5f};
        engine::GameObject* mesh = world.CreateObject(std::string(slot.name) + "_mesh", &body.transform());
        mesh->transform().SetLocalPosition(hub);
        mesh->AddComponent<engine::MeshRenderer>(meshes.wheel, wheelMaterials);
        wheels[static_cast<size_t>(i)] = mesh;
    }
    return wheels;
}

// Has the same root and CarBody layout as Build but no rigidbody, colliders, tag or layer, so it
// takes no part in the physics.
engine::GameObject* CarBody::BuildPreview(engine::World& world, const std::string& name, const CarSettings& car,
                                          engine::Transform* parent) {
    engine::GameObject* root = world.CreateObject(name, parent);
    engine::GameObject* body = world.CreateObject("CarBody", &root->transform());
    body->transform().SetLocalPosition({0, RestHeight(car), 0});
    AddLook(world, *body, car);
    return root;
}

CarBody::Parts CarBody::Build(engine::World& world, const std::string& name, const CarSettings& car) {
    Parts parts;
    parts.root = world.CreateObject(name);
    parts.body = world.CreateObject("CarBody", &parts.root->transform());
    engine::GameObject& body = *parts.body;
    body.SetTag("Player");
    body.transform().SetLocalPosition({0, RestHeight(car), 0});

    parts.rigidbody = body.AddComponent<engine::Rigidbody>();
    parts.rigidbody->SetMass(static_cast<float>(car.vehicleMass));
    auto* box = body.AddComponent<engine::BoxCollider>();
    box->SetSize(car.look.bodySize);

    const std::array<engine::GameObject*, kWheelCount> meshes = AddLook(world, body, car);

    const float halfLength = car.look.bodySize.z * 0.5f;
    for (int i = 0; i < kWheelCount; ++i) {
        const WheelSlot& slot = kWheelSlots[i];
        engine::GameObject* wheelObject = world.CreateObject(slot.name, &body.transform());
        wheelObject->transform().SetLocalPosition(meshes[static_cast<size_t>(i)]->transform().LocalPosition());
        auto* wheel = wheelObject->AddComponent<engine::WheelCollider>();
        wheel->SetRadius(car.wheelRadius);
        wheel->SetSuspensionDistance(kSuspensionDistance);
        wheel->SetForwardFriction(car.forwardFriction);
        parts.wheels[i] = {wheel, meshes[static_cast<size_t>(i)]};
    }

    parts.centerOfMass = world.CreateObject("centerOfMass", &body.transform());
    parts.centerOfMass->transform().SetLocalPosition({0, car.centerOfMassHeight, car.centerOfMassZ});
    parts.rayCastObj = world.CreateObject("rayCastObj", &body.transform());
    parts.rayCastObj->transform().SetLocalPosition({0, 0, halfLength + kRayOriginAhead});

    parts.nameCanvas = BuildNameLabel(world, body, car);

    SetLayerRecursive(body, kCarLayer);
    return parts;
}

// A null body skips only the rigidbody settings; the wheels are still configured. The mass given
// here replaces the one Build set.
void CarBody::SetUpDrive(engine::GameObject& car, engine::Rigidbody* body, int vehicleMass) {
    constexpr float kAngularDrag = 0.05f;
    constexpr float kMaxAngularVelocity = 14.0f;
    constexpr float kMaxDepenetrationVelocity = 8.0f;
    // Both counts below are 20, so the configured number of sub-steps is the same on either side
    // of this speed.
    constexpr float kSubstepSpeedThreshold = 1000.0f;
    constexpr int kSubstepsBelow = 20;
    constexpr int kSubstepsAbove = 20;
    if (body) {
        body->SetUseGravity(true);
        body->SetMass(static_cast<float>(vehicleMass));
        body->SetDrag(0.0f);
        body->SetAngularDrag(kAngularDrag);
        body->SetMaxAngularVelocity(kMaxAngularVelocity);
        body->SetMaxDepenetrationVelocity(kMaxDepenetrationVelocity);
        body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
        // Sweeps the car along its path instead of testing only where each step ends; at 60 m/s a
        // step of 0.02 s covers 1.2 m, enough to jump over a thin obstacle.
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    // Sub-stepping is one setting for the whole vehicle, so any one wheel carries it.
    if (engine::WheelCollider* first = car.GetComponentInChildren<engine::WheelCollider>()) {
        first->ConfigureVehicleSubsteps(kSubstepSpeedThreshold, kSubstepsBelow, kSubstepsAbove);
        first->SetAdaptiveSubsteps(true);
    }
}

// Entry i of both arrays must be the same wheel, as in Parts::wheels. A pair with either object
// gone is skipped and the others are still posed.
void CarBody::PoseVisibleWheels(const std::array<engine::Ref<engine::WheelCollider>, 4>& physics,
                                const std::array<engine::Ref<engine::GameObject>, 4>& meshes) {
    for (size_t i = 0; i < physics.size(); ++i) {
        const engine::WheelCollider* w = physics[i].Get();
        engine::GameObject* mesh = meshes[i].Get();
        if (!w || !mesh) continue;
        glm::vec3 position;
        glm::quat rotation;
        w->GetWorldPose(position, rotation);
        // The pose is in world space, so it is set as such even though the mesh is a child of the
        // body; setting it as a local pose would apply the body's movement twice.
        mesh->transform().SetPositionAndRotation(position, rotation);
    }
}

// With no label or no main camera it does nothing, and the label keeps its last direction.
void CarBody::FaceNameLabelToCamera(engine::World& world, engine::GameObject* nameCanvas) {
    if (!nameCanvas) return;
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return;
    engine::Transform& label = nameCanvas->transform();
    const glm::vec3 eye = camera->transform().Position();
    // Look at the camera taken at the label's own height.
    label.LookAt({eye.x, label.Position().y, eye.z});
}

}  // namespace game
