// Tests of the device table lookup, applying a graphics level and the frame-skip decision.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/testing/TestFiles.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "playerdata/graphics/GraphicsQualitySettingsCollection.h"
#include "playerdata/graphics/HardwareSettings.h"
#include "playerdata/save/Player_Offline.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "playerdata/tests/Fixture.h"
#include "playerdata/tests/save/SaveTestSupport.h"

namespace vurn::testing {
namespace {

// The table's rules with a given identifier and table text.
class SheetAccessor final : public HardwareSettingsAccessorFromTSVSheet {
public:
    // Both fields are read on each call, so a test can change them after the accessor has been
    // installed.
    std::string id;
    std::string sheet;
    std::string GetTSVSheet(const HardwareSettingsAsset*) override { return sheet; }
    std::string GetHardwareIdentifier() override { return id; }
};

TEST(DeviceTableTest, MatchesTrimmedIdentifiersIgnoringCaseOnTheFirstMatchingLine) {
    SheetAccessor accessor;
    // DEF2 is on the second line with 3 and on the fourth with 1, so an expected 3 proves that the
    // first matching line wins. The mixed line endings, the padding and the extra third column
    // must not change a match.
    const std::string table = "XYZ\t1\r\nABC1 / def2\t3\textra\nother\t2\r  DEF2 \t1\n";
    struct Case {
        const char* id;
        bool verified;
        int quality;
    };
    // "ABC" is only the start of ABC1 and must not match, because each name between slashes is
    // compared whole.
    const Case cases[] = {{"abc1", true, 3}, {" DEF2 ", true, 3}, {"xyz", true, 1},
                          {"other", true, 2}, {"ABC", false, 0}, {"", false, 0}};
    for (const Case& c : cases) {
        const HardwareSettings record = accessor.FindSettingsMappings(table, c.id);
        // The record keeps the identifier as it was passed: " DEF2 " matches after trimming but
        // comes back with its blanks.
        EXPECT_EQ(record.hardwareIdentifier, c.id);
        // Validity depends only on having an identifier. "ABC" gives a valid record that is
        // unverified and has quality 0.
        EXPECT_EQ(record.isValid, *c.id != '\0') << c.id;
        EXPECT_EQ(record.settingsVerified, c.verified) << c.id;
        EXPECT_EQ(record.defaultQuality, c.quality) << c.id;
    }
}

TEST(DeviceTableTest, AnEmptyIdentifierGivesAnInvalidRecordThatIsAskedAgain) {
    auto accessor = std::make_shared<SheetAccessor>();
    accessor->sheet = "dev\t3\n";
    // No asset is needed, since the accessor above ignores that argument and returns its own text.
    HardwareSettings::Init(accessor, nullptr);
    EXPECT_FALSE(HardwareSettings::Settings().isValid);
    accessor->id = "dev";
    // Had the invalid record been kept after the first call, this would still read 0 instead of
    // the 3 from the table.
    EXPECT_EQ(HardwareSettings::Settings().defaultQuality, 3);
    // The accessor is installed for the whole process, so it is removed before another test can
    // meet it.
    engine::ProcessInstance<IHardwareSettingsAccessor>::Clear();
}

TEST(RenderScaleTest, AWidthLimitCapsTheRenderedWidth) {
    GraphicsQualitySettings settings;
    settings.fallbackRenderScale = 1.0f;
    settings.maximumWidth = 1600;
    // 1600 / 2400 = 0.6667, below the fallback scale of 1.
    EXPECT_NEAR(GraphicsQualitySettings::RenderScaleFor(settings, 2400), 0.6667f, 1e-4f);
    // 1600 / 1280 would be 1.25, but the limit only lowers the scale and never raises it above the
    // fallback.
    EXPECT_FLOAT_EQ(GraphicsQualitySettings::RenderScaleFor(settings, 1280), 1.0f);
    // Zero means no limit; taken as a width it would give a scale of 0.
    settings.maximumWidth = 0;
    EXPECT_FLOAT_EQ(GraphicsQualitySettings::RenderScaleFor(settings, 2400), 1.0f);
}

TEST(FrameSkipTest, EveryNthFrameOrOnceEnoughRealTimeHasPassed) {
    using State = GraphicsQualitySettings::AlternateFrameRateState;
    const float frame = 1.0f / 60.0f;
    State every;
    for (int f = 1; f <= 4; ++f)
        EXPECT_TRUE(GraphicsQualitySettings::AllowRender(1, every, f, f * frame, frame)) << f;

    // n = 2 at 60 fps: every second frame.
    State second;
    std::string drawn;
    // A fresh state renders on its first check, so the odd frames are drawn. At frame 2 only 16.7
    // ms have passed, too little for the time rule to step in.
    for (int f = 1; f <= 6; ++f) drawn += GraphicsQualitySettings::AllowRender(2, second, f, f * frame, frame) ? 'x' : '.';
    EXPECT_EQ(drawn, "x.x.x.");

    // Slow frames: 29.2 ms of real time since the last render is enough.
    State slow;
    EXPECT_TRUE(GraphicsQualitySettings::AllowRender(2, slow, 1, 0.0f, 0.03f));
    // 29 ms is just under the 29.2 ms needed, and frame 2 is not due by count either.
    EXPECT_FALSE(GraphicsQualitySettings::AllowRender(2, slow, 2, 0.029f, 0.029f));
    State slower;
    EXPECT_TRUE(GraphicsQualitySettings::AllowRender(2, slower, 1, 0.0f, 0.03f));
    EXPECT_TRUE(GraphicsQualitySettings::AllowRender(2, slower, 2, 0.0295f, 0.0295f));
    // A skipped frame number counts the time since the last check.
    EXPECT_TRUE(GraphicsQualitySettings::AllowRender(2, slower, 5, 0.2f, 0.001f));
}

TEST(FrameSkipTest, EveryCallInAFrameGetsTheFramesFirstAnswer) {
    GraphicsQualitySettings settings;
    settings.framesPerBackgroundRender = 2;
    // Called on the class, so the state it resets is shared by the process. Resetting before and
    // after keeps this test from inheriting an answer or leaving one behind.
    GraphicsQualitySettings::ResetActiveSettings();
    // The first answer itself is not checked; the later calls only have to repeat it, whatever
    // argument they pass.
    const bool first = settings.AllowBackgroundRender(0);
    EXPECT_EQ(settings.AllowBackgroundRender(1), first);
    EXPECT_EQ(settings.AllowBackgroundRender(7), first);
    GraphicsQualitySettings::ResetActiveSettings();
}

// Applying levels from a collection, with the settings store over the offline provider.
class GraphicsLevelTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        // The folder override must be in place before StartStore brings up the offline provider,
        // which keeps its files there.
        saveFolder.emplace("VURN_PERSISTENT_DATA", folder.path.string());
        GraphicsQualitySettings::ResetActiveSettings();
        // Record i gets scale 0.25 * (i + 1) and frame count i, so either value tells which record
        // was applied: record 2 has 0.75 and 2.
        for (int i = 0; i < 4; ++i) {
            GraphicsQualitySettings record;
            record.fallbackRenderScale = 0.25f * static_cast<float>(i + 1);
            record.framesPerBackgroundRender = i;
            collection->graphicsSettings.push_back(record);
        }
    }
    void TearDown() override {
        // The base class goes first, so whatever the services do while stopping still sees the
        // temporary folder.
        PlayerServicesTest::TearDown();
        saveFolder.reset();
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        GraphicsQualitySettings::ResetActiveSettings();
        // The pipelines are locals of the test bodies and the collection belongs to the fixture,
        // so both process-wide pointers are cleared before another test can follow them.
        engine::RenderPipelineAsset::SetCurrent(nullptr);
        engine::ProcessInstance<GraphicsQualitySettingsCollection>::Clear();
    }
    PlayerSettingsData& StartStore() {
        Start({Type<Player_Offline>()});
        return *PlayerSettingsData::Instance();
    }

