/*
 * Turns the text of a cars file into a list of CarSettings, or into one line that says what is
 * wrong with it. Tables pair a JSON field name with a member pointer and, where it varies, a
 * bound; loops run a CarReader over those tables, so a new field of a known kind needs one more
 * row and no new parsing code. The first fault throws a ContentError, which ParseCars catches and
 * hands back as its error text. The shipped text takes the same path once, on first use, and both
 * accessors read that one stored outcome.
 */
#include "game/vehicle/CarContent.h"

#include <array>

#include <nlohmann/json.hpp>

#include "game/vehicle/CarContentData.h"

namespace game {
namespace {

using nlohmann::json;

// Opens every message. No file of this name is read here: the text arrives as an argument.
constexpr const char* kFile = "cars.json";

// Thrown inside ParseCars only, to leave with a message that names the offending field.
struct ContentError {
    std::string message;
};

// What a value must satisfy beyond its kind. Sizes and masses of zero would give a car with
// no body or no weight, so those are strictly positive.
enum class Bound { kAny, kAboveZero, kZeroOrMore, kZeroToOne };

// Both ends of kZeroToOne are allowed, so 0 and 1 pass, while kAboveZero refuses 0 itself.
bool Within(float value, Bound bound) {
    switch (bound) {
        case Bound::kAny: return true;
        case Bound::kAboveZero: return value > 0.0f;
        case Bound::kZeroOrMore: return value >= 0.0f;
        case Bound::kZeroToOne: return value >= 0.0f && value <= 1.0f;
    }
    // Reached only by a value that is none of the enumerators; it counts as out of bounds.
    return false;
}

// Each text finishes the sentence OutOfRange begins. kAny has none because Within accepts every
// value for it.
const char* Describe(Bound bound) {
    switch (bound) {
        case Bound::kAny: return "";
        case Bound::kAboveZero: return "must be above 0";
        case Bound::kZeroOrMore: return "must be 0 or more";
        case Bound::kZeroToOne: return "must be between 0 and 1";
    }
    return "";
}

// The owner is a parameter so that one row type serves the look, the car and the friction curve.
template <class Owner>
struct NumberField {
    const char* name;
    float Owner::*member;
    Bound bound;
};
// Kept apart from NumberField so that a fraction is refused instead of being cut down to an int.
struct WholeField {
    const char* name;
    int CarSettings::*member;
    Bound bound;
};
struct VectorField {
    const char* name;
    glm::vec3 CarLook::*member;
    Bound bound;
};
// Has no bound of its own: Look holds every colour channel to 0 to 1.
struct ColorField {
    const char* name;
    engine::Color CarLook::*member;
};
struct FlagField {
    const char* name;
    bool CarSettings::*member;
};

// Every field of a car record, in the file's order. All are required: a car written without
// one would silently take a default the designer never chose.
constexpr VectorField kLookVectors[] = {
    {"bodySize", &CarLook::bodySize, Bound::kAboveZero},
    {"cabinSize", &CarLook::cabinSize, Bound::kAboveZero},
};
constexpr ColorField kLookColors[] = {
    {"bodyColor", &CarLook::bodyColor},     {"cabinColor", &CarLook::cabinColor}, {"wheelColor", &CarLook::wheelColor},
    {"stripeColor", &CarLook::stripeColor}, {"rimColor", &CarLook::rimColor},
};
constexpr NumberField<CarLook> kLookNumbers[] = {
    {"cabinOffsetZ", &CarLook::cabinOffsetZ, Bound::kAny},
    {"spoilerHeight", &CarLook::spoilerHeight, Bound::kZeroOrMore},
    {"noseDrop", &CarLook::noseDrop, Bound::kZeroToOne},
    {"tailRise", &CarLook::tailRise, Bound::kZeroOrMore},
};
// The centre of mass values are offsets that may be negative, hence kAny for those two.
constexpr NumberField<CarSettings> kCarNumbers[] = {
    {"wheelRadius", &CarSettings::wheelRadius, Bound::kAboveZero},
    {"wheelBase", &CarSettings::wheelBase, Bound::kAboveZero},
    {"trackWidth", &CarSettings::trackWidth, Bound::kAboveZero},
    {"centerOfMassHeight", &CarSettings::centerOfMassHeight, Bound::kAny},
    {"centerOfMassZ", &CarSettings::centerOfMassZ, Bound::kAny},
    {"engineTorque", &CarSettings::engineTorque, Bound::kAboveZero},
    {"firstGearTorqueAdjustment", &CarSettings::firstGearTorqueAdjustment, Bound::kAboveZero},
};
constexpr WholeField kCarWholes[] = {
    {"vehicleMass", &CarSettings::vehicleMass, Bound::kAboveZero},
    {"maxVelocityKMh", &CarSettings::maxVelocityKMh, Bound::kAboveZero},
    {"numberOfGears", &CarSettings::numberOfGears, Bound::kAboveZero},
};
constexpr NumberField<engine::WheelFrictionCurve> kFrictionNumbers[] = {
    {"extremumSlip", &engine::WheelFrictionCurve::extremumSlip, Bound::kAboveZero},
    {"extremumValue", &engine::WheelFrictionCurve::extremumValue, Bound::kAboveZero},
    {"asymptoteSlip", &engine::WheelFrictionCurve::asymptoteSlip, Bound::kAboveZero},
    {"asymptoteValue", &engine::WheelFrictionCurve::asymptoteValue, Bound::kZeroOrMore},
    {"stiffness", &engine::WheelFrictionCurve::stiffness, Bound::kAboveZero},
};
constexpr FlagField kCarFlags[] = {
    {"wheelSpinCaps", &CarSettings::wheelSpinCaps},
};

// One car entry; `prefix` is "look." inside the look so a message names the field as the
// file spells its path.
class CarReader {
public:
    // Only a reference to the JSON object is kept, so the parsed document must outlive the reader.
    // ParseCars holds the document until the last car is read.
    CarReader(const json& object, std::string where, std::string prefix)
        : object_(object), where_(std::move(where)), prefix_(std::move(prefix)) {}

