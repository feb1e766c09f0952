// Tests of the authored mailbox page: its references survive reading and
// copying, two mails from a fake server list as rows, a row opens its mail,
// and the page with its rows drawn offscreen matches its golden image.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RichTextUI.h"
#include "progression/QelmoGMVurn.h"
#include "progression/QelmoMail.h"
#include "tour/mailbox/MailContentUI.h"
#include "tour/mailbox/MailRewardItem.h"
#include "tour/mailbox/MailboxMenu.h"
#include "tour/mailbox/VurnMailItem.h"
#include "tour/tests/menu/TourMenuTestSupport.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

// Stands in for the server side with nothing but read states; the other calls keep the interface's
// own behaviour.
class ReadStates : public IQelmoGMVurn {
public:
    std::map<std::string, bool> read;
    // Looking up an id that isn't in the map adds it as false, so a mail counts as unread until
    // something marks it.
    bool GetMailReadState(const std::string& mailId) override { return read[mailId]; }
    void SetMailReadState(const std::string& mailId, bool value) override { read[mailId] = value; }
};

// Builds the page from its asset file over an in-memory read state. The mails are handed straight
// to the page, so no request is made.
class MailboxPageContentTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        // The list of rows is static and outlives any one page, so it is reset before and after
        // each test to keep rows of destroyed pages out of the next one.
        MailboxMenu::MailItemList.reset();
        engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(&states);
    }
    void TearDown() override {
        MailboxMenu::MailItemList.reset();
        // The service was installed by address and `states` dies with the fixture, so it has to be
        // taken out first.
        engine::ProcessInstance<IQelmoGMVurn>::Remove(&states);
        TourMenuTest::TearDown();
    }

    // Returns null when the file can't be read as a template or the copy has no MailboxMenu on its
    // root, so callers check it with a fatal assertion.
    MailboxMenu* Page(engine::Transform* parent) {
        std::ifstream file("../assets/common/menus_b/Mailbox Page.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
        EXPECT_TRUE(read.status.Ok()) << read.status.message;
        if (!read.status.Ok()) return nullptr;
        // There is room for one template, so a second call in the same test would destroy the
        // first page's template.
        pageTemplate = std::move(read.value);
        engine::GameObject* copy = engine::Instantiate(pageTemplate.get(), parent);
        return copy ? copy->GetComponent<MailboxMenu>() : nullptr;
    }
    // One mail has a reward and the other has its rewards left unset. The order given here is the
    // order of the rows.
    static std::vector<std::shared_ptr<QelmoMail>> TwoMails() {
        auto gift = std::make_shared<QelmoMail>();
        gift->mailId = "gift";
        gift->mailTitle = "A gift of gold";
        gift->mailContent = "Thank you for playing.";
        gift->expireAt = DateTime::FromParts(2024, 3, 5, 14, 7, 0);
        gift->rewards = std::vector<MailReward>{{"gold", 50, 0}};
        auto news = std::make_shared<QelmoMail>();
        news->mailId = "news";
        news->mailTitle = "News";
        news->expireAt = DateTime::FromParts(2024, 4, 1, 9, 30, 0);
        return {gift, news};
    }

    ReadStates states;
    std::unique_ptr<engine::ObjectTemplate> pageTemplate;
};