    std::unique_ptr<GraphicsQualitySettingsCollection> collection = std::make_unique<GraphicsQualitySettingsCollection>();
    TempFolder folder;
    std::optional<engine::testing::ScopedEnv> saveFolder;
};

TEST_F(GraphicsLevelTest, AStoredLevelPastTheEndAppliesTheLastRecordOnce) {
    PlayerSettingsData& store = StartStore();
    // The collection holds records 0 to 3, so level 5 lies past its end.
    store.GraphicsQuality->Value(5);
    GraphicsQualitySettings::UpdateCurrentSettings(); // no collection yet
    EXPECT_EQ(GraphicsQualitySettings::s_activeSettingsIndex, -1);

    engine::ProcessInstance<GraphicsQualitySettingsCollection>::Install(collection.get());
    GraphicsQualitySettings::UpdateCurrentSettings();
    // The index keeps the requested 5, not the 3 that was used, so the next update with level 5
    // counts as unchanged.
    EXPECT_EQ(GraphicsQualitySettings::s_activeSettingsIndex, 5);
    EXPECT_EQ(GraphicsQualitySettings::ActiveSettings.framesPerBackgroundRender, 3);
    EXPECT_FLOAT_EQ(GraphicsQualitySettings::ScreenRenderScale, 1.0f);

    // Unchanged levels are not applied again.
    GraphicsQualitySettings::ActiveSettings.framesPerBackgroundRender = 9;
    GraphicsQualitySettings::UpdateCurrentSettings();
    // The planted 9 survives because the level is still 5; applying record 3 again would have put
    // 3 back.
    EXPECT_EQ(GraphicsQualitySettings::ActiveSettings.framesPerBackgroundRender, 9);
    store.GraphicsQuality->Value(1);
    GraphicsQualitySettings::UpdateCurrentSettings();
    EXPECT_EQ(GraphicsQualitySettings::ActiveSettings.framesPerBackgroundRender, 1);
}

