/*
 * Keeps the list of analytics events the game may send and checks a given event against it. The
 * constant tables describe the fixed events, and the first call to any public method builds the
 * full list by adding the rewarded events to them. Nothing changes the list afterwards, so the
 * pointers and spans handed out stay valid until static objects are destroyed at exit. Problem
 * finds the definition by name, then compares both ways: every registered parameter must be in the
 * bag, and everything in the bag must be registered.
 */
#include "game/ads/AnalyticsEvents.h"

#include <array>
#include <optional>
#include <vector>

#include "game/ads/RewardedAdsType.h"
#include "game/publisher/AnalyticsEvent.h"

namespace game {
namespace {

using enum EventParamKind;

// The kind says which map of the bag must hold the parameter, not what the value looks like. A
// gear is a whole number, yet newGear must be sent as a double while previousGear goes as an
// integer, and currentSpeed is formatted text such as "36 KMh". Changing a kind here without
// changing the sender makes Problem report the event.
constexpr EventParam kChangedGear[] = {{"previousGear", Integer}, {"newGear", Double}, {"currentSpeed", Text}};
constexpr EventParam kEngineStop[] = {{"gear", Integer}, {"currentSpeed", Text}};
constexpr EventParam kShiftRated[] = {
    {"gear", Integer}, {"rating", Text}, {"timeLost", Double}, {"currentSpeed", Text}};
constexpr EventParam kEngineFire[] = {{"gear", Integer}};
constexpr EventParam kFinalResults[] = {
    {"lastSpeed", Integer}, {"lastNitroTapCount", Double}, {"lastMultiplier", Text}};
constexpr EventParam kCoin[] = {{"coin", Integer}};
constexpr EventParam kClaimedCar[] = {{"claimedCarIndex", Text}};
constexpr EventParam kUpgradeLevel[] = {{"upgradeLevel", Integer}};
constexpr EventParam kEngineUpgradeLevel[] = {{"engineUpgradeLevel", Integer}};
constexpr EventParam kTransmissionUpgradeLevel[] = {{"transmissionUpgradeLevel", Integer}};
constexpr EventParam kOfflineEarningUpgradeLevel[] = {{"offlineEarningUpgradeLevel", Integer}};
constexpr EventParam kCoolerUpgradeLevel[] = {{"coolerUpgradeLevel", Integer}};

// Names as the analytics back end knows them, capitals and all ("User_clicked_coolerUpgrade").
constexpr EventDefinition kNamedEvents[] = {
    {"LevelStarted", {}},
    {"LevelCompleted", {}},
    {"LevelFailed", {}},
    {"user_changedGear", kChangedGear},
    {"user_engineStop", kEngineStop},
    {"user_shiftRated", kShiftRated},
    {"user_engineFire", kEngineFire},
    {"user_finalResults", kFinalResults},
    {"user_collect_ads_x3", kCoin},
    {"user_victory_noThanks", kCoin},
    {"user_tryAgain_ads_speed_up", {}},
    {"user_tryAgain_noThanks", {}},
    {"user_continue_ads_speed_up", {}},
    {"user_exploded_noThanks", {}},
    {"user_exploded_skippedReward", {}},
    {"user_rocketLaunch_ads_rewarded", {}},
    {"user_nitroGameplay_ads_rewarded", {}},
    {"user_claimed_car", kClaimedCar},
    {"user_declined_car", {}},
    {"user_upgrade_ads_engine", kUpgradeLevel},
    {"user_upgrade_ads_transmission", kUpgradeLevel},
    {"user_upgrade_ads_offline", kUpgradeLevel},
    {"user_upgrade_ads_cooler", kUpgradeLevel},
    {"User_clicked_EngineUpgrade", kEngineUpgradeLevel},
    {"User_clicked_TransmissionUpgrade", kTransmissionUpgradeLevel},
    {"User_clicked_OfflineEarningUpgrade", kOfflineEarningUpgradeLevel},
    {"User_clicked_coolerUpgrade", kCoolerUpgradeLevel},
    {"user_shop_open", {}},
    {"user_shop_newCarUnlock", {}},
    {"user_collect_ads_+100", {}},
    {"banner_ad_tapped", {}},
    {"int_ad_tapped", {}},
    {"int_ad_impression", {}},
    {"rw_ad_tapped", {}},
    {"rw_ad_impression", {}},
    {"rw_ad_completed", {}},
    {"rw_ad_skipped", {}},
    {"rw_ad_failed", {}},
};

// Joined to each of the 11 purpose names these give 44 events, for example "rw_" + "NITRO" +
// "_tapped" = "rw_NITRO_tapped".
constexpr std::array<std::string_view, 4> kPurposeSuffixes = {"_tapped", "_completed", "_skipped", "_failed"};

// The named events, then the purpose events. The purpose names are spelled once, in
// RewardedAdsType; their events are joined from them here, once, and never change after.
struct Register {
    // Owns the characters that the last 44 names in `all` point into, because a definition holds
    // only a string_view. It must not be changed or moved to another Register once `all` is
    // filled.
    std::vector<std::string> purposeNames;
    std::vector<EventDefinition> all;

