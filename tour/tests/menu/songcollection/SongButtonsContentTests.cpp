// Tests of the authored song button group and coins-required pop-up: their
// references survive reading and copying, the group shows a song's buttons,
// and the pop-up sends the player to the shop, or to the career only once it
// is unlocked. And the fog tint, which leaves colours alone without a world.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/states/GameStates.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/songcollection/CoinsRequiredMenu.h"
#include "tour/tests/menu/songcollection/SongButtonsTestSupport.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

// Returns null after recording a failure, so callers check the result before instantiating it. The
// path is relative, so the tests depend on the directory they are run from.
std::unique_ptr<engine::ObjectTemplate> ReadSongButtonsTemplate(const std::string& name) {
    std::ifstream file("../assets/common/menus_b/" + name + ".json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that can't be opened gives an empty text, and the result is then judged
    // by the read status.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
    // A fatal assertion can't be used in a function that returns a value, so this one only records
    // the failure and the null return carries it on.
    EXPECT_TRUE(read.status.Ok()) << name << ": " << read.status.message;
    return read.status.Ok() ? std::move(read.value) : nullptr;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SongButtonsContentTest : public testing::SongButtonsTest {};

TEST_F(SongButtonsContentTest, TheAuthoredGroupShowsTheSongsButtonsAndPrice) {
    auto groupTemplate = ReadSongButtonsTemplate("Song Interact Buttons");
    ASSERT_NE(groupTemplate, nullptr);
    engine::GameObject* copy = engine::Instantiate(groupTemplate.get(), canvas);
    ASSERT_NE(copy, nullptr);
    auto* buttons = copy->GetComponent<SongInteractButtons>();
    ASSERT_NE(buttons, nullptr);
    const SongInteractButtons::UIHookups& h = buttons->uiHookups;
    // The double negation turns each reference into a bool. A false one means that the reference
    // was lost in reading the asset or in copying the template.
    for (const bool set : {!!h.buttonsGroup, !!h.purchaseAmountText, !!h.retryDownloadButton, !!h.playButton,
                           !!h.purchaseButton, !!h.trialButton, !!h.downloadProgress, !!h.downloadContainer,
                           !!h.coinConditionDisplay, !!h.levelConditionDisplay})
        EXPECT_TRUE(set);
    // The four buttons and the bar's container scale with the group.
    EXPECT_EQ(buttons->buttonRects.size(), 5u);
    EXPECT_EQ(h.coinConditionDisplay->icon.Get() != nullptr, true);
    EXPECT_EQ(h.levelConditionDisplay->text.Get() != nullptr, true);

    tour.level = 3;
    // Price 150 and unlock level 2 against player level 3: the level is met and the song is not
    // bought, so purchase and trial show beside the met level badge, and the coin badge stays
    // hidden.
    auto priced = Song(51, 150, 2);
    buttons->SetMetadataHandle(priced);
    // One frame is enough here because a newly set song snaps to its group without a fade.
    Step();
    EXPECT_TRUE(h.purchaseButton->gameObject()->activeSelf());
    EXPECT_TRUE(h.trialButton->gameObject()->activeSelf());
    EXPECT_FALSE(h.playButton->gameObject()->activeSelf());
    // The price reaches the text as an integer parameter, so the number is checked without
    // depending on the wording around it.
    EXPECT_EQ(h.purchaseAmountText->intParam1, 150);
    EXPECT_TRUE(h.levelConditionDisplay->gameObject()->activeSelf());
    EXPECT_FALSE(h.coinConditionDisplay->gameObject()->activeSelf());

    SetPurchased(*priced, true);
    // A change of state on the same song fades, 8 frames out and 8 in, so 20 frames leave a few to
    // spare before the buttons and badge are checked.
    Step(20);
    EXPECT_TRUE(h.playButton->gameObject()->activeSelf());
    EXPECT_FALSE(h.purchaseButton->gameObject()->activeSelf());
    EXPECT_FALSE(h.levelConditionDisplay->gameObject()->activeSelf());
}

// Two authored groups side by side, drawn offscreen: a free song's play button,
// and a priced song's purchase and trial buttons beside its met level badge.
TEST_F(SongButtonsContentTest, PlayAndPurchaseGroupsDrawnOffscreen) {
    testing::OffscreenGl gl;
    // A machine without offscreen OpenGL skips the test, so a missing driver does not count as a
    // failure.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 128, height = 96;
    engine::testing::ScriptedTouches screen(width, height);
    engine::RectTransform* root = MakeRect("Screen");
    root->gameObject()->AddComponent<engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // 128 by 96 has the same shape as 800 by 600, so both axes give one scale, 0.16, and the
    // layout is not stretched.
    scaler->referenceResolution = {800.0f, 600.0f};
    auto groupTemplate = ReadSongButtonsTemplate("Song Interact Buttons");
    ASSERT_NE(groupTemplate, nullptr);
    tour.level = 3;
    // At level 3 the free song 61 shows play, and song 62, with its level 2 met and a price of
    // 150, shows purchase and trial.
    const std::shared_ptr<MetadataHandle> songsShown[] = {Song(61, 0, 1), Song(62, 150, 2)};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* copy = engine::Instantiate(groupTemplate.get(), root);
        ASSERT_NE(copy, nullptr);
        auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform());
        ASSERT_NE(rect, nullptr);
        // The copies share an anchor and are moved 140 units up and down from it. At scale 0.16
        // the 280 units between them come to about 45 pixels.
        rect->SetAnchoredPosition({0.0f, i == 0 ? 140.0f : -140.0f});
        copy->GetComponent<SongInteractButtons>()->SetMetadataHandle(songsShown[i]);
    }
    // Lets both groups settle first, so the picture does not depend on a half-finished animation.
    Step(20);

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    // The target has to be active before the clear and the cameras run, as both draw into the
    // active one. It is unset again before the pixels are read and the texture is destroyed.
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    clear.ClearRenderTarget(true, true, engine::Color::black);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    // The writers and the comparison below are given width and height separately, so the pixel
    // count must match them first.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    const std::string name = "song_buttons_play_and_purchase_128x96.ppm";
    // With the variable set, the golden picture is rewritten before the comparison, which then
    // compares the drawing with itself. The variable is for accepting a new look, not for checking
    // one.
    if (std::getenv("VURN_WRITE_GOLDEN")) testing::WritePpm("tests/golden/" + name, pixels, width, height);
    // Written on every run, before the comparison, so a mismatch leaves the drawn picture behind
    // to look at.
    testing::WritePpm(::testing::TempDir() + name, pixels, width, height);
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/" + name, pixels, width, height), 0);
}

