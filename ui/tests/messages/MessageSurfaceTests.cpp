// Tests of toasts (spacing, the queue's duplicate rule, the fade and rise,
// download errors), the overlay's message and indicator, and notices.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RichTextUI.h"
#include "framework/states/MenuFrameworkServices.h"
#include "ui/messages/MenuFrameworkInstall.h"
#include "ui/messages/NotificationSystemGUI.h"
#include "ui/messages/OverlayMessage.h"
#include "ui/messages/ToastMessageManager.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

// Builds small scenes by hand, steps them frame by frame and compares the toast, overlay and
// notice objects with worked frame counts. Toasts and the overlay are driven through static calls
// whose queues exist without a scene object, so the fixture resets that shared state around each
// test. MakeToasts wires a hidden template into a manager and gives it a frame to start up. The
// notice tests add their own system to the same scene, and its messages wait there until a track
// is installed. The last test reaches the toasts through the menu services instead.
class MessageSurfaceTest : public testing::MenuTest {
protected:
    // The static queues can hold messages before any manager or overlay exists, so one left by an
    // earlier test would show up in the next test's scene. They are therefore reset here and again
    // in TearDown.
    void SetUp() override {
        MenuTest::SetUp();
        ToastMessageManager::ResetStatics();
        OverlayMessage::ResetStatics();
    }
    void TearDown() override {
        ToastMessageManager::ResetStatics();
        OverlayMessage::ResetStatics();
        MenuTest::TearDown();
    }
    ToastMessageManager* MakeToasts() {
        engine::GameObject* toast = MakeRect("Toast", canvas)->gameObject();
        toast->AddComponent<engine::CanvasGroup>();
        auto* message = toast->AddComponent<ToastMessage>();
        message->canvasGroup = toast->GetComponent<engine::CanvasGroup>();
        MakeRect("Label", toast->transform())->gameObject()->AddComponent<engine::RichTextUI>();
        // The template is hidden so that it does not count as a showing toast; the manager works
        // with its own three, which Busy inspects.
        toast->SetActive(false);
        auto* manager = MakeRect("Toasts", canvas)->gameObject()->AddComponent<ToastMessageManager>();
        manager->toastMessageTemplate = message;
        // One frame of a whole second starts the manager. It is longer than the third of a second
        // kept between toasts, so the next ShowToast can start at once.
        Step(1, 1.0);
        return manager;
    }
    // A toast counts as busy while its game object is active, since a finished toast deactivates
    // its object.
    static int Busy(const ToastMessageManager& manager) {
        int busy = 0;
        for (const auto& toast : manager.toasts()) busy += toast->gameObject()->activeSelf() ? 1 : 0;
        return busy;
    }
};

TEST_F(MessageSurfaceTest, ToastsStartAThirdOfASecondApartAndTheQueueHoldsEachPairOnce) {
    ToastMessageManager* manager = MakeToasts();
    ASSERT_EQ(manager->toasts().size(), 3u);
    ToastMessageManager::ShowToast("first", 1.0f);
    ToastMessageManager::ShowToast("second", 1.0f);
    EXPECT_EQ(Busy(*manager), 1);
    // Text and duration together make the pair: the two repeats of "second" for 1 s are refused,
    // while "second" for 2 s is a new pair. With "first" already showing, two wait.
    ToastMessageManager::ShowToast("second", 1.0f);
    ToastMessageManager::ShowToast("second", 1.0f);
    ToastMessageManager::ShowToast("second", 2.0f);
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 2);
    // Nineteen frames are 0.317 s, just short of a third of a second; two more make 0.35 s, when
    // the next toast leaves the queue.
    Step(19);
    EXPECT_EQ(Busy(*manager), 1);
    Step(2);
    EXPECT_EQ(Busy(*manager), 2);
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 1);
}

