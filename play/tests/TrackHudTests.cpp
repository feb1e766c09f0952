// Tests of the conductor's HUD steps, time-left texts, tutorial objects and the instanced quad buffer.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ITrackHud.h"
#include "play/ITrackJudgingRules.h"
#include "play/TrackInstanceBuffer.h"
#include "play/tests/TrackRulesTestSupport.h"

namespace vurn::testing {
namespace {

using S = Track::TrackGameState;

// Keeps the latest layout, overwritten by each update, but the whole sequence of percentages, so a
// test can check how often the text was changed as well as its last value.
struct RecordingHud : ITrackHud {
    ITrackHud::HudLayout layout;
    std::vector<int> percentages;
    int MedalCount() const override { return 3; }
    void UpdateLayout(const HudLayout& l) override { layout = l; }
    void ChangeProgressText(int percentage) override { percentages.push_back(percentage); }
};

class TrackHudTest : public TrackRulesTest {};

TEST_F(TrackHudTest, AmountsEaseByPointEightPerSixtiethOfRealTimeAndHoldWhileTheDebugPauseHoldsTheMusic) {
    RecordingHud& hud = seams.Install<ITrackHud, RecordingHud>();
    TrackPlayRules& rules = track->Rules();
    rules.topOverlayInAmount = 0.0f;
    rules.hudInAmount = 1.0f;
    track->debugState.musicPaused = true;
    // These three sixtieths pass under the debug pause and must be dropped, not saved up. Were
    // they added to the next step, the HUD amount would fall to 0.8^5, about 0.33, instead of
    // 0.64.
    fakeTime.Advance(0.05f);
    track->UpdateUI();
    EXPECT_FLOAT_EQ(rules.topOverlayInAmount, 0.0f);
    EXPECT_FLOAT_EQ(rules.hudInAmount, 1.0f);

    track->debugState.musicPaused = false;
    fakeTime.Advance(1.0f / 30.0f);  // two sixtieths: 0.64 of the old value kept
    track->UpdateUI();
    // The overlay eases from 0 towards -1, so with 0.64 of the old value kept it gets 0.36 of the
    // way: 0 x 0.64 - 1 x 0.36.
    EXPECT_NEAR(rules.topOverlayInAmount, -0.36f, 1e-4f);
    EXPECT_NEAR(rules.hudInAmount, 0.64f, 1e-4f);  // no play running: the HUD leaves
    EXPECT_TRUE(hud.layout.hudContainer);
}

TEST_F(TrackHudTest, TheItemSelectMenuShowsTheHudAtOnceWithoutItsBottomContainer) {
    RecordingHud& hud = seams.Install<ITrackHud, RecordingHud>();
    track->active.insert(S::ItemSelectMenu);
    // No time is advanced before this single update, so the full amount cannot be the result of
    // easing over several frames.
    track->UpdateUI();
    EXPECT_FLOAT_EQ(track->Rules().hudInAmount, 1.0f);
    EXPECT_TRUE(hud.layout.hudContainer);
    EXPECT_TRUE(hud.layout.hudTopContainer);
    EXPECT_FALSE(hud.layout.hudBottomContainer);
    EXPECT_TRUE(hud.layout.itemSelection);
    EXPECT_FALSE(hud.layout.gameplay);
}

TEST_F(TrackHudTest, ThePercentageStaysAtNinetyNineUntilTheLastScorableNotesAreScored) {
    RecordingHud& hud = seams.Install<ITrackHud, RecordingHud>();
    // Answers the one judging question this test needs, whatever note range is asked about, so the
    // test alone decides when the last notes count as scored.
    struct Scored : ITrackJudgingRules {
        bool scored = false;
        bool HasScoredNoteRange(PlayState&, int, int) override { return scored; }
    };
    Scored& judging = seams.Install<ITrackJudgingRules, Scored>();
    PlayState& p = PlaySongs({{10, 20}});
    p.EnsureBuffersAreSizedCorrectly();
    track->currentAudioTrackTime = 59.0f;  // every medal's progress full
    track->UpdateHudMedals();
    // The time alone would give 100, but with the last notes unscored the value is held one short.
    EXPECT_EQ(p.currentPercentage, 99);
    judging.scored = true;
    track->UpdateHudMedals();
    EXPECT_EQ(p.currentPercentage, 100);
    // Two updates with two different values give exactly two calls, in order.
    EXPECT_EQ(hud.percentages, (std::vector<int>{99, 100}));
}

// The minutes are taken within the hour: 3725 s is 62 min 5 s, and dropping the whole hour leaves
// 2:05. Seconds are padded to two digits, minutes are not.
TEST(TrackTimeLeft, MinutesAndTwoDigitSecondsWithoutWholeHours) {
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {59, "<mspace=1em>0</mspace>:<mspace=1em>59</mspace>"},
             {3725, "<mspace=1em>2</mspace>:<mspace=1em>05</mspace>"},
             {0, "<mspace=1em>0</mspace>:<mspace=1em>00</mspace>"}}) {
        EXPECT_EQ(Track::GetTimeLeftString(seconds), text) << seconds;
        EXPECT_EQ(&Track::GetTimeLeftString(seconds), &Track::GetTimeLeftString(seconds));  // cached
    }
}