    // Checks for the key before at(), because at() would throw the library's own exception, which
    // ParseCars does not catch. A key that is present but null gets through here and fails the
    // caller's check of its kind.
    [[nodiscard]] const json& Field(const char* name) const {
        if (!object_.contains(name)) Fail("missing \"" + Path(name) + "\"");
        return object_.at(name);
    }

    // Takes 2 as well as 2.0. The bound is tested on the float that will be stored, not on the
    // text's value.
    [[nodiscard]] float Number(const char* name, Bound bound) const {
        const json& value = Field(name);
        if (!value.is_number()) Fail("\"" + Path(name) + "\" is not a number");
        const float number = value.get<float>();
        if (!Within(number, bound)) OutOfRange(name, value, "", bound);
        return number;
    }

    // The library tells 6 from 6.0 by how it is written, so 6.0 is refused here just as 6.5 is.
    [[nodiscard]] int Whole(const char* name, Bound bound) const {
        const json& value = Field(name);
        if (!value.is_number_integer()) Fail("\"" + Path(name) + "\" is not a whole number");
        const int number = value.get<int>();
        if (!Within(static_cast<float>(number), bound)) OutOfRange(name, value, "", bound);
        return number;
    }

    // 0 and 1 do not count as flags; only true and false do.
    [[nodiscard]] bool Flag(const char* name) const {
        const json& value = Field(name);
        if (!value.is_boolean()) Fail("\"" + Path(name) + "\" is not true or false");
        return value.get<bool>();
    }

    [[nodiscard]] std::string Text(const char* name) const {
        const json& value = Field(name);
        if (!value.is_string()) Fail("\"" + Path(name) + "\" is not text");
        return value.get<std::string>();
    }

    // Three numbers, each within `bound`; `shape` names them for the message ("x, y, z").
    [[nodiscard]] std::array<float, 3> Triple(const char* name, const char* shape, Bound bound) const {
        const json& value = Field(name);
        // The order of the tests matters: the size is known to be 3 before any element is indexed,
        // and indexing past the end of a const array is undefined.
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Fail("\"" + Path(name) + "\" is not [" + shape + "]");
        }
        const std::array<float, 3> parts{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        for (float part : parts) {
            // The message shows the whole triple, not the one bad part: [1.8, 0, 4] for bodySize
            // gives "look.bodySize" is [1.8,0,4], each part must be above 0.
            if (!Within(part, bound)) OutOfRange(name, value, "each part ", bound);
        }
        return parts;
    }

    // The nested reader keeps the car's label and lengthens the prefix: "look" read from the top
    // level gives "look.", so a fault below it is reported as "look.noseDrop".
    [[nodiscard]] CarReader Object(const char* name) const {
        const json& value = Field(name);
        if (!value.is_object()) Fail("\"" + Path(name) + "\" is not an object");
        return CarReader(value, where_, prefix_ + name + ".");
    }

