// Tests of the update prompt: the message and ignore button per update type,
// the forced update staying up, and which server links are opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application/OpenURL.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "text/tests/TranslationTestSupport.h"
#include "tour/menu/prompts/UpgradePopup.h"

namespace vurn {
namespace {

using Type = UpgradePopup::UpgradeType;

// Each test starts with a popup that is switched off and wired to parts made here, and with a
// launcher that records argument lists, so no browser is started by a click.
class UpgradePopupTest : public testing::TranslationSystemTest {
protected:
    void SetUp() override {
        TranslationSystemTest::SetUp();
        Start({testing::MakeTable({{"UpgradeCheck_Message_Soft", "Update?", "更新？"},
                                   {"UpgradeCheck_Message_Force", "Update now.", "请更新。"}})});
        StepSystem();
        // The expected messages are the English texts of the table above, so the language is set
        // here and goes back to Unknown in TearDown.
        TranslationSystem::CurrentLanguage(SupportedLanguage::English);
        // The flag is static and would carry an answer from one test into the next, so it is
        // cleared both before and after each test.
        UpgradePopup::UpgradeIsChecked = false;
        // The launcher captures this fixture, so TearDown has to replace it before `launched` is
        // destroyed.
        engine::SetURLLauncher([this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return engine::Status{};
        });
        engine::GameObject* object = engine::GameObject::Create("Upgrade Popup");
        popup = object->AddComponent<UpgradePopup>();
        popup->Mover = Child("Mover", object)->transform();
        popup->Dim = Child("Dim", object);
        popup->Message = Child("Message", popup->Mover.Get()->gameObject())->AddComponent<engine::RichTextUI>();
        popup->UpgradeButton = Child("Upgrade", popup->Mover.Get()->gameObject())->AddComponent<engine::Button>();
        popup->IgnoreButton = Child("Ignore", popup->Mover.Get()->gameObject())->AddComponent<engine::Button>();
        // Starting inactive gives the activeSelf checks meaning: a popup that is up afterwards was
        // turned on by Show.
        object->SetActive(false);
    }
    void TearDown() override {
        engine::SetURLLauncher({});
        UpgradePopup::UpgradeIsChecked = false;
        TranslationSystem::CurrentLanguage(SupportedLanguage::Unknown);
        TranslationSystemTest::TearDown();
    }
    static engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.4 becomes 24.5,
    // cut to 24 frames.
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    UpgradePopup* popup = nullptr;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(UpgradePopupTest, ASoftUpdateMayBeIgnored) {
    popup->Show(Type::Soft, "https://example.org/vurn");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->Message.Get()->text(), "Update?");
    EXPECT_TRUE(popup->IgnoreButton.Get()->gameObject()->activeSelf());
    // Directly after Show, with no frame run, the popup is active but still at scale 0; 24 frames
    // later it has grown to full size.
    EXPECT_FLOAT_EQ(popup->Mover.Get()->localScale().x, 0.0f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(popup->Mover.Get()->localScale().x, 1.0f);
    popup->IgnoreButton.Get()->Press();
    EXPECT_TRUE(UpgradePopup::UpgradeIsChecked);
    // The flag is checked straight after the press, while the popup and its dimmer are given 0.4 s
    // to close before they are checked.
    Seconds(0.4);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->Dim.Get()->activeSelf());
    EXPECT_TRUE(launched.empty());
}

TEST_F(UpgradePopupTest, AForcedUpdateHasNoIgnoreButtonAndItsUpdateButtonLeavesThePromptUp) {
    popup->Show(Type::Force, "https://example.org/vurn");
    EXPECT_EQ(popup->Message.Get()->text(), "Update now.");
    EXPECT_FALSE(popup->IgnoreButton.Get()->gameObject()->activeSelf());
    Seconds(0.4);
    popup->UpgradeButton.Get()->Press();
    // This is the same wait that lets an ignored soft update close, so a forced prompt that
    // wrongly closed would be seen below.
    Seconds(0.4);
    // Fatal on purpose, because the next line reads launched[0].
    ASSERT_EQ(launched.size(), 1u);
    // The link travels as an argument of its own, not as part of one command string.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/vurn"}));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(UpgradePopup::UpgradeIsChecked);
}

TEST_F(UpgradePopupTest, NoUpdateOnlySettlesTheCheck) {
    popup->Show(Type::None, "");
    EXPECT_TRUE(UpgradePopup::UpgradeIsChecked);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(UpgradePopupTest, OnlyAbsoluteWebLinksAreOpened) {
    struct Case {
        const char* link;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://example.org/app?id=1", true}, {"HTTP://example.org", true},
        {"javascript:x", false},                {"file:///etc/passwd", false},
        {"mailto:a@example.org", false},        {"https://", false},
        {"https:///path", false},               {"//example.org", false},
        {"https://example.org/a b", false},     {"", false},
    };
    for (const Case& c : cases) {
        // One popup serves all rows, so the recorded launches are emptied and a new log capture is
        // made for each; the counts below then belong to a single link.
        launched.clear();
        engine::testing::LogCapture log;
        popup->Show(Type::Force, c.link);
        // The handler is called directly, so no frames have to pass for the opening animation
        // between rows.
        popup->OnUpgradeClick();
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.link;
        if (!c.opened) {
            // Exactly one warning is expected for a refused link, so both silence and a repeated
            // warning fail.
            EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "not an absolute http or https link"), 1) << c.link;
        }
    }
}

} // namespace
} // namespace vurn