TEST_F(GraphicsLevelTest, ALevelsPipelineTakesItsScaleAndALevelWithoutOneKeepsThePipelineInForce) {
    PlayerSettingsData& store = StartStore();
    engine::RenderPipelineAsset inForce;
    engine::RenderPipelineAsset levelPipeline;
    // Starts away from 1 so that the reset to one sample, checked at the end, can be seen.
    levelPipeline.msaaSampleCount = 4;
    engine::RenderPipelineAsset::SetCurrent(&inForce);
    collection->graphicsSettings[2].renderPipeline = &levelPipeline;
    engine::ProcessInstance<GraphicsQualitySettingsCollection>::Install(collection.get());

    store.GraphicsQuality->Value(1);
    GraphicsQualitySettings::UpdateCurrentSettings();
    EXPECT_EQ(engine::RenderPipelineAsset::current(), &inForce);
    // Record 1 has a scale of 0.5, but it brings no pipeline, so the one in force keeps its own
    // scale.
    EXPECT_FLOAT_EQ(inForce.renderScale, 1.0f);

    store.GraphicsQuality->Value(2);
    GraphicsQualitySettings::UpdateCurrentSettings();
    EXPECT_EQ(engine::RenderPipelineAsset::current(), &levelPipeline);
    EXPECT_FLOAT_EQ(levelPipeline.renderScale, 0.75f);
    EXPECT_EQ(levelPipeline.msaaSampleCount, 1);
}

TEST_F(GraphicsLevelTest, AnEmptyCollectionAppliesTheAllZeroRecordWithoutFailing) {
    StartStore();
    engine::RenderPipelineAsset inForce;
    engine::RenderPipelineAsset::SetCurrent(&inForce);
    collection->graphicsSettings.clear();
    engine::ProcessInstance<GraphicsQualitySettingsCollection>::Install(collection.get());
    // Set beforehand so that the check below shows the old record really was replaced.
    GraphicsQualitySettings::ActiveSettings.disableBackgrounds = true;
    GraphicsQualitySettings::UpdateCurrentSettings();
    // The store was not written in this test, so 1 is the level it gives by default.
    EXPECT_EQ(GraphicsQualitySettings::s_activeSettingsIndex, 1);
    EXPECT_FALSE(GraphicsQualitySettings::ActiveSettings.disableBackgrounds);
    // The zero record's scale reaches the shared value but not the pipeline in force, which stays
    // at 1.
    EXPECT_FLOAT_EQ(GraphicsQualitySettings::ScreenRenderScale, 0.0f);
    EXPECT_EQ(engine::RenderPipelineAsset::current(), &inForce);
    EXPECT_FLOAT_EQ(inForce.renderScale, 1.0f);
}

} // namespace
} // namespace vurn::testing
