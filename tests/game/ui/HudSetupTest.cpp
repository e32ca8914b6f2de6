/*
 * Checks what the display settles by itself: a canvas reference resolution on creation, and on its
 * first frame the tuned values, the drive mode and the stored level status. Inputs are set before
 * the component is added or the scene started, since that is when they are read. Tests that loop
 * over cases use one world, so each turn destroys its display and runs a frame before the next.
 * The tuning reads are also compared with the key register, so the two lists cannot drift apart.
 */
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/TuningValue.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class HudSetupTest : public HudFixture {};

TEST_F(HudSetupTest, CreationPicksTheReferenceResolutionByScreenAspect) {
    struct Case {
        int width, height;
        glm::vec2 reference;
    };
    // Equal to none of the resolutions the display can pick, so a scaler it left alone can be told
    // from one it changed.
    const glm::vec2 scene{111.0f, 222.0f};
    // The aspect is height over width, and each edge belongs to the band above it: 1349/1000 =
    // 1.349 is still a tablet, while 1350/1000 = 1.35 is not. Between 1920/1080 = 1.778 and
    // 1800/1000 = 1.8 the choice changes once more.
    const Case cases[] = {
        {768, 1024, {2048, 2732}},                               // 1.333, a tablet
        {1000, 1349, {2048, 2732}},                              // just under 1.35
        {1000, 1350, {1920, 3072}},                              // the band starts at its edge
        {1000, 1619, {1920, 3072}}, {1000, 1620, {1404, 2496}},  // exactly 1.62
        {1080, 1920, {1404, 2496}},                              // 16:9
        {1000, 1800, {1242, 2688}}, {540, 1170, {1242, 2688}},   // 2.17, the default phone
        {1000, 2200, scene},                                     // 2.2 and taller keep the scene's choice
        {1080, 2520, scene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        input->SetScreenSize(c.width, c.height);
        engine::GameObject* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = scene;
        // The scaler must already be there with the scene's value, because the choice is made
        // inside AddComponent: no frame runs before the checks below.
        HUD* hud = canvas->AddComponent<HUD>();
        EXPECT_EQ(TheRace().hud.Get(), hud);
        EXPECT_EQ(scaler->referenceResolution, c.reference);
        world->Destroy(canvas);
        Frame();
    }
}

TEST_F(HudSetupTest, DriveModeIsRewrittenFromTheThreeSwitchesAtEveryStart) {
    struct Case {
        bool easyTap, swipe, mTap;
        int mode;
    };
    // A later switch wins over an earlier one.
    const Case cases[] = {
        {false, false, false, 0}, {true, false, false, 1}, {false, true, false, 2}, {true, true, false, 2},
        {false, false, true, 3},  {true, false, true, 3},  {false, true, true, 3},  {true, true, true, 3},
    };
    // The stored mode is first set to a wrong one, 0 where 1 is expected and 1 elsewhere, so a
    // start that left it alone would fail in every row.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.easyTap) + std::to_string(c.swipe) + std::to_string(c.mTap));
        TheSession().tuning.Set("driveModeEasy_tapDrive", c.easyTap ? "true" : "false");
        TheSession().tuning.Set("driveModeM_swipeDrive", c.swipe ? "true" : "false");
        TheSession().tuning.Set("driveModeM_tapDrive", c.mTap ? "true" : "false");
        // Whatever the settings toggle left behind.
        TheProfile().SetDriveMode(c.mode == 1 ? 0 : 1);
        HUD& hud = *world->CreateObject("HUD")->AddComponent<HUD>();
        Frame();
        EXPECT_EQ(TheProfile().DriveMode(), c.mode);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(HudSetupTest, WithoutTuningTheDriveModeIsEasyTap) {
    // Mode 3 is stored first, so the 1 below has to come from the start. With no keys set the
    // easy-tap switch defaults to on; the table's all-off row gives 0 because it sets that switch
    // to false.
    TheProfile().SetDriveMode(3);
    StartScene(2);
    EXPECT_EQ(TheProfile().DriveMode(), 1);
}

TEST_F(HudSetupTest, TuningReadsAgreeWithTheKeyRegister) {
    int hudRows = 0;
    // The register also serves other readers, so only the HUD's rows count. Equal counts, plus a
    // row found for each read below, make the two lists agree as long as no key is read twice.
    for (const TuningKey& key : TuningKeys::All()) hudRows += key.reader == "HUD" ? 1 : 0;
    EXPECT_EQ(static_cast<int>(HUD::TuningReads().size()), hudRows)
        << "a HUD key is read but not registered, or the other way";

    for (const HUD::TuningRead& read : HUD::TuningReads()) {
        SCOPED_TRACE(std::string(read.key));
        const TuningKey* row = TuningKeys::Find(read.key, "HUD");
        ASSERT_NE(row, nullptr);
        // The type held by the fallback decides which kind the row must have and how its default
        // text is parsed. The last branch takes the rest as bool; std::get would throw on another
        // type.
        if (const int* v = std::get_if<int>(&read.fallback)) {
            EXPECT_EQ(row->kind, TuningKind::Integer);
            EXPECT_EQ(TuningValue::ParseInt(row->defaultText), *v);
        } else if (const float* f = std::get_if<float>(&read.fallback)) {
            EXPECT_EQ(row->kind, TuningKind::Decimal);
            EXPECT_EQ(TuningValue::ParseFloat(row->defaultText), *f);
        } else {
            EXPECT_EQ(row->kind, TuningKind::Boolean);
            EXPECT_EQ(TuningValue::ParseBool(row->defaultText), std::get<bool>(read.fallback));
        }
    }
}

TEST_F(HudSetupTest, StartReplacesCreationDefaultsWithTuningOrItsDefaults) {
    // Only these three keys are set, so the later checks see the values used when a key is absent.
    TheSession().tuning.Set("baseOfGearBoxCost", "700");
    TheSession().tuning.Set("coefficientOfSpeed", "1.5");
    TheSession().tuning.Set("nitroActivateLevel", "7");
    HUD& hud = StartScene(2);
    EXPECT_EQ(hud.baseOfGearBoxCost, 700);
    EXPECT_FLOAT_EQ(hud.coefficientOfSpeed, 1.5f);
    EXPECT_FLOAT_EQ(hud.nitroActivateLevelLocal, 7.0f);
    // Creation defaults that differ from the remote defaults.
    EXPECT_EQ(hud.coefficientOfSpeedCost, 20);
    EXPECT_EQ(hud.baseOfCoolerUpgradeCost, 200);
    EXPECT_TRUE(hud.driveModeEasy_tapDriveLocal);
    EXPECT_FALSE(hud.driveModeM_tapDriveLocal);
    EXPECT_FLOAT_EQ(hud.rocketLaunchActivateLevelLocal, 0.0f);
}

TEST_F(HudSetupTest, CameraOffsetOutsideItsTableFallsBackToTheFirst) {
    // The valid indices are 0 to 4: -1 and 5 lie just outside, 4 is the last one kept, and "two"
    // is not a number, so it also ends at 0.
    const std::pair<const char*, int> cases[] = {{"-1", 0}, {"5", 0}, {"4", 4}, {"2", 2}, {"two", 0}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        TheSession().tuning.Set("cameraOffset", text);
        HUD& hud = *world->CreateObject("HUD")->AddComponent<HUD>();
        Frame();
        EXPECT_EQ(hud.cameraOffset, expected);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(HudSetupTest, OnlyAWonRaceKeepsItsLevelStatus) {
    // Only 1 survives a start. Both 2 and -1 are replaced by 0, so other code never meets them
    // after the first frame.
    const std::pair<int, int> cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        TheProfile().SetLevelStatus(stored);
        HUD& hud = *world->CreateObject("HUD")->AddComponent<HUD>();
        Frame();
        EXPECT_EQ(TheProfile().LevelStatus(), expected);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace game::test
