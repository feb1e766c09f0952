// Tests of the notification permission flag: handled already, or handled one
// real second after the request and kept across a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/application/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/SceneTest.h"
#include "tour/menu/prompts/LocalNotifications.h"

namespace vurn {
namespace {

// Checks the permission flag from both sides: a stored preference of 1 counts as handled at once,
// and a request turns the flag on only after a real-time wait. The flag lives in the preference
// store and in static state of the class, so the fixture clears both before and after each test.
// Seconds turns a duration into 60 steps per second, rounded to the nearest step.
class LocalNotificationsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::PlayerPrefs::DeleteKey(LocalNotifications::LocalNotificationAuthorityCheckedKey);
        LocalNotifications::ForgetCachedFlag();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteKey(LocalNotifications::LocalNotificationAuthorityCheckedKey);
        LocalNotifications::ForgetCachedFlag();
        SceneTest::TearDown();
    }
    static LocalNotifications* Make() {
        return engine::GameObject::Create("Local Notifications")->AddComponent<LocalNotifications>();
    }
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// The key is written before the component exists, so the flag must come from the stored value. One
// step after the request, registration is expected without the one-second wait.
TEST_F(LocalNotificationsTest, AHandledQuestionIsNotAskedAgain) {
    engine::PlayerPrefs::SetInt(LocalNotifications::LocalNotificationAuthorityCheckedKey, 1);
    LocalNotifications* notifications = Make();
    EXPECT_EQ(LocalNotifications::Instance(), notifications);
    EXPECT_TRUE(LocalNotifications::LocalNotificationAuthorityChecked());
    notifications->ShowNotificationAllowRequestPopup();
    Step();
    EXPECT_TRUE(notifications->hasRegistered());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalNotifications::LocalNotificationAuthorityCheckedKey), 1);
}

TEST_F(LocalNotificationsTest, TheRequestMarksTheQuestionHandledOneRealSecondLaterAndItIsKept) {
    LocalNotifications* notifications = Make();
    EXPECT_FALSE(LocalNotifications::LocalNotificationAuthorityChecked());
    notifications->ShowNotificationAllowRequestPopup();
    // With the time scale at zero, scaled time stands still, so only a wait counted in real time
    // can finish. 0.9 s gives 54 steps, short of the second, and 0.2 s adds 12, making 66 steps or
    // 1.1 s. The checks in between don't return early, so the scale is restored.
    engine::Time::SetTimeScale(0.0f);
    Seconds(0.9);
    EXPECT_FALSE(LocalNotifications::LocalNotificationAuthorityChecked());
    EXPECT_FALSE(notifications->hasRegistered());
    Seconds(0.2);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(LocalNotifications::LocalNotificationAuthorityChecked());
    Step();
    EXPECT_TRUE(notifications->hasRegistered());

    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // A second store reads the saved file directly, standing in for a restart; the fallback of 0
    // makes a missing key fail the check.
    engine::PreferenceStore restarted(
        (std::filesystem::path(engine::Application::persistentDataPath()) / engine::PlayerPrefs::FileName).string());
    EXPECT_EQ(restarted.GetInt(LocalNotifications::LocalNotificationAuthorityCheckedKey, 0), 1);
}

} // namespace
} // namespace vurn
