// Tests of a claimed mail's rewards flying into a live top bar: the icons
// start from the mail's reward icons and the bar's gold counts up as they land.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/RichTextUI.h"
#include "progression/QelmoMail.h"
#include "progression/tests/topbar/WorldMenuBarFixture.h"
#include "tour/mailbox/MailContentUI.h"
#include "tour/mailbox/MailRewardItem.h"
#include "tour/mailbox/RewardFlights.h"

namespace vurn {
namespace {

// Joins a mail view built by hand to the live bar of the base fixture. A claim therefore runs
// through the real flights service, and the results are read from the store, the bar's text and
// the flying icons.
class MailClaimFlightTest : public progression_testing::PlayerLevelBarTest {
protected:
    void SetUp() override {
        PlayerLevelBarTest::SetUp();
        // Gold starts at zero before the bar exists, so a later 50 in the store or on the bar can
        // come only from the claim.
        SetValue(Store().Gold, 0);
        MakeBar();
        Wake();
        // The bar takes time to come in. The check that follows stops the test if one second was
        // not enough, since the flights need a bar that is in place.
        Seconds(1.0);
        ASSERT_TRUE(bar->isBarIn);
        TopBarRewardFlights::Install();

        engine::RectTransform* view = MakeRect("Mail Content");
        content = view->gameObject()->AddComponent<MailContentUI>();
        engine::GameObject* reward = engine::GameObject::CreateDetached("Reward Item", engine::TransformKind::Rect);
        auto* item = reward->AddComponent<MailRewardItem>();
        engine::GameObject* image = engine::GameObject::CreateDetached("Image", engine::TransformKind::Rect);
        image->transform()->SetParent(reward->transform(), false);
        item->ItemImage = image->AddComponent<SetRawImageFromRenderTexture>();
        // The tree owns the detached reward object, and the view below only points into it, so
        // this member must live as long as the view uses its template.
        mailRewardTemplate.Reset(reward);
        content->MailRewardItemTemplate = mailRewardTemplate.Get()->GetComponent<MailRewardItem>();
        // The position of the container is what the start of the flights is measured against
        // later.
        content->MailRewardItemContainer = At("Rewards", view, {320, 240, 0});
    }
    void TearDown() override {
        // The service is installed for the whole process, so it would stay in place for later
        // tests if it were not cleared here.
        engine::ProcessInstance<IRewardFlights>::Clear();
        PlayerLevelBarTest::TearDown();
    }

    MailContentUI* content = nullptr;
    engine::TemplateTree mailRewardTemplate;
};

TEST_F(MailClaimFlightTest, TheClaimedGoldFliesFromTheMailIntoTheBarWhoseGoldCountsUp) {
    auto mail = std::make_shared<QelmoMail>();
    mail->mailId = "gold";
    mail->rewards = std::vector<MailReward>{{"gold", 50}, {"remove_ads", 1}};
    // The reward icons must exist before the claim, because the flights start from them.
    content->CreateMailRewardItems(*mail->rewards);
    content->ReceiveMailRewards(mail);

    EXPECT_EQ(Value(Store().Gold), 50);
    // The store receives all 50 at once, while the same 50 are held back for the display, so the
    // bar doesn't read 50 until the icons have landed.
    EXPECT_EQ(State(UnlockType::GET_GOLD).flyAnimationHoldingAmount, 50);
    const auto flying = Flying();
    // With no icons the loop below would pass without checking anything. Its limit of 150 also
    // covers an offset of 100 on both axes, which is about 141 away.
    ASSERT_FALSE(flying.empty());
    // Spread 100 around the mail's gold icon.
    for (RewardFlyAnimationIcon* icon : flying)
        EXPECT_LE(engine::Vector3::Distance(icon->transform()->position(), {320, 240, 0}), 100.0f * 1.5f);
    Step();
    // One frame after the claim the count must still be on its way.
    EXPECT_NE(Shown(bar->goldAmount), "50");

    // Three seconds are enough for the icons to land, after which nothing is held back and the bar
    // agrees with the store.
    Seconds(3.0);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(State(UnlockType::GET_GOLD).flyAnimationHoldingAmount, 0);
    EXPECT_EQ(Shown(bar->goldAmount), "50");
}

TEST_F(MailClaimFlightTest, WithoutABarNothingFlies) {
    // The destroyed bar is gone only after a step, so the step must come before the check on the
    // instance.
    engine::Destroy(bar->gameObject());
    Step();
    ASSERT_EQ(PlayerLevelBar::Instance(), nullptr);
    // There is no result to check: the test passes if the installed service returns normally when
    // it has no bar to fly to.
    engine::ProcessInstance<IRewardFlights>::GetOrBase().GetManyRewardFlyAnimation(UnlockType::GET_GOLD, 5, {}, 100.0f,
                                                                                  0.0f, true);
}

} // namespace
} // namespace vurn
