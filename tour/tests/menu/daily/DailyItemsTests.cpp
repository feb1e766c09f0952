// Tests of the daily menu's items: the day cells' two animator layers, their
// reward icons and reward sources, the day's reward state the rewards page
// reads, and the mission rows with their award.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "progression/game/DoraRevi.h"
#include "progression/rewards/RewardsManager.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/daily/DailyRewardsMenu.h"
#include "tour/menu/daily/MissionItem.h"
#include "tour/menu/daily/RewardDayItem.h"
#include "tour/menu/daily/RewardItem.h"
#include "tour/tests/menu/TourMenuTestSupport.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {
namespace {

using U = UnlockType;

// This is a fragment, not a whole JSON object, because SetUp splices it into both layers. Only
// Receiving has a transition: it runs to its exit time and passes to Received without a blend. The
// other states stay until something plays another one.
const char* kDailyItemStates = R"("states": [{"name": "NotAvailable"}, {"name": "NotReceived"}, {"name": "Received"},
    {"name": "Receiving", "transitions": [{"destination": "Received", "hasExitTime": true, "exitTime": 1, "duration": 0}]}])";

Reward DailyReward(U type, int value) {
    Reward reward;
    reward.unlockType = type;
    reward.value = value;
    return reward;
}

// Holds what the cells and rows borrow: the controller, the reward settings and the icon template.
// They are members so that they outlive the scene objects that point to them during a test.
class DailyItemsTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        // Both layers carry the same states and start in NotAvailable, so a layer that a cell
        // leaves alone can be told from one it has set.
        const std::string json =
            std::string(R"({"type": "engine::AnimatorController", "name": "Daily Item", "data": {
            "layers": [{"name": "Base Layer", "defaultState": "NotAvailable", )") +
            kDailyItemStates + R"(}, {"name": "Today", "defaultWeight": 1, "defaultState": "NotAvailable", )" +
            kDailyItemStates + "}]}}";
        auto read = engine::ReadAssetJson<engine::AnimatorController>(json);
        ASSERT_TRUE(read.status.Ok()) << read.status.message;
        controller = std::move(read.value);

        // Week 1: day 0 has three rewards, day 1 one, day 3 a track among gold.
        for (int d = 0; d < 7; ++d) {
            // The default is one gold reward of 10 * (d + 1), so index 2 gets 30. Days 0, 3 and 5
            // are replaced below, and the others keep this single reward.
            RewardsManager::Day day;
            day.day = "Day " + std::to_string(d + 1);
            day.rewards = {DailyReward(U::GET_GOLD, 10 * (d + 1))};
            settings.days.push_back(day);
        }
        settings.days[0].rewards = {DailyReward(U::GET_GOLD, 10), DailyReward(U::GET_ENERGY, 2),
                                    DailyReward(U::GET_SHIELD_ITEM, 1)};
        // Day 3 mixes a track with gold and day 5 has a track alone. The double-reward and
        // play-song cases depend on this difference.
        settings.days[3].rewards = {DailyReward(U::NEW_TRACK, 300), DailyReward(U::GET_GOLD, 40)};
        settings.days[5].rewards = {DailyReward(U::NEW_TRACK, 500)};
        // The manager gets a pointer to a fixture member, so TearDown has to clear it before the
        // fixture is destroyed.
        RewardsManager::SetInstance(&settings);

        engine::GameObject* icon = engine::GameObject::CreateDetached("Reward Icon", engine::TransformKind::Rect);
        auto* item = icon->AddComponent<RewardItem>();
        engine::GameObject* image = engine::GameObject::CreateDetached("Image", engine::TransformKind::Rect);
        image->transform()->SetParent(icon->transform(), false);
        item->image = image->AddComponent<SetRawImageFromRenderTexture>();
        engine::GameObject* amount = engine::GameObject::CreateDetached("Amount", engine::TransformKind::Rect);
        amount->transform()->SetParent(icon->transform(), false);
        amount->AddComponent<engine::RichTextUI>();
        item->amount = amount->AddComponent<TranslatedRichTextUI>();
        iconTemplate.Reset(icon);
    }
    // The missions-per-day value is static and MissionItemTest raises it to 2. Resetting it here
    // keeps it from reaching later tests.
    void TearDown() override {
        RewardsManager::SetInstance(nullptr);
        TourData::SetMissionsPerDay(0);
        TourMenuTest::TearDown();
    }

    // A translated text needs its text beside it.
    static TranslatedRichTextUI* DailyText(const std::string& name, engine::Transform* parent) {
        engine::GameObject* object = MakeRect(name, parent)->gameObject();
        object->AddComponent<engine::RichTextUI>();
        return object->AddComponent<TranslatedRichTextUI>();
    }
    RewardItem* IconTemplate() const { return iconTemplate.Get()->GetComponent<RewardItem>(); }

    // Wires a cell but does not call Setup, so a test can choose the stored day count first. Cells
    // share the controller and the icon template, but each has its own animator and container.
    RewardDayItem* MakeDayCell(const std::string& name) {
        engine::RectTransform* root = MakeRect(name, canvas);
        auto* cell = root->gameObject()->AddComponent<RewardDayItem>();
        cell->animator = root->gameObject()->AddComponent<engine::Animator>();
        cell->animator->runtimeAnimatorController = controller.get();
        cell->itemContainer = MakeRect("Rewards", root);
        cell->itemTemplate = IconTemplate();
        cell->dayTitle = DailyText("Title", root);
        return cell;
    }
    // Compares the short state name, which carries no layer prefix, so the same name can be
    // checked on either layer.
    static bool CellShows(const RewardDayItem& cell, int layer, std::string_view state) {
        return cell.animator->GetCurrentAnimatorStateInfo(layer).shortNameHash == engine::Animator::StringToHash(state);
    }
    static bool RowShows(const MissionItem& row, std::string_view state) {
        return row.animator->GetCurrentAnimatorStateInfo(0).shortNameHash == engine::Animator::StringToHash(state);
    }
    // Stores a count, not an index: with Received(3), days 0, 1 and 2 are received and day 3 is
    // the next one.
    void Received(int days) { PlayerValueHelper::SetValue(TourData::Instance->DayRewardsReceived.get(), days); }

    std::unique_ptr<engine::AnimatorController> controller;
    RewardsManager settings;
    engine::TemplateTree iconTemplate;
};

