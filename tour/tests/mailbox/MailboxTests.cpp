// Tests of the mailbox: the rows and the no-mail message, the opened mail's
// buttons and reward icons, claiming (grants and fly-ins), the failure codes,
// deleting, and the rows' read states.
#include <gtest/gtest.h>

#include <map>

#include "chart/TranslationProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichTextUI.h"
#include "progression/QelmoGMVurn.h"
#include "progression/QelmoMail.h"
#include "tour/mailbox/MailContentUI.h"
#include "tour/mailbox/MailRewardItem.h"
#include "tour/mailbox/MailboxMenu.h"
#include "tour/mailbox/RewardFlights.h"
#include "tour/mailbox/VurnMailItem.h"
#include "tour/tests/menu/TourMenuTestSupport.h"

namespace vurn {
namespace {

// Every text is its key, so the toasts say which message they are.
class KeyTranslations : public ITranslationProvider {
public:
    int GenerationId() const override { return 9101; }
    SupportedLanguage CurrentLanguage() const override { return SupportedLanguage::English; }
    // A key seen for the first time is appended and its index returned, so a lookup can't fail.
    // The first two different keys give indexes 0 and 1, and asking for the first again gives 0.
    TranslationLookup GetTranslationLookup(const std::string& key, bool) override {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return {0, static_cast<int>(i)};
        keys.push_back(key);
        return {0, static_cast<int>(keys.size() - 1)};
    }
    // The reference points into the vector and holds only until a new key is added, since that can
    // move the strings.
    const std::string& GetTranslation(TranslationLookup lookup, SupportedLanguage) override {
        return keys[static_cast<std::size_t>(lookup.stringIndex)];
    }
    // The arguments are ignored, so a formatted message also comes out as its bare key.
    void Format(std::string_view format, std::span<const FormatArgument>, std::string& out) override { out = format; }

private:
    // Static, so the indexes outlive one fixture: a lookup kept from an earlier test still finds
    // its key.
    static inline std::vector<std::string> keys;
};

// Answers a claim inside the call itself, so a test can check the outcome right after the click
// without stepping.
class FakeFacade : public IQelmoGMVurn {
public:
    std::map<std::string, bool> read;
    // The claim's answer: a reply mail, else the failure code.
    std::shared_ptr<QelmoMail> reply;
    // Used only while `reply` is null; a reply always wins over the code.
    int failure = -1;
    std::vector<std::string> claims;

    // The claim is logged before it is answered, so it is recorded even if no callback was passed.
    // At most one of the two callbacks runs.
    void ClaimMailReward(const QelmoMail& mail, MailClaimed onSuccess, MailClaimFailed onFailed,
                         bool showIndicator) override {
        // The suffix records the indicator flag, which tells a player's claim ("shown") from the
        // one sent by a delete ("quiet").
        claims.push_back(mail.mailId + (showIndicator ? " shown" : " quiet"));
        if (reply && onSuccess)
            onSuccess(reply);
        else if (!reply && onFailed)
            onFailed(failure);
    }
    bool GetMailReadState(const std::string& mailId) override { return read[mailId]; }
    void SetMailReadState(const std::string& mailId, bool value) override { read[mailId] = value; }
};

// Takes the place of the flying icons and keeps what was asked for, in order. The start position
// is not recorded.
class RecordingFlights : public IRewardFlights {
public:
    struct Flight {
        UnlockType type;
        int amount;
        float range;
        float delay;
        bool screenSpace;
    };
    std::vector<Flight> flights;
    void GetManyRewardFlyAnimation(UnlockType type, int amount, engine::Vector3, float range, float delay,
                                   bool screenSpace) override {
        flights.push_back({type, amount, range, delay, screenSpace});
    }
};

// Without rewards the mail carries an empty list rather than an unset one. Title and content
// contain the id, so a test can tell which mail is shown.
std::shared_ptr<QelmoMail> Mail(const std::string& id, std::vector<MailReward> rewards = {}) {
    auto mail = std::make_shared<QelmoMail>();
    mail->mailId = id;
    mail->mailTitle = "Title " + id;
    mail->mailContent = "Content " + id;
    mail->expireAt = DateTime::FromParts(2024, 3, 5, 14, 7, 0);
    mail->rewards = std::move(rewards);
    return mail;
}

// Assembles the page, its row and reward templates and the content view by hand, with only the
// parts the tests look at. Translations, server and flights are replaced by the three members
// below, which the tests set up and read.
class MailboxTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        MailboxMenu::MailItemList.reset();
        // The replacements are installed before the page and its components are built, so nothing
        // can pick up another service while starting.
        engine::ProcessInstance<ITranslationProvider>::InstallSelf(&translations);
        engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(&facade);
        engine::ProcessInstance<IRewardFlights>::InstallSelf(&flights);

