/*
 * Holds analytics events and tuning reads to their registers, then checks how both are shown as
 * overlay text. Events are built in memory and go straight to the matcher, through a JSON line and
 * back, or through a sink that records them while forwarding. Tuning values are set as text on a
 * local RemoteConfig, and it is the typed reads that create the records which the register checks
 * and the overlay then use. Most expectations are exact strings, so rewording a message or
 * changing the spacing of a line fails here.
 */
#include "game/ads/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/ads/AdManager.h"
#include "game/ads/RegisteredEventSink.h"
#include "game/publisher/AnalyticsEvent.h"
#include "game/publisher/MemoryAnalyticsSink.h"

namespace game {
namespace {

// Fixes the level at 3, since the tests that use it look at names and parameters. With no second
// argument the event carries no parameters.
AnalyticsEvent Event(std::string name, Params params = {}) {
    return AnalyticsEvent{std::move(name), 3, std::move(params)};
}

TEST(AnalyticsEvents, NamesAreUniqueAndEveryPurposeHasItsFourEvents) {
    std::set<std::string_view> names;
    for (const EventDefinition& definition : AnalyticsEvents::All()) {
        EXPECT_TRUE(names.insert(definition.name).second) << definition.name;
    }
    // Builds the names through AdManager instead of listing them, so a purpose added to the enum
    // and its count fails here until its four events are registered.
    for (int i = 0; i < kRewardedAdsTypeCount; ++i) {
        const auto type = static_cast<RewardedAdsType>(i);
        for (const char* suffix : {"_tapped", "_completed", "_skipped", "_failed"}) {
            const std::string name = AdManager::RewardedEventName(type, suffix);
            const EventDefinition* definition = AnalyticsEvents::Find(name);
            // Has to stop the test on a miss, because the next line dereferences the definition.
            ASSERT_NE(definition, nullptr) << name;
            EXPECT_TRUE(definition->params.empty()) << name;
        }
    }
    // Lookup goes by exact spelling: TRANMISSION is the registered form and TRANSMISSION finds
    // nothing. Respelling the name on one side alone would cut its events off from the register.
    EXPECT_NE(AnalyticsEvents::Find("rw_UPGRADE_TRANMISSION_skipped"), nullptr);
    EXPECT_EQ(AnalyticsEvents::Find("rw_UPGRADE_TRANSMISSION_skipped"), nullptr);
    // The purchase events begin with a capital; the cooler's ends in a small c.
    EXPECT_NE(AnalyticsEvents::Find("User_clicked_coolerUpgrade"), nullptr);
    EXPECT_EQ(AnalyticsEvents::Find("User_clicked_CoolerUpgrade"), nullptr);
    EXPECT_EQ(AnalyticsEvents::Find("user_clicked_EngineUpgrade"), nullptr);
}

// A number's kind is part of the match: 2.0 passes for "newGear" while 2 is reported as an
// integer. Params also keeps the kinds apart, so setting "coin" to 5 and then to 5.0 leaves both
// in place and is reported, not overwritten.
TEST(AnalyticsEvents, ProblemsNameWhatDoesNotMatch) {
    const struct {
        const char* what;
        AnalyticsEvent event;
        const char* problem;  // empty: the event matches
    } cases[] = {
        {"as registered",
         Event("user_changedGear", Params().Set("previousGear", 1).Set("newGear", 2.0).Set("currentSpeed", "45 KMh")),
         ""},
        {"no bag where none is registered", Event("LevelStarted"), ""},
        {"unknown name", Event("user_changedgear"), "unknown event \"user_changedgear\""},
        {"a double sent as an integer",
         Event("user_changedGear", Params().Set("previousGear", 1).Set("newGear", 2).Set("currentSpeed", "45 KMh")),
         "\"user_changedGear\" sends \"newGear\" as integer, registered as double"},
        {"a parameter left out", Event("user_collect_ads_x3"), "\"user_collect_ads_x3\" misses \"coin\""},
        {"a parameter not registered", Event("rw_ad_completed", Params().Set("coin", 5)),
         "\"rw_ad_completed\" sends unregistered \"coin\""},
        {"the same name in two kinds", Event("user_victory_noThanks", Params().Set("coin", 5).Set("coin", 5.0)),
         "\"user_victory_noThanks\" sends \"coin\" in two kinds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnalyticsEvents::Problem(c.event), c.problem);
    }
}

TEST(AnalyticsEvents, EventsFileLinesReadBackAsSent) {
    // Takes one parameter of each kind. The zero double is the delicate one: it must come back as
    // a double, or the register check on the event read back would report it.
    const AnalyticsEvent sent = Event(
        "user_finalResults", Params().Set("lastSpeed", 187).Set("lastNitroTapCount", 0.0).Set("lastMultiplier", "x4"));
    const auto read = AnalyticsEvent::FromJsonLine(sent.ToJsonLine());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToJsonLine(), sent.ToJsonLine());
    EXPECT_EQ(AnalyticsEvents::Problem(*read), "");

    // The reader is strict about kinds in both directions: 1.5 is refused under "ints" and a bare
    // 2 under "doubles". A writer therefore has to keep whole doubles distinguishable from
    // integers.
    const struct {
        const char* line;
        const char* error;
    } bad[] = {
        {"not json", "not a JSON object"},
        {R"({"level":3})", "no \"name\" text"},
        {R"({"name":"x","level":2.5})", "no whole \"level\""},
        {R"({"name":"x","level":2,"ints":{"a":1.5}})", "\"a\" in \"ints\" holds 1.5"},
        {R"({"name":"x","level":2,"doubles":{"a":2}})", "\"a\" in \"doubles\" holds 2"},
        {R"({"name":"x","level":2,"other":{"a":"b"}})", "\"a\" in \"other\" holds \"b\""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(AnalyticsEvent::FromJsonLine(c.line, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(RegisteredEventSink, ForwardsEverythingAndKeepsTheStrayOnesAndTheLast) {
    MemoryAnalyticsSink next;
    RegisteredEventSink sink(&next);
    sink.Send(Event("LevelStarted"));
    sink.Send(Event("user_unknown"));
    sink.Send(Event("user_unknown"));
    EXPECT_EQ(next.Events().size(), 3u);
    // Repeats are not merged: the same unknown name sent twice gives two problems and a count of
    // 2, and both events still reach the next sink.
    EXPECT_EQ(sink.Problems().size(), 2u);
    EXPECT_EQ(sink.CountOf("user_unknown"), 2);
    // Brings the total to 23 events, enough to fill the recent list. It then stays at
    // kRecentEvents, with the newest at the back.
    for (int i = 0; i < 20; ++i) sink.Send(Event("rw_ad_failed"));
    EXPECT_EQ(sink.Recent().size(), RegisteredEventSink::kRecentEvents);
    EXPECT_EQ(sink.Recent().back().name, "rw_ad_failed");
}

}  // namespace
}  // namespace game

#include "game/ads/AdSettings.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/RemoteConfig.h"

namespace game {
namespace {

TEST(AdSettings, ReadsRegisteredKeysAndFallsBackToTheirDefaults) {
    RemoteConfig tuning;
    tuning.Set("ad_interval", "12");
    // Upper case on purpose: the flag must still read as false.
    tuning.Set("is_banner_active", "FALSE");
    tuning.Set("ad_level_interval", "two");  // does not parse: the default stands
    tuning.Set("banner_ad_unit", "00112233445566778899aabbccddeeff");
    const AdSettings s = AdSettings::FromTuning(tuning);
    EXPECT_EQ(s.adInterval, 12);
    EXPECT_FALSE(s.bannerActive);
    EXPECT_EQ(s.adLevelInterval, 2);
    EXPECT_EQ(s.interstitialStartLevel, 1);
    EXPECT_EQ(s.timeScale, 1.0f);
    EXPECT_EQ(s.bannerAdUnits, std::vector<std::string>{"00112233445566778899aabbccddeeff"});
    // Guards the index on the next line. The unit was not set above, so this is the default,
    // checked by length only.
    ASSERT_EQ(s.rewardedVideoAdUnits.size(), 1u);
    EXPECT_EQ(s.rewardedVideoAdUnits[0].size(), 32u);
    for (const std::string& token : s.milestoneTokens) EXPECT_EQ(token.size(), 6u) << token;
    EXPECT_EQ(tuning.Reads().size(), 11u);
    for (const TuningReadRecord& read : tuning.Reads()) {
        // Compares the default passed at the place of reading with the registered one, so the two
        // cannot drift apart unnoticed.
        EXPECT_EQ(TuningKeys::Problem(read.key, read.kind, read.defaultText), "");
        EXPECT_NE(TuningKeys::Find(read.key, "AdManager"), nullptr) << read.key;
    }
}

}  // namespace
}  // namespace game

#include "game/ads/TelemetryOverlay.h"

namespace game {
namespace {

TEST(TelemetryOverlay, ListsTheValuesInForceMarkingThoseFromTheFile) {
    RemoteConfig tuning;
    tuning.Set("ad_interval", "12");
    tuning.Set("ad_level_interval", "two");  // refused by the register: its default stays in force
    (void)tuning.GetInt("ad_interval", 30);
    (void)tuning.GetInt("ad_level_interval", 2);
    (void)tuning.GetFloat("time_scale", 1.0f);
    // The star and "(file)" mark a value in force from the file, not merely a key present there.
    // "two" was set but does not parse as an integer, so its line shows the default 2 unmarked.
    const std::vector<std::string> expected = {
        "* ad_interval = 12  (file)",
        "  ad_level_interval = 2",
        "  time_scale = 1",
    };
    EXPECT_EQ(TelemetryOverlay::TuningLines(tuning), expected);
    // Building the lines must not go through the getters, which would add records to the list
    // being shown.
    EXPECT_EQ(tuning.Reads().size(), 3u) << "listing is not reading";
}

// The overlay shows over a player's shoulder and on screenshots: a coin code is on or off, never spelled.
TEST(TelemetryOverlay, TheHiddenCoinCodesAreMasked) {
    RemoteConfig tuning;
    tuning.Set("hiddenCodeSetCoins", "zz9top");
    tuning.Set("hiddenCodeAddCoins", "");
    (void)tuning.Get("hiddenCodeSetCoins", "mivka");
    (void)tuning.Get("hiddenCodeAddCoins", "473958213");
    // Nothing is set here, so the code in force is the built-in default. It must be masked as
    // well, only without the file mark.
    RemoteConfig defaults;
    (void)defaults.Get("hiddenCodeAddCoins", "473958213");
    const std::vector<std::string> expected = {
        "* hiddenCodeSetCoins = (hidden)  (file)",
        "* hiddenCodeAddCoins = (off)  (file)",
    };
    EXPECT_EQ(TelemetryOverlay::TuningLines(tuning), expected);
    EXPECT_EQ(TelemetryOverlay::TuningLines(defaults), std::vector<std::string>{"  hiddenCodeAddCoins = (hidden)"});
}

TEST(TelemetryOverlay, ListsTheLastEventsNewestFirst) {
    // Works with no sink to forward to; recording does not depend on one.
    RegisteredEventSink sink(nullptr);
    sink.Send(AnalyticsEvent{"LevelStarted", 3, {}});
    sink.Send(AnalyticsEvent{"user_finalResults", 4,
                             Params().Set("lastSpeed", 187).Set("lastNitroTapCount", 0.0).Set("lastMultiplier", "x4")});
    // Parameters are grouped by kind, not kept in the order they were set: text first, in quotes,
    // then integers, then doubles. That puts lastMultiplier, set last, at the front, and the
    // double 0.0 prints as plain 0.
    const std::vector<std::string> expected = {
        "user_finalResults  L4  lastMultiplier=\"x4\"  lastSpeed=187  lastNitroTapCount=0",
        "LevelStarted  L3",
    };
    EXPECT_EQ(TelemetryOverlay::EventLines(sink), expected);
}

}  // namespace
}  // namespace game