// ---- day cells ----

TEST_F(DailyItemsTest, DayCellsShowReceivedDaysOnLayerZeroAndOnlyTodayOnLayerOne) {
    Received(3);
    std::vector<RewardDayItem*> cells;
    for (int d = 0; d < 7; ++d) {
        cells.push_back(MakeDayCell("Day " + std::to_string(d)));
        cells.back()->Setup(d, d == 3);
    }
    Step();
    for (int d = 0; d < 7; ++d) {
        EXPECT_TRUE(CellShows(*cells[d], 0, d < 3 ? "Received" : "NotReceived")) << "day " << d;
        // Layer 1 leaves its default state only on the cell set up as today. Days 0 to 2 are
        // received, yet still show NotAvailable here.
        EXPECT_TRUE(CellShows(*cells[d], 1, d == 3 ? "NotReceived" : "NotAvailable")) << "day " << d;
        // Day indexes start at 0 and the title's number at 1, so index 3 shows as 4.
        EXPECT_EQ(cells[d]->dayTitle->intParam1, d + 1);
    }
    // Today already received: its today layer shows it too.
    cells[2]->Setup(2, true);
    EXPECT_TRUE(CellShows(*cells[2], 1, "Received"));
}

// Receiving is played only when the count changes under a cell that is already set up. A cell set
// up after the change has nothing to animate.
TEST_F(DailyItemsTest, AClaimPlaysReceivingWhileAPageOpenedAfterwardsShowsReceivedAtOnce) {
    Received(3);
    RewardDayItem* today = MakeDayCell("Today");
    today->Setup(3, true);
    Step();
    // Raising the count from 3 to 4 makes index 3 received. The cell picks this up on the next
    // frame without another Setup.
    Received(4);
    Step();
    EXPECT_TRUE(CellShows(*today, 0, "Receiving"));
    EXPECT_TRUE(CellShows(*today, 1, "Receiving"));
    // Ninety frames let Receiving reach its exit time, after which the controller's own transition
    // leads to Received.
    Step(90);
    EXPECT_TRUE(CellShows(*today, 0, "Received"));
    EXPECT_TRUE(CellShows(*today, 1, "Received"));

    RewardDayItem* reopened = MakeDayCell("Reopened");
    reopened->Setup(3, true);
    // Checked before any frame has passed, so Setup itself must choose the state. The check after
    // the step makes sure the first update does not mistake the stored count for a new claim.
    EXPECT_TRUE(CellShows(*reopened, 0, "Received"));
    EXPECT_TRUE(CellShows(*reopened, 1, "Received"));
    Step();
    EXPECT_TRUE(CellShows(*reopened, 0, "Received"));
}