    // Being noreturn, it lets callers use the value straight after a check without an else branch.
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError{where_ + ": " + what}; }

private:
    [[nodiscard]] std::string Path(const char* name) const { return prefix_ + name; }

    // For a wheelRadius of 0 in car 3 the line reads: cars.json: car 3: "wheelRadius" is 0, must
    // be above 0.
    [[noreturn]] void OutOfRange(const char* name, const json& value, const char* each, Bound bound) const {
        Fail("\"" + Path(name) + "\" is " + value.dump() + ", " + each + Describe(bound));
    }

    const json& object_;
    std::string where_;
    std::string prefix_;
};

CarLook Look(const CarReader& reader) {
    CarLook look;
    for (const VectorField& field : kLookVectors) {
        const auto [x, y, z] = reader.Triple(field.name, "x, y, z", field.bound);
        look.*field.member = {x, y, z};
    }
    for (const ColorField& field : kLookColors) {
        const auto [r, g, b] = reader.Triple(field.name, "r, g, b", Bound::kZeroToOne);
        look.*field.member = {r, g, b};
    }
    for (const auto& field : kLookNumbers) look.*field.member = reader.Number(field.name, field.bound);
    return look;
}

// The index counts from 0, so the number in a message is the car's place in the finished list. The
// reading order below decides which fault is reported when an entry has several.
CarSettings Car(const json& entry, size_t index) {
    const std::string where = std::string(kFile) + ": car " + std::to_string(index);
    // Without this test a bare number or string in the list would be reported as a missing "name".
    if (!entry.is_object()) throw ContentError{where + ": is not an object"};
    const CarReader reader(entry, where, "");
    CarSettings car;
    car.name = reader.Text("name");
    car.look = Look(reader.Object("look"));
    for (const auto& field : kCarNumbers) car.*field.member = reader.Number(field.name, field.bound);
    for (const WholeField& field : kCarWholes) car.*field.member = reader.Whole(field.name, field.bound);
    for (const FlagField& field : kCarFlags) car.*field.member = reader.Flag(field.name);
    const CarReader friction = reader.Object("forwardFriction");
    for (const auto& field : kFrictionNumbers)
        car.forwardFriction.*field.member = friction.Number(field.name, field.bound);
    return car;
}

struct Shipped {
    std::vector<CarSettings> cars;
    std::string error;
};

// A function-local static is initialised once, even with several threads calling, and lives until
// the program ends, so references handed out stay valid.
const Shipped& LoadShipped() {
    static const Shipped shipped = [] {
        Shipped result;
        auto parsed = CarContent::ParseCars(CarContentData::CarsJson(), result.error);
        // After a failure the list stays empty and only the error is filled; after success it is
        // the other way round.
        if (parsed) result.cars = std::move(*parsed);
        return result;
    }();
    return shipped;
}

}  // namespace

// All or nothing: one bad field in one car gives no list at all. The error is written only on
// failure, so on success it keeps whatever the caller had in it.
std::optional<std::vector<CarSettings>> CarContent::ParseCars(std::string_view text, std::string& error) {
    // The last argument turns the parser's exceptions off; broken text then comes back as a
    // discarded value.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = std::string(kFile) + ": not valid JSON";
        return std::nullopt;
    }
    try {
        // Throws on every call, so the lines after a failed check can rely on what it tested.
        const auto fail = [](const std::string& what) { throw ContentError{std::string(kFile) + ": " + what}; };
        if (!document.is_object() || !document.contains("cars")) fail("missing \"cars\"");
        const json& list = document.at("cars");
        if (!list.is_array()) fail("\"cars\" is not a list");
        // A list of 11 is refused as firmly as one of 13, because other code indexes cars by
        // number.
        if (list.size() != kCarCount) {
            fail("\"cars\" lists " + std::to_string(list.size()) + " cars, the game has " + std::to_string(kCarCount));
        }
        std::vector<CarSettings> cars;
        cars.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) cars.push_back(Car(list[i], i));
        return cars;
    } catch (const ContentError& e) {
        error = e.message;
        return std::nullopt;
    }
}

// Whichever accessor is called first does the parsing; the order of the two does not matter.
const std::vector<CarSettings>& CarContent::Cars() { return LoadShipped().cars; }

const std::string& CarContent::ShippedError() { return LoadShipped().error; }

}  // namespace game
