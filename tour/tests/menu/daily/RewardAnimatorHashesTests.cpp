// Tests of the received-state rule of the daily menu's animators: the desired
// state, the set-up that shows it at once, the claim through "Receiving", and
// the sub-layer of the day cells.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/testing/SceneTest.h"
#include "tour/menu/daily/RewardAnimatorHashes.h"

namespace vurn {
namespace {

// Answers the animation queries from plain fields that a test changes between calls. One class
// serves as the cell and as its sub-layer, since the sub-layer interface extends the plain one.
class FakeRewardState : public IRewardAnimationStateWithSubLayer {
public:
    bool received = false;
    bool available = false;
    engine::Animator* animator = nullptr;
    // Not owned. Null means that the state has no sub-layer.
    const IRewardAnimationState* sub = nullptr;

    bool HasReceivedReward() const override { return received; }
    bool IsRewardAvailable() const override { return available; }
    engine::Animator* RewardAnimator() const override { return animator; }
    // The layer index is fixed at 1, which is the "Today" layer of the controller built in the
    // fixture.
    std::optional<std::pair<const IRewardAnimationState*, int>> SubLayer() const override {
        if (!sub) return std::nullopt;
        return std::make_pair(sub, 1);
    }
};

// A JSON fragment shared by both layers, with the enclosing braces left to the caller. "Receiving"
// is the one state with a transition: once it has played through, at exit time 1, it cuts to
// "Received" with no blend. The other states stay until code changes them.
const char* kLayerStates = R"("states": [{"name": "NotAvailable"}, {"name": "NotReceived"}, {"name": "Received"},
    {"name": "Receiving", "transitions": [{"destination": "Received", "hasExitTime": true, "exitTime": 1, "duration": 0}]}])";

class RewardAnimatorTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The pieces join into one object with two layers that start in "NotAvailable". The last
        // piece closes, in order, the second layer, the layer list, the data and the asset.
        const std::string json = std::string(R"({"type": "engine::AnimatorController", "name": "Day Cell", "data": {
            "layers": [{"name": "Base Layer", "defaultState": "NotAvailable", )") +
                                 kLayerStates + R"(}, {"name": "Today", "defaultWeight": 1, "defaultState": "NotAvailable", )" +
                                 kLayerStates + "}]}}";
        auto read = engine::ReadAssetJson<engine::AnimatorController>(json);
        ASSERT_TRUE(read.status.Ok()) << read.status.message;
        // The fixture keeps the controller for the whole test, because the animator is given a
        // bare pointer to it.
        controller = std::move(read.value);
        animator = Make("Cell")->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller.get();
        // Both fakes share one animator, so what tells the cell from its sub-layer is the layer
        // index alone.
        cell.animator = animator;
        today.animator = animator;
    }
    bool Shows(int layer, std::string_view name) const {
        return animator->GetCurrentAnimatorStateInfo(layer).shortNameHash == engine::Animator::StringToHash(name);
    }

    std::unique_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    FakeRewardState cell;
    FakeRewardState today;
};

TEST_F(RewardAnimatorTest, TheDesiredStateFollowsReceivedThenAvailable) {
    struct Case {
        bool received, available;
        std::string_view state;
    };
    // Received wins over available: the case with both set still gives "Received". Availability
    // decides between the other two states once nothing has been received.
    for (const Case& c : {Case{true, false, "Received"}, Case{true, true, "Received"}, Case{false, true, "NotReceived"},
                          Case{false, false, "NotAvailable"}}) {
        cell.received = c.received;
        cell.available = c.available;
        EXPECT_EQ(RewardAnimatorHashes::GetDesiredReceivedState(&cell), c.state);
    }
    // A null state is accepted and treated as not available.
    EXPECT_EQ(RewardAnimatorHashes::GetDesiredReceivedState(nullptr), "NotAvailable");
}

TEST_F(RewardAnimatorTest, SetUpShowsTheStateAtOnceAndAClaimPassesThroughReceiving) {
    cell.available = true;
    cell.received = true;
    // No frame runs before the check, so the set-up has to show "Received" immediately and without
    // passing through "Receiving".
    RewardAnimatorHashes::SetReceivedAnimation(&cell, 0);
    EXPECT_TRUE(Shows(0, "Received"));

    // Going back from received to available switches straight to "NotReceived"; the next change,
    // to received, is the one that plays "Receiving".
    cell.received = false;
    RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(&cell, 0);
    EXPECT_TRUE(Shows(0, "NotReceived"));
    cell.received = true;
    RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(&cell, 0);
    EXPECT_TRUE(Shows(0, "Receiving"));
    // Counted as received: not restarted while it plays.
    RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(&cell, 0);
    EXPECT_TRUE(Shows(0, "Receiving"));
    // Ninety frames let "Receiving" play out and its exit transition fire. The call after that
    // must leave "Received" alone and not play the claim again.
    Step(90);
    EXPECT_TRUE(Shows(0, "Received"));
    RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(&cell, 0);
    EXPECT_TRUE(Shows(0, "Received"));
}

TEST_F(RewardAnimatorTest, TheSubLayerShowsItsOwnStateOnItsLayer) {
    cell.available = true;
    cell.sub = &today;
    // One call on the cell sets both layers, each from its own state: the cell is available, while
    // the sub-layer is neither received nor available.
    RewardAnimatorHashes::SetReceivedAnimation(&cell, 0);
    EXPECT_TRUE(Shows(0, "NotReceived"));
    EXPECT_TRUE(Shows(1, "NotAvailable"));
    // Only the sub-layer's state changes here, yet the call is made on the cell, which shows that
    // the refresh reaches layer 1 through SubLayer and leaves layer 0 as it was.
    today.available = true;
    RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(&cell, 0);
    EXPECT_TRUE(Shows(1, "NotReceived"));
    EXPECT_TRUE(Shows(0, "NotReceived"));
    // A state without an animator, or a layer the animator lacks, changes nothing.
    FakeRewardState loose;
    // Marked as received so that a stray write to layer 0 would be visible: that layer would leave
    // "NotReceived". Layer 5 does not exist in this two-layer controller.
    loose.received = true;
    RewardAnimatorHashes::SetReceivedAnimation(&loose, 0);
    loose.animator = animator;
    RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(&loose, 5);
    EXPECT_TRUE(Shows(0, "NotReceived"));
}

} // namespace
} // namespace vurn