TEST_F(DailyItemsTest, ACellMakesMissingIconsAndHidesTheExtraOnes) {
    RewardDayItem* cell = MakeDayCell("Cell");
    // One icon is already in the container and day 0 has three rewards. Setup must reuse it and
    // add two, giving three children and not four.
    engine::Instantiate(IconTemplate(), cell->itemContainer.Get());
    cell->Setup(0, false);
    ASSERT_EQ(cell->itemContainer->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cell->ItemAt(i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(cell->ItemAt(1)->amount->intParam1, 2);

    cell->Setup(1, false);
    // Day 1 has one reward, so two icons are hidden but kept as children for a later, longer day.
    ASSERT_EQ(cell->itemContainer->childCount(), 3);
    EXPECT_TRUE(cell->ItemAt(0)->gameObject()->activeSelf());
    EXPECT_FALSE(cell->ItemAt(1)->gameObject()->activeSelf());
    EXPECT_FALSE(cell->ItemAt(2)->gameObject()->activeSelf());
    // Back to the longer day: the hidden icons show again.
    cell->Setup(7, false);
    // Index 7 is one past the seven configured days and wraps to day 0, the only day with a third
    // reward.
    EXPECT_TRUE(cell->ItemAt(2)->gameObject()->activeSelf());
}

TEST_F(DailyItemsTest, OnlyTodaysIconsHoldTheirValueWithPriorityOne) {
    RewardDayItem* other = MakeDayCell("Other");
    RewardDayItem* today = MakeDayCell("Today");
    other->Setup(0, false);
    today->Setup(3, true);
    struct Case {
        RewardDayItem* cell;
        int index;
        U type;
        int holding, priority;
        bool amountShown;
    };
    // Only the cell set up as today passes reward values on to its sources: 300 for the track and
    // 40 for the gold, both with priority 1. The other cell's shield is worth 1 but holds 0. The
    // track icon hides its amount, as its value is not a quantity.
    for (const Case& c : {Case{other, 0, U::GET_GOLD, 0, 0, true}, Case{other, 2, U::GET_SHIELD_ITEM, 0, 0, true},
                          Case{today, 0, U::NEW_TRACK, 300, 1, false}, Case{today, 1, U::GET_GOLD, 40, 1, true}}) {
        RewardItem* item = c.cell->ItemAt(c.index);
        ASSERT_NE(item, nullptr);
        RewardItemSource* source = item->image->gameObject()->GetComponent<RewardItemSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(item->rewardItemSource.Get(), source);
        EXPECT_EQ(source->unlockType, c.type);
        EXPECT_EQ(source->HoldingAmount, c.holding) << c.index;
        EXPECT_EQ(source->priority, c.priority) << c.index;
        EXPECT_EQ(item->amount->gameObject()->activeSelf(), c.amountShown) << c.index;
        EXPECT_EQ(item->parentRewardState(), c.cell);
    }
    // An icon follows its cell's state and reads none once the cell is gone.
    Received(1);
    RewardItem* icon = other->ItemAt(0);
    // The count of 1 covers day 0. The icon asks its cell for the state, so it needs no new Setup.
    EXPECT_TRUE(icon->HasReceivedReward());
    // Destroying the cell would take its children along, so the icon is moved out first to remain
    // readable.
    icon->transform()->SetParent(canvas, false);
    engine::Destroy(other->gameObject());
    // Destruction takes effect with the frame; after it the icon must report no parent and answer
    // false to both questions.
    Step();
    EXPECT_EQ(icon->parentRewardState(), nullptr);
    EXPECT_FALSE(icon->HasReceivedReward());
    EXPECT_FALSE(icon->IsRewardAvailable());
}

// ---- the day's reward state ----

TEST_F(DailyItemsTest, TheDayStateFollowsTheReceivedDaysAndTodaysClaim) {
    TourData& data = *TourData::Instance;
    clock->now = DateTime::FromParts(2020, 1, 11, 8, 0, 0, DateTimeKind::Local);
    data.UpdateDayData();
    // The cases store the day before as CurrentCalendarDay - 1. The fixture starts the value at 0,
    // so the update must have raised it for that to be a real day.
    ASSERT_GE(TourData::CurrentCalendarDay, 1);
    auto receivedOn = [&](int day) {
        PlayerValueHelper::SetValue(data.LastRecievedRewardOnCalendarDay.get(), day);
    };
    struct Case {
        const char* name;
        int received;
        bool today;
        bool doubled;
        int currentDay;
        bool showDouble, showPlay;
    };
    // The current day is the last received one after a claim today, otherwise the next one: 3
    // received gives index 2 or 3. Doubling needs an undoubled claim today with something other
    // than a track; playing needs a claim today with a track. Index 3 therefore offers both after
    // the claim and neither before it.
    for (const Case& c : {Case{"3, one today", 3, true, false, 2, true, false},
                          Case{"3, none today", 3, false, false, 3, false, false},
                          Case{"3, today, doubled", 3, true, true, 2, false, false},
                          Case{"4, today: track and gold", 4, true, false, 3, true, true},
                          Case{"6, today: only a track", 6, true, false, 5, false, true}}) {
        Received(c.received);
        // Stored values carry over from one case to the next, so each case writes all of them,
        // including those it leaves at their plain setting.
        receivedOn(c.today ? TourData::CurrentCalendarDay : TourData::CurrentCalendarDay - 1);
        PlayerValueHelper::SetValue(data.RewardDoubledOnDay.get(), c.doubled ? 1 : 0);
        const DailyRewardsMenu::DayUserDataState state = DailyRewardsMenu::DayUserDataState::Current();
        EXPECT_EQ(state.receivedDays, c.received) << c.name;
        EXPECT_EQ(state.receivedToday, c.today) << c.name;
        EXPECT_EQ(state.currentRewardDay, c.currentDay) << c.name;
        EXPECT_EQ(state.shouldShowDoubleReward(), c.showDouble) << c.name;
        EXPECT_EQ(state.shouldShowPlaySong(), c.showPlay) << c.name;
        // This depends on the day alone, claimed or not: in the second case it is true although
        // the play button stays hidden.
        EXPECT_EQ(state.hasSongReward(), c.currentDay == 3 || c.currentDay == 5) << c.name;
    }
    // The track rewards count in calendar order.
    Received(6);
    receivedOn(TourData::CurrentCalendarDay);
    // Six received days with a claim today give index 5. Its track comes after the one on day 3,
    // so its zero-based place is 1.
    EXPECT_EQ(DailyRewardsMenu::DayUserDataState::Current().trackUnlockIndex, 1);
    // Missing player data or settings must give an empty state instead of a crash.
    EXPECT_EQ(DailyRewardsMenu::DayUserDataState::From(nullptr, &settings).receivedDays, 0);
    EXPECT_FALSE(DailyRewardsMenu::DayUserDataState::From(&data, nullptr).rewardCanBeDoubled);
}

// ---- missions ----

class MissionItemTest : public DailyItemsTest {
protected:
    void SetUp() override {
        DailyItemsTest::SetUp();
        // Set before Update, so that the day's data has markers for mission indexes 0 and 1.
        TourData::SetMissionsPerDay(2);
        TourData::Instance->Update();
        mission.missionName = "Play";
        mission.description = TranslationReference{"Mission_Play"};
        mission.requirements = {{"ShopVisitCount", 3}};
        mission.rewards = {DailyReward(U::GET_GOLD, 25), DailyReward(U::GET_SHIELD_ITEM, 2)};

        engine::RectTransform* root = MakeRect("Mission", canvas);
        // The row stays inactive while its references are filled in, so its start-up code finds
        // them all when it is activated.
        root->gameObject()->SetActive(false);
        row = root->gameObject()->AddComponent<MissionItem>();
        row->animator = root->gameObject()->AddComponent<engine::Animator>();
        row->animator->runtimeAnimatorController = controller.get();
        row->description = DailyText("Description", root);
        row->progress = DailyText("Progress", root);
        row->rewardsContainer = MakeRect("Rewards", root);
        row->rewardItemTemplate = IconTemplate();
        // The button is not assigned to the row. Pressing it still awards the mission, so the row
        // connects the button below it by itself.
        button = MakeRect("Award", root)->gameObject()->AddComponent<engine::Button>();
        root->gameObject()->SetActive(true);
    }

    // The stored counter runs on across days and a mission counts only the difference from the
    // previous day. With 5 stored for yesterday, Visits(2) writes 7. The call sets today's count
    // and does not add to it.
    void Visits(int count) {
        PlayerValueHelper::SetValue(TourData::Instance->CurrentDayData()->ShopVisitCount.get(),
                                    PlayerValueHelper::GetValue(
                                        TourData::Instance->PreviousDayData()->ShopVisitCount.get(), 0) +
                                        count);
    }
    int Gold() const { return PlayerValueHelper::GetValue(TourData::Instance->Gold.get(), 0); }
    int Shields() const { return PlayerValueHelper::GetValue(TourData::Instance->Shield.get(), 0); }

    RewardsManager::Mission mission;
    MissionItem* row = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(MissionItemTest, ProgressIsTodaysValueOfTheFirstRequirement) {
    Visits(2);
    row->SetMission(mission, 1);
    EXPECT_EQ(row->GetCurrentUserValue(), 2);
    EXPECT_EQ(row->description->intParam1, 3);
    EXPECT_EQ(row->progress->intParam1, 2);
    EXPECT_EQ(row->progress->intParam2, 3);
    EXPECT_FALSE(row->HasCompletedMission());
    // An unfinished mission shows NotAvailable, a finished but unclaimed one NotReceived, and a
    // claim plays Receiving.
    EXPECT_TRUE(RowShows(*row, "NotAvailable"));
    ASSERT_EQ(row->rewardsContainer->childCount(), 2);
    EXPECT_EQ(row->ItemAt(0)->rewardItemSource->HoldingAmount, 25);
    // Mission icons hold their values as today's cell does, ready for the award.
    EXPECT_EQ(row->ItemAt(1)->rewardItemSource->priority, 1);

    // SetMission is not called again: the row reads the new count on its next frame.
    Visits(3);
    Step();
    EXPECT_EQ(row->progress->intParam1, 3);
    EXPECT_TRUE(row->HasCompletedMission());
    EXPECT_TRUE(RowShows(*row, "NotReceived"));

    // A mission without requirements is never completed.
    RewardsManager::Mission empty;
    row->SetMission(empty, 0);
    // With no requirement there is no target, and a value of 0 must not pass as having reached it.
    EXPECT_EQ(row->GetCurrentUserValue(), 0);
    EXPECT_FALSE(row->HasCompletedMission());
}

TEST_F(MissionItemTest, AwardingGrantsOnceAndOnlyACompletedMission) {
    const int gold = Gold();
    const int shields = Shields();
    row->SetMission(mission, 1);
    Visits(1);
    // One visit of the three required: the press must leave both the marker and the gold
    // untouched.
    button->Press();
    EXPECT_FALSE(row->HasReceivedMissionReward());
    EXPECT_EQ(Gold(), gold);

    Visits(3);
    // No frame runs between the last visit and the press, so completion has to be worked out at
    // the press and not taken from the last update.
    button->Press();
    EXPECT_TRUE(row->HasReceivedMissionReward());
    // Markers are kept per mission index: claiming mission 1 leaves mission 0 open.
    EXPECT_FALSE(TourData::Instance->CurrentDayData()->HasReceivedMissionReward(0));
    EXPECT_EQ(Gold(), gold + 25);
    EXPECT_EQ(Shields(), shields + 2);
    Step();
    EXPECT_TRUE(RowShows(*row, "Receiving"));
    // The marker is already set, so a direct second call pays nothing, although the mission still
    // counts as completed.
    row->AwardMission();
    EXPECT_EQ(Gold(), gold + 25);
    EXPECT_EQ(Shields(), shields + 2);

    // A mission index the day has no marker for is never granted.
    row->SetMission(mission, 5);
    // The visits still meet the requirement, so only the missing marker stops the grant. Without a
    // place to record it, every further call would pay again.
    row->AwardMission();
    row->AwardMission();
    EXPECT_EQ(Gold(), gold + 25);

    // The next day it counts as not received.
    row->SetMission(mission, 1);
    // The row goes back to index 1, which was claimed, before the clock moves on by 24 hours.
    // Update then starts a new day whose markers are clear.
    clock->AddMinutes(24 * 60);
    TourData::Instance->Update();
    EXPECT_FALSE(row->HasReceivedMissionReward());
}

TEST_F(MissionItemTest, TheGrantedRewardsAreHeldBackForTheRowsIconsToFly) {
    engine::GameObject* game = Make("DoraRevi");
    // This has to come before the award, as the check below relies on the display manager being
    // there to hold the amount.
    DoraRevi::GameSceneInstantiated(game);
    ASSERT_NE(ItemAmountDisplayManager::Instance(), nullptr);
    row->SetMission(mission, 0);
    Visits(3);
    Step();
    row->AwardMission();
    ItemAmountDisplayManager::RewardStateForUnlockType* gold = nullptr;
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::TryGetRewardState(U::GET_GOLD, gold));
    // The player already owns the 25 gold, but the counter keeps it back until the icons have
    // flown.
    EXPECT_EQ(gold->holdingAmount, 25);
    // The row's gold icon is the source the counter releases to.
    bool fromRow = false;
    // Several sources may be active for gold, so one match is enough. Gold is the mission's first
    // reward, hence icon 0.
    for (const auto& entry : gold->activeStates) fromRow = fromRow || entry.source.Get() == row->ItemAt(0)->rewardItemSource.Get();
    EXPECT_TRUE(fromRow);
}

} // namespace
} // namespace vurn