        // The row gets a badge and a button but no title or expiry text, so the row code also runs
        // with those references unset.
        engine::GameObject* row = engine::GameObject::CreateDetached("Mail Row", engine::TransformKind::Rect);
        auto* item = row->AddComponent<VurnMailItem>();
        engine::GameObject* badge = engine::GameObject::CreateDetached("Badge", engine::TransformKind::Rect);
        badge->transform()->SetParent(row->transform(), false);
        item->badge = badge;
        item->openButton = row->AddComponent<engine::Button>();
        // The tree owns the row from here on; `item` stays a plain pointer into it and serves as
        // the page's template.
        rowTemplate.Reset(row);

        engine::GameObject* reward = engine::GameObject::CreateDetached("Reward Item", engine::TransformKind::Rect);
        auto* rewardItem = reward->AddComponent<MailRewardItem>();
        engine::GameObject* number = engine::GameObject::CreateDetached("Number", engine::TransformKind::Rect);
        number->transform()->SetParent(reward->transform(), false);
        rewardItem->ItemNum = number->AddComponent<engine::RichTextUI>();
        rewardTemplate.Reset(reward);

        page = MakeMenu<MailboxMenu>("Mailbox");
        page->MailItemTemplate = item;
        page->MailItemContainer = MakeRect("Rows", page->transform());
        page->MailScrollView = MakeRect("Scroll View", page->transform())->gameObject();
        page->NoMailMessage = MakeRect("No Mail", page->transform())->gameObject();

        engine::GameObject* view = MakeRect("Content", page->transform())->gameObject();
        // The view is switched off before its component is added, so the component starts on an
        // inactive object and first becomes active when a mail is shown.
        view->SetActive(false);
        content = view->AddComponent<MailContentUI>();
        content->Mover = MakeRect("Mover", view->transform());
        content->MailTitle = MakeRect("Title", view->transform())->gameObject()->AddComponent<engine::RichTextUI>();
        content->ClaimButton = MakeRect("Claim", view->transform())->gameObject()->AddComponent<engine::Button>();
        content->DeleteButton = MakeRect("Delete", view->transform())->gameObject()->AddComponent<engine::Button>();
        content->MailRewardItemTemplate = rewardItem;
        content->MailRewardItemContainer = MakeRect("Rewards", view->transform());
        // The group that is hidden for a mail without rewards is the container itself, so its
        // reward items disappear with it.
        content->MailRewardGameobject = content->MailRewardItemContainer->gameObject();
        page->MailContentUI = content;
    }
    void TearDown() override {
        // The static list goes first, then each service is removed by address, because those
        // objects are members that die with this fixture.
        MailboxMenu::MailItemList.reset();
        engine::ProcessInstance<ITranslationProvider>::Remove(&translations);
        engine::ProcessInstance<IQelmoGMVurn>::Remove(&facade);
        engine::ProcessInstance<IRewardFlights>::Remove(&flights);
        TourMenuTest::TearDown();
    }