TEST_F(TrackHudTest, ATutorialObjectLivesFromItsStartToItsEndTimeInclusiveScaledInAndOut) {
    engine::GameObject* source = engine::GameObject::CreateDetached("Hint");
    std::unique_ptr<engine::ObjectTemplate> objectTemplate = engine::ObjectTemplate::FromObject(*source);
    engine::GameObject* container = engine::GameObject::Create("Wheel Container");
    track->wheelContainer = container->transform();
    PlayState& p = PlaySongs({{10}});
    TrackData::TutorailObject object;
    object.startTime = 5.0f;
    object.endTime = 6.0f;
    // The handle is a plain pointer; the unique_ptr above keeps the template alive for the whole
    // test.
    object.objectTemplate.handle = objectTemplate.get();
    // Carries the spawned object from one call to the next, so the same state must be passed each
    // time.
    PlayState::TutorialObjectState state;

    track->currentAudioTrackTime = 4.99f;
    EXPECT_FALSE(track->UpdateTutorialObjectState(p, object, state));
    EXPECT_EQ(state.spawnedObject.Get(), nullptr);
    track->currentAudioTrackTime = 5.0f;
    EXPECT_TRUE(track->UpdateTutorialObjectState(p, object, state));
    // The state empties its own handle when the window closes. This copy lets the test see when
    // the object itself is gone.
    const engine::Handle<engine::GameObject> spawnedHandle = state.spawnedObject;
    engine::GameObject* spawned = spawnedHandle.Get();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform()->parent(), container->transform());
    EXPECT_FLOAT_EQ(spawned->transform()->localScale().x, 0.0f);
    EXPECT_NEAR(spawned->transform()->localPosition().y, -0.5f, 1e-5f);  // risen half a unit as it grows
    // Half a second from both ends the object is at full size, so growing and shrinking each take
    // at most 0.5 s here.
    track->currentAudioTrackTime = 5.5f;
    EXPECT_TRUE(track->UpdateTutorialObjectState(p, object, state));
    EXPECT_FLOAT_EQ(spawned->transform()->localScale().x, 1.0f);
    track->currentAudioTrackTime = 6.0f;
    EXPECT_TRUE(track->UpdateTutorialObjectState(p, object, state));
    // The end time still belongs to the window: the object is the one spawned at 5.0, shrunk back
    // to nothing but not yet removed.
    EXPECT_EQ(state.spawnedObject.Get(), spawned);
    EXPECT_FLOAT_EQ(spawned->transform()->localScale().x, 0.0f);
    track->currentAudioTrackTime = 6.01f;
    EXPECT_FALSE(track->UpdateTutorialObjectState(p, object, state));
    EXPECT_EQ(state.spawnedObject.Get(), nullptr);
    // The state lets go of the object at once, while its destruction is checked after a frame has
    // run.
    Tick(1, 1.0 / 60.0);
    EXPECT_EQ(spawnedHandle.Get(), nullptr);

    // Without a template the window still counts, with nothing shown.
    TrackData::TutorailObject bare = object;
    bare.objectTemplate.handle = nullptr;
    track->currentAudioTrackTime = 5.5f;
    EXPECT_TRUE(track->UpdateTutorialObjectState(p, bare, state));
    EXPECT_EQ(state.spawnedObject.Get(), nullptr);
}

TEST_F(TrackHudTest, TutorialTextsAreRemovedLastFirstWithTheirObjects) {
    track->tutorialTextObject = engine::GameObject::CreateDetached("Tutorial Text");
    auto first = track->AddTutorialText("a", 1.0f, engine::Color(1, 0, 0, 1), false);
    auto second = track->AddTutorialText("b", 2.0f, engine::Color(1, 0, 0, 1), true);
    ASSERT_EQ(track->activeTrackAlignedObjects.size(), 2u);
    // The last argument of AddTutorialText becomes pauseAtFront and the second becomes trackTime.
    EXPECT_FALSE(first->pauseAtFront);
    EXPECT_FLOAT_EQ(second->trackTime, 2.0f);
    // Taken before the removal, since the entry then leaves the list. The handle reads null once
    // the object is destroyed, where a raw pointer would dangle.
    const engine::Handle<engine::GameObject> object = first->sceneObject;
    ASSERT_NE(object.Get(), nullptr);
    track->RemoveAndDestroyTrackAlignedObject(first);
    ASSERT_EQ(track->activeTrackAlignedObjects.size(), 1u);
    // Removing the first entry moves the second down to index 0 and leaves it otherwise in place.
    EXPECT_EQ(track->activeTrackAlignedObjects[0], second);
    Tick(1, 1.0 / 60.0);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST(TrackInstanceBuffer, HoldsAtMostTheMaximumAfterAClear) {
    InstanceBuffer buffer;
    for (int i = 0; i < 5; ++i) buffer.Add(engine::Matrix4x4::identity, engine::Color(1, 1, 1, 1));
    buffer.Clear();
    EXPECT_EQ(buffer.count(), 0);
    // The five entries from before the clear must take no room, or this loop would reach the limit
    // early and the count alone would not show it.
    for (int i = 0; i < InstanceBuffer::MaxCount; ++i)
        buffer.Add(QuadInstance{engine::Matrix4x4::identity, engine::Color(0, 0, 0, 1)});
    buffer.Add(engine::Matrix4x4::identity, engine::Color(1, 0.5f, 0.25f, 1));  // the 1024th
    EXPECT_EQ(buffer.count(), InstanceBuffer::MaxCount);
    // Red is 0 in the filling colour and 1 in the extra one, so a 0 here shows that the extra quad
    // was dropped and did not overwrite the last entry.
    EXPECT_FLOAT_EQ(buffer.colorAt(InstanceBuffer::MaxCount - 1).x, 0.0f);
}

} // namespace
} // namespace vurn::testing
