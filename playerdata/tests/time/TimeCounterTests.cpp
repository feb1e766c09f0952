// Tests of the stored countdowns: day binding, the once-per-second refresh and the stored end times.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/TimeCounter.h"
#include "playerdata/tests/Fixture.h"

namespace vurn::testing {
namespace {

// The tests drive the stored countdowns with a clock they set by hand, so no test waits for real
// time. A test stores an end time, starts a countdown through Watch, then moves the clock and
// steps the engine so that the refresh routine sees the new time. The two callbacks write to
// changes and overs, which, with the stored end and the list of live counters, are what the tests
// check. The fixture must install the clock and hand over the host component before a countdown
// starts.
struct SettableClock : ITamperResistantClock {
    DateTime TamperResistantLocalNow() override { return now; }
    DateTime now;
};

DateTime Local(int year, int month, int day, int hour, int minute, int second) {
    return DateTime::FromParts(year, month, day, hour, minute, second, DateTimeKind::Local);
}

constexpr TimeSpan Seconds(int n) { return TimeSpan(n * DateTime::TicksPerSecond); }

class TimeCounterTest : public PlayerServicesTest {
protected:
    // The base set-up comes first because Start and Make work on what it prepares.
    void SetUp() override {
        PlayerServicesTest::SetUp();
        manager = &Start({Type<Provider<0, 1>>()});
        clock->now = Local(2024, 3, 5, 12, 0, 0);
        engine::ProcessInstance<ITamperResistantClock>::Install(clock);
        TimeCounter::InitOrRefresh(Make("Server")->AddComponent<engine::MonoBehaviour>());
    }
    // Undoes SetUp in reverse: the counter lets go of its host component while the clock and the
    // base fixture still exist. The counter is reached through static calls, so a host left behind
    // would carry over into the next test.
    void TearDown() override {
        TimeCounter::InitOrRefresh(nullptr);
        engine::ProcessInstance<ITamperResistantClock>::Clear();
        PlayerServicesTest::TearDown();
    }

    DateTime StoredEnd(const char* goods) { return manager->GetDateValue(TimeCounter::EndTimeKey(goods))->Value(); }
    void StoredStartDay(const char* goods, int day) { manager->GetValue(TimeCounter::StartDayKey(goods))->Value(day); }
    // Moves the clock on and lets the refresh routine run a few of its waits.
    void Tick(TimeSpan by) {
        // The clock moves before the steps, so both of them see the same new second and a
        // countdown reports it once.
        clock->now = clock->now + by;
        Step(2, 0.25);
    }
    // A countdown for the goods whose changes and end are recorded.
    bool Watch(const char* goods, bool isDayRefresh) {
        // Countdowns started here share changes and overs, so with two goods the numbers add up
        // over both.
        return TimeCounter::TryCreateTimeCounter(
            goods, isDayRefresh, [this](TimeSpan left) { changes.push_back(left); }, [this] { ++overs; });
    }

    PlayerServiceManager* manager = nullptr;
    std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
    std::vector<TimeSpan> changes;
    int overs = 0;
};

TEST_F(TimeCounterTest, ADayBoundCountdownOfAnotherDayIsDroppedAtOnce) {
    TimeCounter::SetEndTime("pack", clock->now + Seconds(3600));
    // The clock stands on the 5th, so a stored start day of 4 counts as another day although the
    // end is still an hour away.
    StoredStartDay("pack", 4);
    EXPECT_FALSE(Watch("pack", true));
    // The end callback runs inside the failed call itself, without a step of the engine.
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(StoredEnd("pack").ticks, 0);
    EXPECT_TRUE(TimeCounter::LiveCounters().empty());

    // Not bound to a day, the same stored values count down.
    TimeCounter::SetEndTime("pack", clock->now + Seconds(3600));
    EXPECT_TRUE(Watch("pack", false));
}

TEST_F(TimeCounterTest, OnlyTheDayOfTheMonthIsCompared) {
    // 5 February plus 40 days is 16 March 10:00, as February 2024 has 29 days. The start is a
    // month old, but its day number 5 equals today's, so the countdown is kept.
    TimeCounter::SetStartTime("pack", Local(2024, 2, 5, 10, 0, 0), Seconds(40 * 86400));
    EXPECT_TRUE(Watch("pack", true));
    EXPECT_EQ(overs, 0);
    Tick(Seconds(1));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], Local(2024, 3, 16, 10, 0, 0) - clock->now);
}

TEST_F(TimeCounterTest, AnEndEqualToNowIsNotifiedWithZeroOnceThenEnds) {
    TimeCounter::SetEndTime("pack", clock->now + Seconds(1));
    ASSERT_TRUE(Watch("pack", false));
    Step(3, 0.25);  // the same second: nothing
    EXPECT_TRUE(changes.empty());
    Tick(Seconds(1));
    EXPECT_EQ(changes, std::vector<TimeSpan>{TimeSpan(0)});
    EXPECT_EQ(overs, 0);
    // At 12:00:01 the time left was exactly 0 and still counted as running; only at 12:00:02, with
    // the end truly past, does the end callback come.
    Tick(Seconds(1));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(StoredEnd("pack").ticks, 0);
    EXPECT_TRUE(TimeCounter::LiveCounters().empty());
    Step(2, 0.25);
    EXPECT_FALSE(TimeCounter::IsActive());
}

TEST_F(TimeCounterTest, TwoEndingInOneSecondAreRemovedInOneStep) {
    TimeCounter::SetEndTime("a", clock->now + Seconds(1));
    TimeCounter::SetEndTime("b", clock->now + Seconds(1));
    ASSERT_TRUE(Watch("a", false));
    ASSERT_TRUE(Watch("b", false));
    // The jump goes from before both ends to past both, so neither countdown reports a time left
    // and one step has to remove two neighbouring entries.
    clock->now = clock->now + Seconds(2);
    Step(1, 0.25);
    EXPECT_EQ(overs, 2);
    EXPECT_TRUE(TimeCounter::LiveCounters().empty());

    // A new countdown after the list ran empty gets a routine of its own.
    TimeCounter::SetEndTime("c", clock->now + Seconds(5));
    ASSERT_TRUE(Watch("c", false));
    Tick(Seconds(1));
    // The end is 12:00:07 and the clock reads 12:00:03, which leaves 4 seconds. Comparing the
    // whole vector also shows that the first two reported no change.
    EXPECT_EQ(changes, std::vector<TimeSpan>{Seconds(4)});
}

TEST_F(TimeCounterTest, AnEndAlreadyPastOrMissingIsNotCountedAndStaysStored) {
    const DateTime past = clock->now + Seconds(-1);
    TimeCounter::SetEndTime("pack", past);
    EXPECT_FALSE(Watch("pack", false));
    EXPECT_EQ(overs, 1);
    // An end that had passed before the countdown began keeps its stored value, unlike the day
    // mismatch above, which resets it to 0.
    EXPECT_EQ(StoredEnd("pack").ticks, past.ticks);

    EXPECT_FALSE(Watch("never-set", false));
    EXPECT_EQ(overs, 2);
}

} // namespace
} // namespace vurn::testing