    // The list may not have been created yet, which counts as no rows.
    std::size_t Rows() const { return MailboxMenu::MailItemList ? MailboxMenu::MailItemList->size() : 0; }
    // Needs a list and an index below Rows(), since neither is checked here.
    VurnMailItem* Row(std::size_t i) const { return (*MailboxMenu::MailItemList)[i].Get(); }
    // True only if both halves are right; with the list and the message both on or both off it is
    // false.
    bool ShowsList() const { return page->MailScrollView->activeSelf() && !page->NoMailMessage->activeSelf(); }
    // Reward items are reused and hidden, so the length of the list doesn't tell how many are on
    // view. Null entries are skipped.
    int ActiveRewardItems() const {
        int active = 0;
        for (const auto& item : content->RewardItems()) active += item && item->gameObject()->activeSelf();
        return active;
    }

    KeyTranslations translations;
    FakeFacade facade;
    RecordingFlights flights;
    engine::TemplateTree rowTemplate;
    engine::TemplateTree rewardTemplate;
    MailboxMenu* page = nullptr;
    MailContentUI* content = nullptr;
};

TEST_F(MailboxTest, AnEmptyListShowsTheNoMailMessageAndSoDoesDeletingTheLastMail) {
    page->CreateMailItems({});
    EXPECT_EQ(Rows(), 0u);
    EXPECT_FALSE(ShowsList());
    EXPECT_FALSE(MailboxMenu::HasUnReadMail());

    page->CreateMailItems({Mail("a"), Mail("b")});
    ASSERT_EQ(Rows(), 2u);
    EXPECT_TRUE(ShowsList());
    EXPECT_TRUE(MailboxMenu::HasUnReadMail());
    // A new list replaces every row.
    page->CreateMailItems({Mail("c")});
    // The replaced rows are given a step to be destroyed before the container's children are
    // counted.
    Step();
    ASSERT_EQ(Rows(), 1u);
    EXPECT_EQ(Row(0)->Mail()->mailId, "c");
    EXPECT_EQ(page->MailItemContainer->childCount(), 1);

    // Deleting acts on the mail on display, so the row has to be opened first.
    Row(0)->OpenMail();
    content->DeleteMailClicked();
    // Deleting sends a claim without the indicator. The facade answers it with failure -1, yet the
    // row goes, so removal doesn't depend on the answer.
    EXPECT_EQ(facade.claims, std::vector<std::string>{"c quiet"});
    EXPECT_EQ(Rows(), 0u);
    EXPECT_FALSE(ShowsList());
}

TEST_F(MailboxTest, OpeningARowShowsItsMailMarksItReadAndHidesItsBadge) {
    facade.read["b"] = true;
    page->CreateMailItems({Mail("a"), Mail("b")});
    EXPECT_TRUE(Row(0)->badge->activeSelf());
    EXPECT_FALSE(Row(1)->badge->activeSelf());
    int opened = 0;
    // The event is shared by all rows, so the subscription is scoped and ends with this test.
    auto listening = VurnMailItem::OnOpenMail().SubscribeScoped([&](VurnMailItem*) { ++opened; });
    Row(0)->openButton->onClick.Raise();
    EXPECT_TRUE(content->gameObject()->activeSelf());
    EXPECT_EQ(content->DisplayingMailItem(), Row(0));
    EXPECT_EQ(content->MailTitle->text(), "Title a");
    EXPECT_TRUE(facade.read["a"]);
    EXPECT_FALSE(Row(0)->badge->activeSelf());
    EXPECT_FALSE(MailboxMenu::HasUnReadMail());
    // Opening a mail that is already read raises the event again, which makes two, and leaves it
    // read.
    Row(0)->OpenMail();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(Row(0)->IsRead());
}