TEST_F(MessageSurfaceTest, AOneSecondToastIsFullyVisibleFromAFifthToFourFifthsAndRisesThirtyUnits) {
    ToastMessageManager* manager = MakeToasts();
    ToastMessageManager::ShowToast("hello", 1.0f);
    ToastMessage* toast = nullptr;
    for (const auto& t : manager->toasts())
        if (t->gameObject()->activeSelf()) toast = t.Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->transform()->localPosition().y, -105.0f);
    // After 13 frames (0.217 s) the fade in is over. The next 34 bring it to 47 frames (0.783 s),
    // just before the fade out at 0.8 s, and the last 14 to 61 frames, just past the end.
    Step(13);
    EXPECT_FLOAT_EQ(toast->canvasGroup->alpha(), 1.0f);
    Step(34);
    EXPECT_FLOAT_EQ(toast->canvasGroup->alpha(), 1.0f);
    Step(14);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    // The end values are applied before the toast is hidden: alpha 0 and a height of -75, which is
    // 30 above the start at -105.
    EXPECT_FLOAT_EQ(toast->canvasGroup->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(toast->transform()->localPosition().y, -75.0f);
}

TEST_F(MessageSurfaceTest, DownloadErrorsShowOncePerTrackUntilClearedAndNeverForIdZero) {
    // Id 0 reports itself as already shown, so the call below queues nothing for it. The single
    // queued entry is track 7's first error.
    EXPECT_TRUE(ToastMessageManager::HasShownDownloadErrorForTrack(0));
    ToastMessageManager::ShowDownloadErrorForTrack(0);
    ToastMessageManager::ShowDownloadErrorForTrack(7);
    ToastMessageManager::ShowDownloadErrorForTrack(7);
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 1);
    ToastMessageManager* manager = MakeToasts();
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 0);
    // A second lets the first error's toast run out, so that Busy counts only what the calls below
    // add.
    Step(60);
    ToastMessageManager::ShowDownloadErrorForTrack(7);
    EXPECT_EQ(Busy(*manager), 0);
    ToastMessageManager::ClearHasShownDownloadErrorForTrack(7);
    ToastMessageManager::ShowDownloadErrorForTrack(7);
    EXPECT_EQ(Busy(*manager), 1);
}

TEST_F(MessageSurfaceTest, TheIndicatorHidesAShowingMessageAndHidingItHidesTheOverlay) {
    OverlayMessage::ShowOverlayMessage("queued");
    OverlayMessage::ShowIndicator();
    EXPECT_EQ(OverlayMessage::QueuedCount(), 1);
    engine::GameObject* root = MakeRect("Overlay", canvas)->gameObject();
    // The root stays inactive until the fields are wired, so its first activation finds them set.
    // The overlay then hides itself, although a message is already queued.
    root->SetActive(false);
    auto* overlay = root->AddComponent<OverlayMessage>();
    overlay->messageTransform = MakeRect("Message", root->transform())->gameObject();
    overlay->messageText = overlay->messageTransform->AddComponent<engine::RichTextUI>();
    overlay->indicatorTransform = MakeRect("Indicator", root->transform())->gameObject();
    // Despite its name this field holds a transform, the one whose rotation is read further down.
    overlay->indicatorImage = overlay->indicatorTransform->transform();
    root->SetActive(true);
    EXPECT_FALSE(root->activeSelf());

    OverlayMessage::ShowNextMessageIfPossible();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(overlay->messageText->text(), "queued");
    OverlayMessage::ShowIndicator();
    EXPECT_FALSE(overlay->messageTransform->activeSelf());
    EXPECT_TRUE(overlay->indicatorTransform->activeSelf());
    Step(60);
    // After one second z reads 270 degrees, the same angle as -90.
    EXPECT_NEAR(overlay->indicatorImage->localEulerAngles().z, 270.0f, 0.5f);
    OverlayMessage::HideIndicator();
    EXPECT_FALSE(root->activeSelf());
}

