// Tests of the setting-bound toggler, the frame-rate text and the website link.
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestFiles.h"
#include "engine/ui/Image.h"
#include "playerdata/behaviours/FPSDisplay.h"
#include "playerdata/behaviours/LinkToWebsite.h"
#include "playerdata/behaviours/ToggleObjectWithSetting.h"
#include "playerdata/save/Player_Offline.h"
#include "playerdata/tests/Fixture.h"
#include "playerdata/tests/save/SaveTestSupport.h"

namespace vurn::testing {
namespace {

class TogglerTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        // Preferences, cached keys and the folder variable are put in order before Start brings up
        // Player_Offline, so it begins without state from an earlier test.
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
        saveFolder.emplace("VURN_PERSISTENT_DATA", folder.path.string());
        Start({Type<Player_Offline>()});
    }
    void TearDown() override {
        // The base class tears down first, while the variable still points to the temporary
        // folder; the clearing below then also covers preferences written during that step.
        PlayerServicesTest::TearDown();
        saveFolder.reset();
        engine::PlayerPrefs::DeleteAll();
        Player_Offline::UserCacheKeys::ResetState();
    }
    TempFolder folder;
    std::optional<engine::testing::ScopedEnv> saveFolder;
};

TEST_F(TogglerTest, AnInvertedTogglerShowsItsObjectsWhileTheSettingIsZero) {
    engine::GameObject* tick = Make("Tick");
    engine::GameObject* other = Make("Other");
    auto* toggle = Make("Toggle")->AddComponent<ToggleObjectWithSetting>();
    ToggleObjectWithSetting::Toggler inverted;
    inverted.setting = "PlayNoteTickSFX";
    inverted.enabledWithSetting = false;
    // The null entry checks that the toggler copes with a missing object in its list.
    inverted.objectToToggle = {tick, nullptr};
    ToggleObjectWithSetting::Toggler unkeyed;
    unkeyed.objectToToggle = {other};
    toggle->togglers = {inverted, unkeyed};

    PlayerServiceManager::Instance()->GetValue("PlayNoteTickSFX")->Value(0);
    // Both objects start inactive, so the tick can be active afterwards only if the step switched
    // it on, as the value 0 with enabledWithSetting false demands.
    tick->SetActive(false);
    other->SetActive(false);
    Step();
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_EQ(toggle->togglers.size(), 1u); // the empty key is dropped
    EXPECT_FALSE(other->activeSelf());

    PlayerServiceManager::Instance()->GetValue("PlayNoteTickSFX")->Value(1);
    Step();
    EXPECT_FALSE(tick->activeSelf());
}

TEST(FPSDisplayTest, SettlesOnASteadyDeltaAndMovesATenthTowardsANewOne) {
    FPSDisplay display;
    // Each call closes a tenth of the gap, so after 400 calls the starting error has shrunk by
    // 0.9^400, below 1e-18. What remains is 0.02 s, and 1 / 0.02 = 50 fps.
    for (int i = 0; i < 400; ++i) display.Advance(0.02f);
    EXPECT_EQ(display.text, "20.0 ms (50 fps)");
    // 0.02 + (0.12 - 0.02) / 10 = 0.03 s, and 1 / 0.03 = 33.3 is shown as 33 fps.
    display.Advance(0.12f);
    EXPECT_NEAR(display.deltaTime, 0.03f, 1e-5f);
    EXPECT_EQ(display.text, "30.0 ms (33 fps)");
}

using LinkToWebsiteTest = engine::testing::SceneTest;

TEST_F(LinkToWebsiteTest, AnEmptyAddressMakesTheGraphicUnclickable) {
    auto* image = MakeRect("Button")->gameObject()->AddComponent<engine::Image>();
    auto* link = image->gameObject()->AddComponent<LinkToWebsite>();
    link->clickableObject = image;
    Step();
    EXPECT_FALSE(image->enabled());
    link->urlToLink = "https://example.org/";
    Step();
    EXPECT_TRUE(image->enabled());
    link->urlToLink.clear();
    // With the option off, an empty address must leave the graphic enabled, unlike in the first
    // step.
    link->disableIfLinkIsEmpty = false;
    Step();
    EXPECT_TRUE(image->enabled());
}

} // namespace
} // namespace vurn::testing