TEST_F(MailboxTest, AMailShowsClaimWithRewardsDeleteWithoutAndReusesItsRewardItems) {
    // Five rewards exceed the two of the mail shown before them, which forces the view to make
    // more items.
    std::vector<MailReward> five(5, MailReward{"gold", 5, 0});
    page->CreateMailItems({Mail("none"), Mail("two", {{"gold", 1, 0}, {"shield", 2, 0}}), Mail("five", five),
                           Mail("one", {{"energy", 3, 0}})});
    content->ShowContent(Row(0), true);
    EXPECT_FALSE(content->ClaimButton->gameObject()->activeSelf());
    EXPECT_TRUE(content->DeleteButton->gameObject()->activeSelf());
    EXPECT_FALSE(content->MailRewardGameobject->activeSelf());

    content->ShowContent(Row(1), true);
    EXPECT_TRUE(content->ClaimButton->gameObject()->activeSelf());
    EXPECT_FALSE(content->DeleteButton->gameObject()->activeSelf());
    EXPECT_EQ(content->RewardItems().size(), 2u);
    content->ShowContent(Row(2), true);
    // The two existing items are kept and three are added.
    EXPECT_EQ(content->RewardItems().size(), 5u);
    EXPECT_EQ(ActiveRewardItems(), 5);
    content->ShowContent(Row(3), true);
    // With one reward the five items stay and four are hidden.
    EXPECT_EQ(content->RewardItems().size(), 5u);
    EXPECT_EQ(ActiveRewardItems(), 1);
    // Item 0 showed "X 5" for the previous mail, so this also proves that a reused item takes the
    // new reward.
    EXPECT_EQ(content->RewardItems()[0]->ItemNum->text(), "X 3");
}

TEST_F(MailboxTest, RewardItemsShowCountsDurationsOrNothing) {
    // Works on the template's own item, since the text depends on the reward alone and needs no
    // page.
    MailRewardItem* item = rewardTemplate.Get()->GetComponent<MailRewardItem>();
    struct Case {
        MailReward reward;
        const char* shows;
        bool numberShown;
    };
    // Durations are in milliseconds: 3600000 is one hour, and 90000 is 90 seconds, shown as 1
    // minute 30. The remove_ads text is still written as "X 1", but its number is hidden.
    for (const Case& c : {Case{{"gold", 50, 0}, "X 50", true}, Case{{"sticker", 2, 0}, "X 2", true},
                          Case{{"infinity_energy", 3600000, 0}, "01 : 00 : 00", true},
                          Case{{"removeAdsBefore", 90000, 0}, "00 : 01 : 30", true},
                          Case{{"remove_ads", 1, 0}, "X 1", false}}) {
        item->FreshItem(c.reward);
        EXPECT_EQ(item->ItemNum->text(), c.shows) << c.reward.item;
        EXPECT_EQ(item->ItemNum->gameObject()->activeSelf(), c.numberShown) << c.reward.item;
    }
}

TEST_F(MailboxTest, AClaimGrantsTheRepliesRewardsFliesTheCountedKindsAndRemovesTheMail) {
    std::vector<MailReward> rewards{{"energy", 3, 0}, {"gold", 50, 0},          {"shield", 1, 0},
                                    {"revival", 1, 0}, {"infinity_energy", 1000, 0}, {"remove_ads", 1, 0}};
    page->CreateMailItems({Mail("gift", rewards), Mail("other")});
    // The grant comes from the reply and not from the mail on display, so the reply has to carry
    // the rewards itself.
    facade.reply = Mail("gift", rewards);
    const int batteries = TourData::Instance->NumBatteries();
    Row(0)->OpenMail();
    content->ClaimButton->onClick.Raise();
    EXPECT_EQ(facade.claims, std::vector<std::string>{"gift shown"});
    EXPECT_EQ(TourData::Instance->NumBatteries(), batteries + 3);
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->Gold, 0), 50);
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->Shield, 0), 1);
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->Revival, 0), 1);
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->RemoveAds, 0), 1);
    // Six rewards give four flights: infinity_energy and remove_ads take effect without an icon.
    ASSERT_EQ(flights.flights.size(), 4u);
    // The flights follow the order of the rewards in the mail, so index 1 below is the gold.
    const UnlockType kinds[] = {UnlockType::GET_ENERGY, UnlockType::GET_GOLD, UnlockType::GET_SHIELD_ITEM,
                                UnlockType::GET_REVIALITEM};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(flights.flights[i].type, kinds[i]);
        EXPECT_EQ(flights.flights[i].range, 100.0f);
        EXPECT_EQ(flights.flights[i].delay, 0.0f);
        EXPECT_TRUE(flights.flights[i].screenSpace);
    }
    EXPECT_EQ(flights.flights[1].amount, 50);
    // The claimed mail was row 0, so the other mail moves up into its place.
    EXPECT_EQ(Rows(), 1u);
    EXPECT_EQ(Row(0)->Mail()->mailId, "other");
    EXPECT_TRUE(menus.toasts.empty());
}

