// Tests of the consent pop-up opened by the facade from its authored template: its three buttons, the stored
// answer and the two consent questions.
#include "server/tests/FacadeFixture.h"

#include <cstdlib>

#include "engine/application/OpenURL.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/ScriptedTouches.h"
#include "server/consent/GDPRPopup.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

// Catches the addresses the pop-up would open and starts each test with no stored answer. The
// tests then press buttons or ask the static consent questions, and read the outcome from opened,
// Stored() and GDPRIsChecked. The flag and the launcher are process-wide, so SetUp and TearDown
// both reset them around the base fixture's own steps.
class ConsentPopupTest : public facade_testing::FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        engine::PlayerPrefs::DeleteKey(GDPRPopup::KEY_AGREE_GDPR);
        GDPRPopup::GDPRIsChecked = false;
        // The address is taken as the last launcher argument; whatever precedes it is ignored.
        engine::SetURLLauncher([this](const std::vector<std::string>& arguments) {
            opened.push_back(arguments.back());
            return engine::Status{};
        });
    }
    void TearDown() override {
        // The installed launcher holds this fixture's address, so it has to go before the fixture
        // is destroyed.
        engine::SetURLLauncher({});
        GDPRPopup::GDPRIsChecked = false;
        FacadeTest::TearDown();
    }
    // The default of -1 tells "nothing stored" apart from a stored 0 or 1.
    static int Stored() { return engine::PlayerPrefs::GetInt(GDPRPopup::KEY_AGREE_GDPR, -1); }
    std::vector<std::string> opened;
};

TEST_F(ConsentPopupTest, TheLinksOpenTheirPagesAndConfirmStoresTheAgreementAndRemovesThePopup) {
    engine::GameObject* made = QelmoGMVurn::Instance()->OpenGDPRPopup();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeInHierarchy());
    auto* popup = made->GetComponentInChildren<GDPRPopup>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->btn_privacyPolicy.Get(), nullptr);
    ASSERT_NE(popup->btn_termsService.Get(), nullptr);
    ASSERT_NE(popup->btn_confirm.Get(), nullptr);
    // Confirming destroys the object, after which made would dangle; the handle reads as null
    // instead.
    const engine::Handle<engine::GameObject> object(made);

    popup->btn_privacyPolicy->Press();
    popup->btn_termsService->Press();
    Step();
    EXPECT_EQ(opened, (std::vector<std::string>{popup->privacyPolicyAddress, popup->termsServiceAddress}));
    EXPECT_TRUE(engine::IsOpenableURL(popup->privacyPolicyAddress));
    EXPECT_TRUE(engine::IsOpenableURL(popup->termsServiceAddress));
    EXPECT_NE(object.Get(), nullptr);
    // Opening the links must neither answer the question nor close the pop-up.
    EXPECT_EQ(Stored(), -1);
    EXPECT_FALSE(GDPRPopup::GDPRIsChecked);

    popup->btn_confirm->Press();
    Step();
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(GDPRPopup::GDPRIsChecked);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(ConsentPopupTest, APopupEnabledAgainRunsEachHandlerOnceMorePerClick) {
    engine::GameObject* made = QelmoGMVurn::Instance()->OpenGDPRPopup();
    ASSERT_NE(made, nullptr);
    auto* popup = made->GetComponentInChildren<GDPRPopup>(true);
    ASSERT_NE(popup, nullptr);
    // Switching off and on enables the pop-up a second time, so the single press below records two
    // addresses.
    made->SetActive(false);
    made->SetActive(true);
    popup->btn_termsService->Press();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ConsentPopupTest, TheConsentQuestions) {
    // An unknown answer and a true one both leave the store at -1; only the false one writes,
    // storing 0 and marking the question as checked. The order matters, because after that write
    // -1 could no longer be seen.
    EXPECT_FALSE(GDPRPopup::IsNeedGDPR(std::nullopt));
    EXPECT_FALSE(GDPRPopup::GDPRIsChecked);
    EXPECT_EQ(Stored(), -1);
    EXPECT_TRUE(GDPRPopup::IsNeedGDPR(true));
    EXPECT_EQ(Stored(), -1);
    EXPECT_FALSE(GDPRPopup::IsNeedGDPR(false));
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(GDPRPopup::GDPRIsChecked);
    // Consent counts as given whatever is stored.
    GDPRPopup::GDPRIsChecked = false;
    EXPECT_TRUE(GDPRPopup::IsAgreeGDPR());
    EXPECT_TRUE(GDPRPopup::GDPRIsChecked);
}

TEST_F(ConsentPopupTest, ThePopupDrawnOffscreen) {
    vurn::testing::OffscreenGl gl;
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 108, height = 192;
    engine::testing::ScriptedTouches screen(width, height);
    ASSERT_NE(QelmoGMVurn::Instance()->OpenGDPRPopup(), nullptr);
    Step(2);

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    // Clearing to black first gives the pixels outside the pop-up a fixed value to compare.
    clear.ClearRenderTarget(true, true, engine::Color::black);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = vurn::testing::OffscreenGl::Read(target.get());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    const std::string golden = "tests/golden/consent_popup_108x192.ppm";
    // With the variable set, the golden image is rewritten before the comparison below, which then
    // reads the new picture. The copy in the temporary folder is written either way, so a mismatch
    // can be looked at.
    if (std::getenv("VURN_WRITE_GOLDEN")) vurn::testing::WritePpm(golden, pixels, width, height);
    vurn::testing::WritePpm(::testing::TempDir() + "consent_popup_108x192.ppm", pixels, width, height);
    EXPECT_EQ(vurn::testing::CompareWithGolden(golden, pixels, width, height), 0);
}

} // namespace
} // namespace vurn