    Register() {
        // Spares reallocations only. The views are taken after the last push_back, so they do not
        // depend on this reserve.
        purposeNames.reserve(kRewardedAdsTypeNames.size() * kPurposeSuffixes.size());
        for (std::string_view purpose : kRewardedAdsTypeNames) {
            for (std::string_view suffix : kPurposeSuffixes) {
                purposeNames.push_back("rw_" + std::string(purpose) + std::string(suffix));
            }
        }
        all.assign(std::begin(kNamedEvents), std::end(kNamedEvents));
        // The loop variable must stay a reference: a view of a per-iteration copy would dangle as
        // soon as the iteration ended.
        for (const std::string& name : purposeNames) all.push_back({name, {}});
    }
};

const Register& TheRegister() {
    // Built on the first call and never copied, which keeps the views inside it valid. The
    // language makes this initialisation happen once even when several threads arrive together.
    static const Register r;
    return r;
}

const char* KindName(EventParamKind kind) {
    switch (kind) {
        case Text: return "text";
        case Integer: return "integer";
        case Double: return "double";
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    return "?";
}

// The kind a bag holds `name` as; empty when it does not hold it.
std::optional<EventParamKind> KindInBag(const Params& params, const std::string& name) {
    // The order matters when a name sits in several maps: text wins over integer, and integer over
    // double.
    if (params.Strings().count(name)) return Text;
    if (params.Ints().count(name)) return Integer;
    if (params.Doubles().count(name)) return Double;
    return std::nullopt;
}

}  // namespace

std::span<const EventDefinition> AnalyticsEvents::All() { return TheRegister().all; }

// Exact, case-sensitive match by linear scan. "User_clicked_coolerUpgrade" is found,
// "user_clicked_coolerUpgrade" gives nullptr.
const EventDefinition* AnalyticsEvents::Find(std::string_view name) {
    for (const EventDefinition& definition : TheRegister().all) {
        if (definition.name == name) return &definition;
    }
    return nullptr;
}

// Gathers every mismatch into one string, separated by "; ", instead of stopping at the first. An
// unknown name returns at once, as there is no definition to compare the parameters with.
std::string AnalyticsEvents::Problem(const AnalyticsEvent& event) {
    const EventDefinition* definition = Find(event.name);
    if (!definition) return "unknown event \"" + event.name + "\"";
    std::string problems;
    auto add = [&](const std::string& problem) {
        if (!problems.empty()) problems += "; ";
        problems += problem;
    };
    // First direction: what the definition asks for. A missing parameter skips the remaining
    // checks, which need a value to look at.
    for (const EventParam& param : definition->params) {
        const std::string name(param.name);
        const auto kind = KindInBag(event.params, name);
        if (!kind) {
            add("\"" + event.name + "\" misses \"" + name + "\"");
            continue;
        }
        if (*kind != param.kind) {
            add("\"" + event.name + "\" sends \"" + name + "\" as " + KindName(*kind) + ", registered as " +
                KindName(param.kind));
        }
        // The same name in two maps would read as two parameters at the back end.
        const size_t copies =
            event.params.Strings().count(name) + event.params.Ints().count(name) + event.params.Doubles().count(name);
        // This can come on top of a wrong kind. With "gear" in both the text and the integer map,
        // KindInBag answers text, so the event is reported once for the kind and once for the two
        // copies.
        if (copies > 1) add("\"" + event.name + "\" sends \"" + name + "\" in two kinds");
    }
    // Second direction: what the bag holds beyond the definition. It is generic because the three
    // maps have different value types. For an event registered without parameters, each entry in
    // the bag is reported.
    auto unknown = [&](const auto& map) {
        for (const auto& [name, value] : map) {
            bool registered = false;
            for (const EventParam& param : definition->params) registered = registered || param.name == name;
            if (!registered) add("\"" + event.name + "\" sends unregistered \"" + name + "\"");
        }
    };
    unknown(event.params.Strings());
    unknown(event.params.Ints());
    unknown(event.params.Doubles());
    return problems;
}

}  // namespace game
