/*
 * Turns a gear count and a layout into a hidden lever panel in two stages. NeutralPattern or
 * MPattern first works out plain data: spots, the rails joining them and the knob's gate order,
 * all linked by spot numbers. BuildPanel then creates the rails, one gate per spot in the same
 * order, the knob on the rest gate and the tutorial finger, so a spot number also finds its gate.
 * Each rail serves twice, as a drawn bar and as a two-way neighbour link for dragging.
 * BuildSwipePanel separately makes an invisible pointer area.
 */
#include "game/controls/ShiftPatternBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/InputPanel.h"
#include "game/controls/ShiftKeys.h"
#include "game/controls/ShiftKnob.h"
#include "game/controls/SmallCircle.h"

namespace game {
namespace {

using Layout = ShiftPatternBuilder::Layout;

// Canvas units; the race canvas is about 1100–1250 units wide.
constexpr glm::vec2 kPanelSize{920.0f, 640.0f};
constexpr float kPanelCorner = 56.0f;
constexpr float kPanelInset = 46.0f;

// With four columns the outer gears stand at x = ±330; half a gate (66) more reaches 396, within
// the 414 that half the panel leaves after its inset.
constexpr float kHColumnStep = 220.0f;
constexpr float kHRowY = 200.0f;
constexpr float kGearGate = 132.0f;
constexpr float kNeutralGate = 116.0f;
// Must stay small: with four columns the inner rail points stand 110 from neutral, and the two
// radii, 44 + 58 = 102, leave a gap of only 8.
constexpr float kRailPointGate = 88.0f;

constexpr float kMRowY = 165.0f;
constexpr float kMColumnStepMax = 200.0f;
constexpr float kMGate = 126.0f;

constexpr float kRailWidth = 24.0f;
constexpr float kKnobSize = 156.0f;
constexpr float kKnobRim = 12.0f;
constexpr float kGateRing = 7.0f;
constexpr float kFingerSize = 180.0f;

const engine::Color kPlate = engine::Color::FromHex(0x0E1116, 0.62f);
const engine::Color kRail = engine::Color::FromHex(0x3A404C);
const engine::Color kGateFill = engine::Color::FromHex(0x1B1F27);
const engine::Color kGateRingColor = engine::Color::FromHex(0x5C6678);
const engine::Color kRailPointFill = engine::Color::FromHex(0x2A303B);
const engine::Color kGateLabel = engine::Color::FromHex(0x9AA4B5);
const engine::Color kNeutralLabel = engine::Color::FromHex(0x7FD1FF);
const engine::Color kKnobBody = engine::Color::FromHex(0xE0312B);
const engine::Color kKnobRimColor = engine::Color::FromHex(0x7A1410);
const engine::Color kKnobShine = engine::Color(1.0f, 1.0f, 1.0f, 0.22f);

enum class Kind { Gear, Neutral, RailPoint };

// Rails, order and rest refer to a spot by its position in Pattern::spots, never by `index`. In a
// six-gear H, gear 5 has index 5 but is spot 7.
struct Spot {
    glm::vec2 at;
    // Copied to SmallCircle::index: 0 for neutral, the gear's number, or kRailPointIndexBase plus
    // the column for a rail point.
    int index;
    Kind kind;
};

struct Pattern {
    std::vector<Spot> spots;
    // Pairs of spot numbers joined by a rail; each pair is also a pair of neighbours.
    std::vector<std::pair<int, int>> rails;
    // Spot numbers in the knob's gate order.
    std::vector<int> order;
    int rest = 0;
};

// The H: columns of gear pairs over and under the neutral rail, neutral in its middle.
Pattern NeutralPattern(int gears) {
    Pattern p;
    const int columns = (gears + 1) / 2;
    p.spots.push_back({{0.0f, 0.0f}, 0, Kind::Neutral});
    // The rail's stops, left to right: rail points and neutral.
    std::vector<int> railStops{0};
    std::vector<int> columnStop(static_cast<size_t>(columns));
    // Indexed by gear number, so entry 0 stays −1 and is not read.
    std::vector<int> gearSpot(static_cast<size_t>(gears) + 1, -1);
    for (int c = 0; c < columns; ++c) {
        const float x = (static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * kHColumnStep;
        // An odd number of columns puts the middle one at x = 0, where neutral already stands, so
        // its gears hang from spot 0 instead of a second gate there. Six gears give columns at
        // −220, 0 and 220; eight give −330, −110, 110 and 330, and neutral falls between the inner
        // two.
        if (std::fabs(x) < 1.0f) {
            columnStop[static_cast<size_t>(c)] = 0;
        } else {
            p.spots.push_back({{x, 0.0f}, ShiftPatternBuilder::kRailPointIndexBase + c, Kind::RailPoint});
            columnStop[static_cast<size_t>(c)] = static_cast<int>(p.spots.size()) - 1;
            railStops.push_back(columnStop[static_cast<size_t>(c)]);
        }
        // Column c holds gears 2c + 1 above and 2c + 2 below. With an odd gear count the last
        // column has no lower gear: for seven gears, column 3 gets 7 and skips 8.
        for (int g : {2 * c + 1, 2 * c + 2}) {
            if (g > gears) continue;
            p.spots.push_back({{x, g % 2 != 0 ? kHRowY : -kHRowY}, g, Kind::Gear});
            gearSpot[static_cast<size_t>(g)] = static_cast<int>(p.spots.size()) - 1;
            // A gear is joined only to its own column's stop, so a drag from 1 to 3 in a six-gear
            // H has to pass rail point 10 and neutral.
            p.rails.emplace_back(columnStop[static_cast<size_t>(c)], gearSpot[static_cast<size_t>(g)]);
        }
    }
    // Neutral was entered first, so the stops are out of order: seven gears give x = 0, −330,
    // −110, 110, 330. Without the sort, the loop below would join stops that are not next to each
    // other.
    std::sort(railStops.begin(), railStops.end(), [&](int a, int b) {
        return p.spots[static_cast<size_t>(a)].at.x < p.spots[static_cast<size_t>(b)].at.x;
    });
    for (size_t i = 1; i < railStops.size(); ++i) p.rails.emplace_back(railStops[i - 1], railStops[i]);
    p.order.push_back(0);
    // Entry g is gear g, with neutral at 0. Rail points are left out, so they are reachable only
    // through neighbour links.
    for (int g = 1; g <= gears; ++g) p.order.push_back(gearSpot[static_cast<size_t>(g)]);
    p.rest = 0;
    return p;
}

// The zigzag: odd gears up, even gears down, one step right per gear.
Pattern MPattern(int gears) {
    Pattern p;
    // Room for the gate centres: 920 − 92 − 126 = 702, because the outermost gates each need half
    // their width. Five gears then stand 175.5 apart and eight about 100.3, less than a gate's
    // width, which works because neighbours sit on different rows.
    const float usable = kPanelSize.x - 2.0f * kPanelInset - kMGate;
    const float step = std::min(kMColumnStepMax, usable / static_cast<float>(std::max(gears - 1, 1)));
    for (int g = 1; g <= gears; ++g) {
        const float x = (static_cast<float>(g - 1) - static_cast<float>(gears - 1) * 0.5f) * step;
        p.spots.push_back({{x, g % 2 != 0 ? kMRowY : -kMRowY}, g, Kind::Gear});
        // Without a neutral spot, gear g is simply spot g − 1, so gear 1 is spot 0, the rest gate.
        p.order.push_back(g - 1);
        if (g > 1) p.rails.emplace_back(g - 2, g - 1);
    }
    p.rest = 0;
    return p;
}

engine::GameObject* MakeRect(engine::World& world, const std::string& name, engine::Transform* parent, glm::vec2 at,
                             glm::vec2 size) {
    engine::GameObject* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return o;
}

// Returns the image so that the caller can set what only its shape uses, such as cornerRadius or
// ringThickness.
engine::Image* AddImage(engine::GameObject* o, engine::Image::Shape shape, const engine::Color& color,
                        bool catchesPointer) {
    auto* image = o->AddComponent<engine::Image>();
    image->shape = shape;
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

// The label fills its parent, so middle-centre alignment centres the text on the gate or knob. It
// ignores the pointer, leaving presses to the circle that carries the handler.
engine::Text* AddLabel(engine::World& world, engine::Transform* parent, const std::string& text, float size,
                       const engine::Color& color) {
    engine::GameObject* o = world.CreateObject("Label", parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = o->AddComponent<engine::Text>(text);
    label->fontSize = size;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// Lays a horizontal bar on the midpoint and turns it about z. Between gears 1 and 2 of a five-gear
// zigzag the offset is (175.5, −330): the centres are about 374 apart, the bar is about 398 long
// and the turn is about −62 degrees.
void DrawRail(engine::World& world, engine::Transform* parent, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Rounded ends reach into both gates, so the joint never shows.
    engine::GameObject* rail = MakeRect(world, "Rail", parent, (from + to) * 0.5f, {length + kRailWidth, kRailWidth});
    rail->transform().SetLocalRotation(glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0.0f, 0.0f, 1.0f)));
    AddImage(rail, engine::Image::Shape::RoundedRectangle, kRail, false)->cornerRadius = kRailWidth * 0.5f;
}

// The kind decides size, fill, name and label; the layout matters only for gear gates. The
// neighbour list stays empty here, since it can be filled only once all gates exist.
SmallCircle* MakeGate(engine::World& world, engine::Transform* parent, const Spot& spot, Layout layout) {
    const bool railPoint = spot.kind == Kind::RailPoint;
    const float size = railPoint                    ? kRailPointGate
                       : spot.kind == Kind::Neutral ? kNeutralGate
                       : layout == Layout::M        ? kMGate
                                                    : kGearGate;
    const std::string name = spot.kind == Kind::Gear      ? "Gate" + std::to_string(spot.index)
                             : spot.kind == Kind::Neutral ? std::string("GateN")
                                                          : "RailPoint" + std::to_string(spot.index);
    engine::GameObject* o = MakeRect(world, name, parent, spot.at, {size, size});
    // The gate's own circle catches the pointer; its ring and label only decorate.
    AddImage(o, engine::Image::Shape::Circle, railPoint ? kRailPointFill : kGateFill, true);
    engine::GameObject* ring = world.CreateObject("Ring", &o->transform());
    ring->AddComponent<engine::RectTransform>()->Stretch();
    AddImage(ring, engine::Image::Shape::Ring, kGateRingColor, false)->ringThickness = kGateRing;
    if (spot.kind == Kind::Gear) AddLabel(world, &o->transform(), std::to_string(spot.index), size * 0.42f, kGateLabel);
    if (spot.kind == Kind::Neutral) AddLabel(world, &o->transform(), "N", size * 0.42f, kNeutralLabel);
    auto* gate = o->AddComponent<SmallCircle>();
    gate->index = spot.index;
    return gate;
}

// The knob's gate references are left for BuildPanel to set. Both steps happen while the panel is
// inactive, so the references are in place before the knob wakes.
ShiftKnob* MakeKnob(engine::World& world, engine::Transform* parent, glm::vec2 at, const std::string& label) {
    engine::GameObject* o = MakeRect(world, "Knob", parent, at, {kKnobSize, kKnobSize});
    AddImage(o, engine::Image::Shape::Circle, kKnobBody, true);
    engine::GameObject* rim = world.CreateObject("Rim", &o->transform());
    rim->AddComponent<engine::RectTransform>()->Stretch();
    AddImage(rim, engine::Image::Shape::Ring, kKnobRimColor, false)->ringThickness = kKnobRim;
    engine::GameObject* shine = MakeRect(world, "Shine", &o->transform(), {-kKnobSize * 0.16f, kKnobSize * 0.18f},
                                         {kKnobSize * 0.42f, kKnobSize * 0.30f});
    AddImage(shine, engine::Image::Shape::Circle, kKnobShine, false);
    engine::Text* text = AddLabel(world, &o->transform(), label, kKnobSize * 0.5f, engine::Color::white);
    text->gameObject().SetName("GearText");
    auto* knob = o->AddComponent<ShiftKnob>();
    knob->gearText = text;
    o->AddComponent<ShiftKeys>();
    return knob;
}

engine::GameObject* MakeFinger(engine::World& world, engine::Transform* parent) {
    engine::GameObject* o = MakeRect(world, "TutorialParmak", parent, {0.0f, 0.0f}, {kFingerSize, kFingerSize});
    // The glyph's fingertip, not its middle, lands on the gate.
    o->GetComponent<engine::RectTransform>()->pivot = {0.42f, 0.96f};
    engine::Image* image = AddImage(o, engine::Image::Shape::Icon, engine::Color::white, false);
    image->SetIcon("hand-pointer-o");
    // Inactive in its own right, so showing the panel does not show the finger; the knob holds it
    // through tutorialParmak.
    o->SetActive(false);
    return o;
}

// How far the swipe area reaches above the panel holder: a swipe need not start on the lever.
constexpr float kSwipeReachAbove = 520.0f;

}  // namespace

engine::GameObject* ShiftPatternBuilder::BuildPanel(engine::World& world, engine::Transform* parent, Layout layout,
                                                    int forwardGears, const std::string& name) {
    // Both pattern functions rely on this range: a count of 4 builds five gears and 9 builds
    // eight.
    const int gears = std::clamp(forwardGears, 5, 8);
    const Pattern pattern = layout == Layout::Neutral ? NeutralPattern(gears) : MPattern(gears);

    engine::GameObject* panel = world.CreateObject(name, parent);
    // Hidden before anything is added, so that the knob wakes when the readouts first show it.
    panel->SetActive(false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kPanelSize;
    // The plate lets swipes through to the drive panel underneath.
    AddImage(panel, engine::Image::Shape::RoundedRectangle, kPlate, false)->cornerRadius = kPanelCorner;

    engine::GameObject* rails = world.CreateObject("Rails", &panel->transform());
    rails->AddComponent<engine::RectTransform>()->Stretch();
    for (const auto& [a, b] : pattern.rails) {
        DrawRail(world, &rails->transform(), pattern.spots[static_cast<size_t>(a)].at,
                 pattern.spots[static_cast<size_t>(b)].at);
    }

    std::vector<SmallCircle*> gates;
    gates.reserve(pattern.spots.size());
    // gates[i] must stay the gate of spots[i], because the rails, the order and the rest gate
    // below all look gates up by spot number.
    for (const Spot& spot : pattern.spots) gates.push_back(MakeGate(world, &panel->transform(), spot, layout));
    // Links go both ways, so a drag can return along the rail it came by.
    for (const auto& [a, b] : pattern.rails) {
        gates[static_cast<size_t>(a)]->gidilebilecekYollar.emplace_back(gates[static_cast<size_t>(b)]);
        gates[static_cast<size_t>(b)]->gidilebilecekYollar.emplace_back(gates[static_cast<size_t>(a)]);
    }

    SmallCircle* rest = gates[static_cast<size_t>(pattern.rest)];
    // The label has to match the rest spot: neutral in the H, gear 1 in the zigzag.
    ShiftKnob* knob = MakeKnob(world, &panel->transform(), pattern.spots[static_cast<size_t>(pattern.rest)].at,
                               layout == Layout::Neutral ? "N" : "1");
    knob->startingSmallCircle = rest;
    // SmallCircle::Enter ignores a drag while the knob has no current gate, so it needs one from
    // the start.
    knob->currentSmallCircle = rest;
    // In the H entry g is gear g, but in the zigzag entry g − 1 is; SmallCircle::VitesWithDelay
    // counts on the latter.
    for (int spot : pattern.order) knob->smallCircleList.emplace_back(&gates[static_cast<size_t>(spot)]->gameObject());
    knob->tutorialParmak = MakeFinger(world, &panel->transform());
    return panel;
}

engine::GameObject* ShiftPatternBuilder::BuildSwipePanel(engine::World& world, engine::Transform* parent) {
    engine::GameObject* o = world.CreateObject("InputPanelM", parent);
    o->SetActive(false);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->pivot = {0.5f, 0.0f};
    // On a stretched rect this is added to the holder's own height; with the pivot on the bottom
    // edge, all of it goes upwards.
    rect->sizeDelta = {0.0f, kSwipeReachAbove};
    rect->anchoredPosition = {0.0f, 0.0f};
    // Invisible, yet it catches the pointer.
    AddImage(o, engine::Image::Shape::Rectangle, engine::Color::clear, true);
    o->AddComponent<InputPanel>();
    return o;
}

}  // namespace game