TEST_F(MailboxPageContentTest, TheAuthoredPageListsTheServersMailsAndOpensThem) {
    MailboxMenu* page = Page(canvas);
    ASSERT_NE(page, nullptr);
    page->OpenMenu(false);
    // These references are fatal checks because the rest of the test goes through them.
    ASSERT_NE(page->MailItemTemplate.Get(), nullptr);
    ASSERT_NE(page->MailContentUI.Get(), nullptr);
    ASSERT_NE(page->MailScrollView.Get(), nullptr);
    ASSERT_NE(page->NoMailMessage.Get(), nullptr);
    EXPECT_EQ(page->gameStateToChangeToOnExitPress, "WorldMenu");
    MailContentUI* view = page->MailContentUI.Get();
    EXPECT_NE(view->MailRewardItemTemplate.Get(), nullptr);
    EXPECT_NE(view->ClaimButton.Get(), nullptr);

    // Set before the rows are made, so the news row starts without a badge while the gift row has
    // one.
    states.read["news"] = true;
    page->CreateMailItems(TwoMails());
    Step();
    ASSERT_EQ(MailboxMenu::MailItemList->size(), 2u);
    VurnMailItem* gift = (*MailboxMenu::MailItemList)[0].Get();
    EXPECT_EQ(gift->transform()->parent(), page->MailItemContainer.Get());
    EXPECT_TRUE(gift->gameObject()->activeSelf());
    EXPECT_EQ(gift->title->text(), "A gift of gold");
    // March 5 at 14:07 shows the whole format: month before day, leading zeros and a 24-hour
    // clock.
    EXPECT_EQ(gift->expiry->text(), "03/05/2024 14:07");
    EXPECT_TRUE(gift->badge->activeSelf());
    EXPECT_FALSE((*MailboxMenu::MailItemList)[1]->badge->activeSelf());
    EXPECT_TRUE(page->MailScrollView->activeSelf());
    EXPECT_FALSE(page->NoMailMessage->activeSelf());
    // One unread mail, the gift, is enough.
    EXPECT_TRUE(MailboxMenu::HasUnReadMail());

    // Raising the click tests the button's wiring in the authored row as well as the opening
    // itself.
    gift->openButton->onClick.Raise();
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->MailTitle->text(), "A gift of gold");
    // A mail with a reward offers Claim and hides Delete.
    EXPECT_TRUE(view->ClaimButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->DeleteButton->gameObject()->activeSelf());
    ASSERT_EQ(view->RewardItems().size(), 1u);
    EXPECT_EQ(view->RewardItems()[0]->ItemNum->text(), "X 50");
    // Opening the gift marked it read, and the news was read from the start, so none is left.
    EXPECT_FALSE(MailboxMenu::HasUnReadMail());
    view->CloseButton->onClick.Raise();
    // The view is not expected to vanish in the click itself; it must be inactive once these
    // frames have passed.
    Step(30);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(MailboxPageContentTest, ThePageWithTwoMailsDrawnOffscreen) {
    testing::OffscreenGl gl;
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 96, height = 128;
    engine::testing::ScriptedTouches screen(width, height);
    engine::RectTransform* root = MakeRect("Screen");
    root->gameObject()->AddComponent<engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Both sizes have a 3:4 shape, so the two axes agree on one scale: 96 / 1080 = 128 / 1440 =
    // 4/45.
    scaler->referenceResolution = {1080.0f, 1440.0f};
    MailboxMenu* page = Page(root);
    ASSERT_NE(page, nullptr);
    page->OpenMenu(false);
    // No read state is set in this test, so both rows are drawn as unread.
    page->CreateMailItems(TwoMails());
    Step(2);

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    // Clear and camera pass both go to the active target, so it is set before them and released
    // before the pixels are read.
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    clear.ClearRenderTarget(true, true, engine::Color::black);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    // The comparison and the file writer take width and height separately, so the pixel count must
    // match them: 96 * 128 = 12288.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    // When the variable exists the golden is replaced first, and the comparison below then passes
    // against the new picture.
    if (std::getenv("VURN_WRITE_GOLDEN"))
        testing::WritePpm("tests/golden/mailbox_two_mails_96x128.ppm", pixels, width, height);
    // Kept on every run, so the picture is at hand when the comparison fails.
    testing::WritePpm(::testing::TempDir() + "mailbox_two_mails_96x128.ppm", pixels, width, height);
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/mailbox_two_mails_96x128.ppm", pixels, width, height), 0);
}

} // namespace
} // namespace vurn
