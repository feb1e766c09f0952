// Tests of the shared coin-purchase state: a finished purchase holds its track
// for 0.4 s of unscaled time, one under way is never long enough ago.
#include <gtest/gtest.h>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "tour/menu/songcollection/SongInteractButtons.h"

namespace vurn {
namespace {

TEST(PurchasingStateTest, AFinishedPurchaseHoldsForFourTenthsOfASecond) {
    FakeTime clock;
    Time::SetCurrentImplementationForTests(&clock);
    SongInteractButtons::PurchasingStateValues state;
    EXPECT_TRUE(state.hasBeenLongEnoughSinceLastAttempt());
    clock.unscaledTimeValue = 10.0f;
    state.NewAttempt(42);
    EXPECT_EQ(state.currentPurchasingId, 42);
    EXPECT_EQ(state.lastAttemptedId, 42);
    clock.unscaledTimeValue = 20.0f;
    EXPECT_FALSE(state.hasBeenLongEnoughSinceLastAttempt());
    state.AttemptFinished(true);
    EXPECT_EQ(state.currentPurchasingId, 0);
    clock.unscaledTimeValue = 20.3f;
    EXPECT_FALSE(state.hasBeenLongEnoughSinceLastAttempt());
    clock.unscaledTimeValue = 20.5f;
    EXPECT_TRUE(state.hasBeenLongEnoughSinceLastAttempt());
    EXPECT_EQ(state.lastAttemptedId, 42);
    Time::SetCurrentImplementationForTests(nullptr);
}

} // namespace
} // namespace vurn