TEST_F(MailboxTest, FailedClaimsRemoveTheMailForMailboxCodesAndKeepItOtherwise) {
    struct Case {
        int code;
        const char* toast;
        bool removed;
    };
    // The four mailbox codes mean that the mail can't be claimed any more, so its row goes. For
    // other failures, here -1 and 500, the row stays so that the claim can be tried again.
    for (const Case& c : {Case{20301, "Mailbox_Error_Wrong_User", true}, Case{20302, "Mailbox_Error_Not_Active", true},
                          Case{20303, "Mailbox_Error_Expired", true}, Case{20304, "Mailbox_Error_Received", true},
                          Case{-1, "NetworkError", false}, Case{500, "NetworkError", false}}) {
        // The toasts pile up between rounds, so they are cleared to leave one per case. The new
        // list also replaces a row that the previous case kept.
        menus.toasts.clear();
        page->CreateMailItems({Mail("m", {{"gold", 5, 0}})});
        facade.failure = c.code;
        Row(0)->OpenMail();
        content->ClaimRewardsClicked();
        EXPECT_EQ(menus.toasts, std::vector<std::string>{c.toast}) << c.code;
        EXPECT_EQ(Rows(), c.removed ? 0u : 1u) << c.code;
    }
    // Checked once after the loop, since a grant in any of the six rounds would still be in the
    // store.
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->Gold, 0), 0);

    // A reply without rewards applies nothing and keeps the mail.
    menus.toasts.clear();
    page->CreateMailItems({Mail("m", {{"gold", 5, 0}})});
    // The facade now reports success, but with an empty reward list, which has to be treated like
    // a network error.
    facade.reply = Mail("m");
    Row(0)->OpenMail();
    content->ClaimRewardsClicked();
    EXPECT_EQ(menus.toasts, std::vector<std::string>{"NetworkError"});
    EXPECT_EQ(Rows(), 1u);
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->Gold, 0), 0);
    EXPECT_TRUE(flights.flights.empty());

    // Without a server every claim fails as a network error.
    engine::ProcessInstance<IQelmoGMVurn>::Remove(&facade);
    menus.toasts.clear();
    content->ClaimRewardsClicked();
    EXPECT_EQ(menus.toasts, std::vector<std::string>{"NetworkError"});
    EXPECT_EQ(Rows(), 1u);
}

TEST_F(MailboxTest, TheViewDrawsAboveTheRestWhileShownAndClosesWithThePage) {
    auto* canvas = page->gameObject()->AddComponent<engine::Canvas>();
    // An order of 3 differs from a plain 0, so the last check can tell the old order being
    // restored from a reset.
    canvas->SetSortingOrder(3);
    page->CreateMailItems({Mail("a")});
    content->ShowContent(Row(0), false);
    EXPECT_EQ(canvas->sortingOrder(), MailContentUI::ShownSortingOrder);
    // Only the page is closed; the view has to follow without its own close button being pressed.
    page->CloseMenu(false);
    // The closing view is given these frames before it must be inactive and the canvas back at its
    // old order.
    Step(30);
    EXPECT_FALSE(content->gameObject()->activeSelf());
    EXPECT_EQ(canvas->sortingOrder(), 3);
}

} // namespace
} // namespace vurn
