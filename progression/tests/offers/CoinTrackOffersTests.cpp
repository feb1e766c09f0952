// Tests of the facade seam's own coin-track answers and the offer pop-up they
// open: too little gold opens the coins-required pop-up only when asked, and
// without a server a purchase fails with the network error.
#include <gtest/gtest.h>

#include "chart/TrackInfo.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/tests/TrackListTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/QelmoGMVurn.h"
#include "progression/offers/OtherPurchaseItemMenu.h"
#include "progression/offers/OtherPurchaseItemMenuManager.h"
#include "progression/tests/ProgressionFixture.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn {
namespace {

// Sets up a custom track priced at 150 gold and a manager with a single coins-required pop-up, so
// tests can move the player's gold around that price. The track comes from an in-memory list file,
// whose key must equal the name in the asset reference.
class CoinTrackOffersTest : public progression_testing::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The toast queue is static and outlives a test, so it is emptied before and after each
        // one; otherwise the queue counts would depend on test order.
        ToastMessageManager::ResetStatics();
        auto info = std::make_unique<TrackInfo>("Priced");
        info->trackId = 5;
        file->infos["Priced"] = std::move(info);
        TrackInfoAssetReference reference("CUSTOM", "Priced");
        reference.SetCustomFile(file);
        track = std::make_shared<MetadataHandle>(reference);
        track->LoadIfNeeded();
        // The price is written through this pointer next. A fatal failure here also makes gtest
        // skip the test body, which would otherwise use a null menu.
        ASSERT_NE(track->TrackInfoMetadata(), nullptr);
        track->TrackInfoMetadata()->tourLevelInfo.coinCost = 150;

        engine::GameObject* managerObject = Make("OtherPurchaseItemMenuManager");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<OtherPurchaseItemMenuManager>();
        menu = Make("Coins Required", managerObject->transform())->AddComponent<OtherPurchaseItemMenu>();
        menu->mover = Make("Mover", menu->transform())->transform();
        // Only closing is immediate. Opening still animates, which the first test relies on when
        // it sees the scale start at zero.
        menu->closeImmediately = true;
        manager->coinsRequiredMenu = menu;
        managerObject->SetActive(true);
        // The manager hides its pop-up during this first frame; the first test starts by asserting
        // that.
        Step();
    }
    void TearDown() override {
        track.reset();
        ToastMessageManager::ResetStatics();
        ProgressionTest::TearDown();
    }

    std::shared_ptr<chart_testing::TrackListFile> file = std::make_shared<chart_testing::TrackListFile>();
    std::shared_ptr<MetadataHandle> track;
    OtherPurchaseItemMenuManager* manager = nullptr;
    OtherPurchaseItemMenu* menu = nullptr;
};

TEST_F(CoinTrackOffersTest, TooLittleGoldOpensTheCoinsRequiredPopUpOnlyWhenAsked) {
    ASSERT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(manager->AnyMenusOpen());
    // The interface class is created directly, so its own default answers run and not those of a
    // derived facade.
    IQelmoGMVurn base;
    // One gold short of the price of 150.
    SetValue(Store().Gold, 149);
    EXPECT_FALSE(base.CheckHasCoinsToUnlockTrack(*track, false));
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Opening the pop-up does not change the answer: the track is still unaffordable.
    EXPECT_FALSE(base.CheckHasCoinsToUnlockTrack(*track, true));
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(manager->AnyMenusOpen());
    // It grows in from nothing.
    EXPECT_EQ(menu->mover->localScale(), engine::Vector3::zero);
    // Half a second at 60 frames a second, enough for the growth to finish at the mover's own
    // scale of 1.
    Step(30);
    EXPECT_NEAR(menu->mover->localScale().x, 1.0f, 1e-4);

    int closed = 0;
    (void)menu->OnClose.Subscribe([&] { ++closed; });
    menu->CloseMenu();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);

    // Enough gold, or bought already: no pop-up.
    SetValue(Store().Gold, 150);
    // Exactly 150 gold is enough, so the comparison includes the price itself.
    EXPECT_TRUE(base.CheckHasCoinsToUnlockTrack(*track, true));
    SetValue(Store().Gold, 0);
    // A track already bought passes with no gold at all; ownership outweighs the price.
    PlayerValueHelper::SetValue(track->PlayerValues()->HasBeenPurchased.get(), 1);
    EXPECT_TRUE(base.CheckHasCoinsToUnlockTrack(*track, true));
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(CoinTrackOffersTest, WithoutAServerAPurchaseFailsWithTheNetworkError) {
    IQelmoGMVurn base;
    // 500 gold is well above the price, so the failure below comes from the missing server and not
    // from a lack of gold.
    SetValue(Store().Gold, 500);
    int succeeded = 0, failed = 0;
    // The failure callback runs before the call returns: the counts are checked without stepping a
    // frame.
    base.UnlockCoinTrack(*track, [&](int) { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 1);
    // The failed purchase takes no gold.
    EXPECT_EQ(Value(Store().Gold), 500);
    // Calling an empty std::function throws, so the callbacks have to be tested before use.
    base.UnlockCoinTrack(*track, {}, {});  // no callbacks: only the toast, once queued
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 1);
}

} // namespace
} // namespace vurn