// Adds a notice template and a system to the scene. No track is installed yet, so a test can look
// at the start-up state before it calls MakeTrack.
class NotificationTest : public MessageSurfaceTest {
protected:
    void SetUp() override {
        MessageSurfaceTest::SetUp();
        engine::GameObject* notice = MakeRect("Notice", canvas)->gameObject();
        auto* message = notice->AddComponent<NotificationMessage>();
        message->backingMessageTransform = dynamic_cast<engine::RectTransform*>(notice->transform());
        message->notificationText = notice->AddComponent<engine::RichTextUI>();
        system = MakeRect("Notices", canvas)->gameObject()->AddComponent<NotificationSystemGUI>();
        system->templateNotification = message;
        Step();
    }
    // Installing a track ends the initialising state, after which a frame moves queued notices to
    // the active list.
    void MakeTrack() { engine::ProcessInstance<ITrack>::Install(Make("Track")->AddComponent<testing::FakeTrack>()); }
    NotificationSystemGUI* system = nullptr;
};

TEST_F(NotificationTest, NoticesWaitHiddenDuringStartUpAndADuplicateOnlyRefreshesItsLife) {
    NotificationSystemGUI::AddMessage("Saved", 3.0f);
    NotificationSystemGUI::AddMessage("Corrupted", 3.0f);
    EXPECT_EQ(NotificationSystemGUI::Instance(), system);
    EXPECT_TRUE(GameStateManager::IsInitialising());
    EXPECT_EQ(system->queuedMessages.size(), 2u);
    EXPECT_FALSE(system->queuedMessages[0]->gameObject()->activeSelf());
    MakeTrack();
    Step();
    ASSERT_EQ(system->activeMessages.size(), 2u);
    EXPECT_TRUE(system->activeMessages[1]->gameObject()->activeSelf());

    Step(60);
    NotificationSystemGUI::AddMessage("Saved", 3.0f);
    EXPECT_EQ(system->activeMessages.size(), 2u);
    // No frame runs between the repeated call and this check, so the life reads exactly 3 s again
    // instead of the roughly 2 s that were left.
    EXPECT_FLOAT_EQ(system->activeMessages[0]->remainingLifeSpan, 3.0f);
    // The last argument lets a repeated text through as a notice of its own. "Corrupted" was not
    // refreshed, so it is the one that runs out about two seconds later.
    NotificationSystemGUI::AddMessage("Saved", 3.0f, true);
    EXPECT_EQ(system->activeMessages.size(), 3u);
    // The older notice expires first and goes back to the pool.
    Step(121);
    EXPECT_EQ(system->activeMessages.size(), 2u);
    EXPECT_EQ(system->inactiveMessages.size(), 1u);
}

TEST_F(NotificationTest, ANoticeWithNoLifeExpiresAtOnce) {
    MakeTrack();
    for (float life : {0.0f, -2.0f}) {
        // The text includes the life, so the second round is not a duplicate of the first.
        NotificationSystemGUI::AddMessage("Gone " + std::to_string(life), life);
        Step();
        EXPECT_TRUE(system->activeMessages.empty()) << life;
    }
    // Two notices were shown but one object is pooled: the second round reused the object that the
    // first had returned.
    EXPECT_EQ(system->inactiveMessages.size(), 1u);
}

} // namespace
} // namespace vurn

namespace vurn {
namespace {

TEST_F(MessageSurfaceTest, TheTrackLoadRequestsToastsReachTheToastManager) {
    // The fixture's own services are removed first, so that the toast below goes through what
    // Install puts in their place.
    engine::ProcessInstance<IMenuFrameworkServices>::Remove(&menus);
    MenuFrameworkInstall::Install();
    ToastMessageManager* manager = MakeToasts();
    engine::ProcessInstance<IMenuFrameworkServices>::Get()->ShowToast("download failed", 1.0f);
    EXPECT_EQ(Busy(*manager), 1);
    EXPECT_EQ(engine::ProcessInstance<IMenuFrameworkServices>::Get()->DesiredModalMessageDialog(), nullptr);
    // Empties the process-wide slot, so the installed services do not carry over into the next
    // test.
    engine::ProcessInstance<IMenuFrameworkServices>::Clear();
}

} // namespace
} // namespace vurn
