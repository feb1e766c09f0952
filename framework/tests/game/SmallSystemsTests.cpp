// Tests of the small game systems: screen-awake locks and time-reactive payloads.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/application/Screen.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/text/SpriteAtlas.h"
#include "framework/game/FontAssetSystem.h"
#include "framework/game/ScreenSystem.h"
#include "framework/game/SpriteAtlasLoadingSystem.h"
#include "framework/game/TimeReactiveObjectSystem.h"
#include "framework/states/ITrack.h"
#include "framework/tests/states/StateTestSupport.h"

namespace vurn {
namespace {

using engine::SleepTimeout;

// Each test drives one small system directly, built as a local and without a Game around it. The
// systems share a life cycle: what is asked before Init is queued or gets an empty answer, Init
// takes the settings or null, and Shutdown detaches the system again. Several of them also work
// through process-wide hooks, such as the screen time-out, the atlas request event and the
// rich-text sprite request, so the tests check those hooks as well as the system itself.
class SmallSystems : public engine::testing::SceneTest {};

TEST_F(SmallSystems, AwakeLocksKeepTheScreenAwakeUntilTheLastIsRemovedAndAnUnmatchedRemoveIsIgnored) {
    engine::Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    ScreenSystem screen;
    engine::testing::LogCapture log;

    screen.AddScreenAwakeLock();
    screen.AddScreenAwakeLock();
    // Two adds and one remove leave one lock, which is enough to keep NeverSleep.
    screen.RemoveScreenAwakeLock();
    EXPECT_EQ(engine::Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    screen.RemoveScreenAwakeLock();
    EXPECT_EQ(engine::Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);

    // The count is already 0, so this remove has no add to undo: it logs one warning and the count
    // stays at 0.
    screen.RemoveScreenAwakeLock();
    EXPECT_EQ(screen.ScreenAwakeLockCount(), 0);
    EXPECT_EQ(engine::Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "without a matching add"), 1);

    // Had the extra remove taken the count to -1, this add would only bring it back to 0 and the
    // screen would be free to sleep.
    screen.AddScreenAwakeLock();
    EXPECT_EQ(engine::Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    screen.RemoveScreenAwakeLock();
}

// Keeps each payload in order of arrival, so the size of the list is the number of updates the
// object has had.
struct RecordingObject : ITimeReactiveObject {
    std::vector<TimePayload> received;
    void UpdateTimeReactiveObject(TimePayload payload) override { received.push_back(payload); }
};

TEST_F(SmallSystems, AnObjectAddedAfterThisFramesUpdateGetsThatPayloadAtOnceButNotBeforeTheFirstPayload) {
    TimeReactiveObjectSystem system;
    system.Init(nullptr);
    RecordingObject early;
    system.AddTimeReactiveObject(&early);
    // No update has run yet, so there is no payload to pass on when the object is added.
    EXPECT_TRUE(early.received.empty());

    Step(3);
    system.UpdateInitialised();
    ASSERT_EQ(early.received.size(), 1u);

    RecordingObject late;
    // The payload made by this frame's update is still current, so the add delivers it at once,
    // with the same Time that the earlier object got.
    system.AddTimeReactiveObject(&late);
    ASSERT_EQ(late.received.size(), 1u);
    EXPECT_EQ(late.received[0].Time, early.received[0].Time);
    EXPECT_GT(late.received[0].Time, 0.0f);

    // After a step the last payload belongs to the frame before. An object added now gets nothing
    // until the next update, rather than a stale time.
    Step();
    RecordingObject nextFrame;
    system.AddTimeReactiveObject(&nextFrame);
    EXPECT_TRUE(nextFrame.received.empty());

    // Once removed, the object stays at one payload, while the late one gets its second from the
    // same update.
    system.RemoveTimeReactiveObject(&early);
    system.UpdateInitialised();
    EXPECT_EQ(early.received.size(), 1u);
    EXPECT_EQ(late.received.size(), 2u);

    // After Shutdown an add is ignored, so the system keeps no pointer to the object.
    system.Shutdown();
    system.AddTimeReactiveObject(&early);
    EXPECT_EQ(system.ObjectCount(), 0);
}

TEST_F(SmallSystems, ThePayloadCarriesTheTracksDrawnTimesWhileATrackExistsAndZerosOnceItIsGone) {
    TimeReactiveObjectSystem system;
    system.Init(nullptr);
    RecordingObject object;
    system.AddTimeReactiveObject(&object);
    engine::GameObject* holder = Make("Track");
    auto* track = holder->AddComponent<testing::FakeTrack>();
    // The system is never handed the track; it finds it through this process-wide slot.
    engine::ProcessInstance<ITrack>::Install(track);
    track->renderingTime = 4.0f;
    track->renderingBeat = 8.0f;
    track->renderingBar = 2.0f;
    Step();
    system.UpdateInitialised();
    ASSERT_EQ(object.received.size(), 1u);
    EXPECT_EQ(object.received[0].TrackTime, 4.0f);
    EXPECT_EQ(object.received[0].BeatTime, 8.0f);
    EXPECT_EQ(object.received[0].BarTime, 2.0f);

    // With the track gone the three track times fall back to 0 instead of keeping 4, 8 and 2,
    // while the plain Time goes on running.
    engine::Destroy(holder);
    Step();
    system.UpdateInitialised();
    ASSERT_EQ(object.received.size(), 2u);
    EXPECT_EQ(object.received[1].TrackTime, 0.0f);
    EXPECT_EQ(object.received[1].BeatTime, 0.0f);
    EXPECT_EQ(object.received[1].BarTime, 0.0f);
    EXPECT_GT(object.received[1].Time, 0.0f);
}

TEST_F(SmallSystems, AtlasRequestsBeforeInitAreAnsweredAtInitOncePerMatchingAtlas) {
    auto settings = std::make_unique<SpriteAtlasLoadingSettings>();
    engine::SpriteAtlas icons("Icons"), iconsAgain("Icons"), other("Other");
    // Two atlases share the name Icons, with another between them, so the answers show both the
    // matching by name and the order of the list.
    settings->atlases = {&icons, &other, &iconsAgain};

    // The system must exist before the requests are raised: it listens from construction and
    // queues what comes in until Init.
    SpriteAtlasLoadingSystem system;
    std::vector<engine::SpriteAtlas*> answered;
    engine::SpriteAtlasManager::atlasRequested().Raise("Icons", [&](engine::SpriteAtlas* a) { answered.push_back(a); });
    engine::SpriteAtlasManager::atlasRequested().Raise("Missing", [&](engine::SpriteAtlas* a) { answered.push_back(a); });
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(system.QueuedRequestCount(), 2);

    system.Init(settings.get());
    // The callback runs once for each atlas of that name, in list order. The request for Missing
    // matches none, so it leaves the queue without a call.
    EXPECT_EQ(answered, (std::vector<engine::SpriteAtlas*>{&icons, &iconsAgain}));
    EXPECT_EQ(system.QueuedRequestCount(), 0);

    answered.clear();
    // After Init a request is answered inside the call and doesn't pass through the queue.
    system.RequestAtlas("Other", [&](engine::SpriteAtlas* a) { answered.push_back(a); });
    EXPECT_EQ(answered, (std::vector<engine::SpriteAtlas*>{&other}));
    system.Shutdown();
}

TEST_F(SmallSystems, WithoutSettingsQueuedAtlasRequestsAreDroppedAtInit) {
    SpriteAtlasLoadingSystem system;
    int calls = 0;
    system.RequestAtlas("Icons", [&](engine::SpriteAtlas*) { ++calls; });
    system.Init(nullptr);
    // Init without settings empties the queue unanswered, but a request made afterwards is queued
    // again, as if Init had not run.
    EXPECT_EQ(system.QueuedRequestCount(), 0);
    system.RequestAtlas("Icons", [&](engine::SpriteAtlas*) { ++calls; });
    EXPECT_EQ(system.QueuedRequestCount(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(SmallSystems, FontsByNameAndSpriteRequests) {
    auto settings = std::make_unique<FontAssetSystemSettings>();
    engine::RichTextSpriteAsset objects("Rendered"), namedObjects("Named Objects"), icons("Icons");
    settings->renderedObjectsSpriteAsset = &objects;
    settings->fonts.push_back({"Main", {}, {}, {}});
    // The name Title is there twice on purpose: the lookup below returns the later entry, index 2.
    settings->fonts.push_back({"Title", {}, {}, {}});
    settings->fonts.push_back({"Title", {}, {}, {}});
    settings->spriteAssets.push_back({"Objects", &namedObjects});
    settings->spriteAssets.push_back({"Icons", &icons});

    FontAssetSystem system;
    // Before Init there is no font list to fall back on, so even a valid name gives null.
    EXPECT_EQ(system.GetFontForName("Main"), nullptr);
    int initialisedCalls = 0;
    FontAssetSystem::onInitialized().Subscribe([&] { ++initialisedCalls; });
    system.Init(settings.get());
    EXPECT_EQ(initialisedCalls, 1);
    // The event drops its subscribers once raised, so a listener hears of one initialisation and
    // has to subscribe again for another.
    EXPECT_FALSE(FontAssetSystem::onInitialized().HasSubscribers());

    EXPECT_EQ(system.GetFontForName("Title"), &settings->fonts[2]);
    // An unknown or empty name falls back to the first font, so the order of the list decides the
    // default.
    EXPECT_EQ(system.GetFontForName("Unknown"), &settings->fonts[0]);
    EXPECT_EQ(system.GetFontForName(""), &settings->fonts[0]);
    // Objects is also the name of an entry in the sprite list, yet the rendered-objects asset wins
    // over it.
    EXPECT_EQ(system.RequestSprite(0, "Objects"), &objects);
    // Init puts the system behind the rich-text request hook, so a call through the hook gives the
    // same kind of answer as RequestSprite. Shutdown has to empty the hook again.
    EXPECT_EQ(engine::RichText::spriteAssetRequest()(0, "Icons"), &icons);
    EXPECT_EQ(system.RequestSprite(0, "None"), nullptr);
    // The list starts with a placeholder entry and keeps duplicates, so a position in it is one
    // more than the index in fonts: Main is 1 here and 0 there.
    EXPECT_EQ(settings->FontNames(), (std::vector<std::string>{" - ", "Main", "Title", "Title"}));
    system.Shutdown();
    EXPECT_FALSE(engine::RichText::spriteAssetRequest());
}

} // namespace
} // namespace vurn
