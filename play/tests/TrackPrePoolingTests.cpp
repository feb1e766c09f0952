// Tests of the conductor's pre-pooling and the temporary-health explainer.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "play/ITrackParticles.h"
#include "play/tests/TrackRulesTestSupport.h"

namespace vurn::testing {
namespace {

// Records pre-pooling requests instead of creating copies, so a test can compare templates,
// parents, counts and order in one list. The first test runs the conductor's pre-pooling without
// and then with a play state and a timing object. The second leaves the pools alone and steps the
// tweens by hand to follow the explainer text from shown to switched off.
struct RecordingPools : ITrackParticles {
    std::vector<std::tuple<engine::Object*, engine::Transform*, int>> prepooled;
    engine::GameObject* timingFeedback = nullptr;
    void PrepoolFeedbackAnimation(engine::Object* feedbackTemplate, engine::Transform* parentOverride,
                                  int desiredCount) override {
        prepooled.emplace_back(feedbackTemplate, parentOverride, desiredCount);
    }
    engine::GameObject* TrackTimingFeedbackObject(const PlayState&) override { return timingFeedback; }
};

class TrackPrePoolingTest : public TrackRulesTest {};

// The order is score, timing, multiplier, with no parent override. A missing timing object drops
// its entry and leaves no gap, so the first run lists two requests and the second three.
TEST_F(TrackPrePoolingTest, EightCopiesOfEachFeedbackObjectInOrderSkippingMissingOnes) {
    RecordingPools& pools = seams.Install<ITrackParticles, RecordingPools>();
    engine::GameObject* score = engine::GameObject::Create("Score Over Time");
    engine::GameObject* multiplier = engine::GameObject::Create("Multiplier");
    engine::GameObject* timing = engine::GameObject::Create("Timing");
    track->scoreOverTimeFeedbackObject = score;
    track->multiplierFeedbackObject = multiplier;
    track->PrepoolAnimations();  // no play state: no timing feedback
    using Entry = std::tuple<engine::Object*, engine::Transform*, int>;
    EXPECT_EQ(pools.prepooled, (std::vector<Entry>{{score, nullptr, 8}, {multiplier, nullptr, 8}}));

    // Emptied so that the next comparison sees only what follows; starting the songs must not add
    // requests of its own.
    pools.prepooled.clear();
    pools.timingFeedback = timing;
    PlaySongs({{1.0f}});
    track->PrePoolObjects();
    EXPECT_EQ(pools.prepooled, (std::vector<Entry>{{score, nullptr, 8}, {timing, nullptr, 8}, {multiplier, nullptr, 8}}));
}

// The object is active from the start but has scale 0 until its wait ends: after 0.5 s it is still
// 0, and after 1.5 s in all it has reached 1.
TEST_F(TrackPrePoolingTest, TheExplainerScalesInAfterItsWaitAndIsSwitchedOffOnceHidden) {
    engine::GameObject* mover = engine::GameObject::Create("Explainer");
    // Starts inactive so that the check after showing it proves the call switched it on.
    mover->SetActive(false);
    track->explainTempHpTextMover = mover;
    track->ShowExplainTempHpText();
    EXPECT_TRUE(mover->activeSelf());
    EXPECT_FLOAT_EQ(mover->transform()->localScale().x, 0.0f);
    engine::Tween::UpdateAll(0.0f, 0.5f);  // real time only: the game clock may stand
    EXPECT_FLOAT_EQ(mover->transform()->localScale().x, 0.0f);  // still waiting
    for (int i = 0; i < 10; ++i) engine::Tween::UpdateAll(0.0f, 0.1f);
    EXPECT_NEAR(mover->transform()->localScale().x, 1.0f, 1e-4f);

    track->HideExplainTempHpText();
    // Hiding is animated too, so the object goes inactive through the tweens, within these 0.5 s.
    for (int i = 0; i < 5; ++i) engine::Tween::UpdateAll(0.0f, 0.1f);
    EXPECT_FALSE(mover->activeSelf());
    track->explainTempHpTextMover = nullptr;
    track->HideExplainTempHpText();  // no mover: nothing
}

} // namespace
} // namespace vurn::testing