// Makes the pop-up from its authored asset, in a state tree that has the shop and the career
// beneath the world menu, so a button's effect can be read from the active game state.
class CoinsRequiredMenuTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        CreateManager({"Root", {{"WorldMenu", {{"TourShop"}, {"TourCareer"}}}}});
        // The toast queue is static. A toast left by another test would upset the count of 1
        // expected below, so it is reset here and in TearDown.
        ToastMessageManager::ResetStatics();
        menuTemplate = ReadSongButtonsTemplate("Coins Required Menu");
        // A fatal failure in SetUp stops the test body from running, so the tests can use `menu`
        // without a null check.
        ASSERT_NE(menuTemplate, nullptr);
        engine::GameObject* copy = engine::Instantiate(menuTemplate.get(), canvas);
        ASSERT_NE(copy, nullptr);
        menu = copy->GetComponent<CoinsRequiredMenu>();
        ASSERT_NE(menu, nullptr);
        // The asset is authored switched off, so the pop-up comes up through ShowMenu and not by
        // being instantiated.
        EXPECT_FALSE(copy->activeSelf());
    }
    void TearDown() override {
        ToastMessageManager::ResetStatics();
        TourMenuTest::TearDown();
    }

    // Held as a member so that the template lasts as long as the test that uses its copy.
    std::unique_ptr<engine::ObjectTemplate> menuTemplate;
    CoinsRequiredMenu* menu = nullptr;
};

TEST_F(CoinsRequiredMenuTest, TheShopOpensAndTheCareerOnlyOnceUnlocked) {
    ASSERT_NE(menu->openShopButton.Get(), nullptr);
    ASSERT_NE(menu->openCareerButton.Get(), nullptr);
    ASSERT_NE(menu->closeButton.Get(), nullptr);
    EXPECT_EQ(menu->careerLockedTranslation.Key(), "CareerLockedMessage");
    menu->ShowMenu(0.0f);
    Step(30);
    ASSERT_TRUE(menu->gameObject()->activeSelf());

    // The career is locked: a toast for 1 s, and the pop-up stays.
    ASSERT_FALSE(TourData::Instance->IsCareerUnlocked());
    // Raising the event itself tests the listener the pop-up attached, whether or not the button
    // could be pressed at that moment.
    menu->openCareerButton->onClick.Raise();
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 1);
    // Half a second, the same wait in which the shop button closes the pop-up below, so a pop-up
    // still up here was not merely slow to close.
    Step(30);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    Step(3);
    EXPECT_FALSE(GameStates::IsActive(GameStates::TourCareer.Get()));

    menu->openShopButton->onClick.Raise();
    Step(30);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(GameStates::IsActive(GameStates::TourShop.Get()));
}

TEST_F(CoinsRequiredMenuTest, WithoutAMainBackgroundLayerTheFogTintLeavesTheColours) {
    auto* tint = Make("Tinted")->AddComponent<ColorGraphicsWithLighting>();
    auto* picture = MakeRect("Picture", canvas)->gameObject()->AddComponent<engine::Image>();
    picture->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    tint->graphics.emplace_back(picture);
    // A default-made reference is null. It comes after the picture, so the frames below run over
    // both a real and a missing graphic.
    tint->graphics.emplace_back();  // a missing one is skipped
    Step(2);
    // Compared exactly: leaving a colour alone means no rounding either.
    EXPECT_EQ(picture->color(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
}

} // namespace
} // namespace vurn
