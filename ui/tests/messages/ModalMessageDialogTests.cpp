// Tests of the modal message dialog: the duplicate rule, which buttons show,
// the delayed close and time-out, presses while closing, the triple click.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Button.h"
#include "ui/messages/ModalMessageDialog.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

// Wires a dialog by hand and follows messages from AddMessage to the end of the closing tween.
// Adding a message queues it, and a following frame makes it current and sets up text and buttons.
// Closing leaves it current until the tween has ended, which is why a closing dialog still refuses
// the same text and ignores presses. SecondsUntilClosed measures that whole span by stepping until
// there is no current message. The counters show which callbacks ran and how often.
class ModalMessageDialogTest : public testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Frees the process-wide slot for the dialog under test, which a test later reads back
        // through the interface.
        engine::ProcessInstance<IModalMessageDialogState>::Remove(&dialog);
        engine::GameObject* root = MakeRect("Dialog", canvas)->gameObject();
        // Kept inactive while the fields are filled in, so that activation finds the dialog fully
        // wired.
        root->SetActive(false);
        modal = root->AddComponent<ModalMessageDialog>();
        modal->mover = MakeRect("Mover", root->transform());
        modal->container = MakeRect("Container", root->transform())->gameObject();
        modal->blocker = MakeRect("Blocker", root->transform())->gameObject();
        // Label and ButtonNamed attach their objects to modal, so modal has to be assigned first.
        modal->text = Label("Text");
        modal->affirmativeButton = ButtonNamed("Affirmative");
        modal->altButton = ButtonNamed("Alt");
        modal->cancelButton = ButtonNamed("Cancel");
        root->SetActive(true);
    }
    engine::RichTextUI* Label(const std::string& name) {
        return MakeRect(name, modal->transform())->gameObject()->AddComponent<engine::RichTextUI>();
    }
    engine::Button* ButtonNamed(const std::string& name) {
        return MakeRect(name, modal->transform())->gameObject()->AddComponent<engine::Button>();
    }
    static bool Shown(const engine::Handle<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    // Steps 60 fps frames until the dialog has no current message.
    double SecondsUntilClosed(int maxFrames = 600) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (!modal->CurrentMessage()) return i / 60.0;
        }
        // Negative, so that a dialog that never closes fails both the checks for more than zero
        // and the checks against an expected time.
        return -1.0;
    }

    ModalMessageDialog* modal = nullptr;
    int affirmed = 0;
    int cancelled = 0;
};

TEST_F(ModalMessageDialogTest, TheSameTextIsRefusedWhileQueuedOrShowingAndAcceptedOnceClosed) {
    EXPECT_TRUE(modal->AddMessage("Quit?"));
    EXPECT_FALSE(modal->AddMessage("Quit?"));
    EXPECT_TRUE(modal->IsActive());
    Step();
    EXPECT_FALSE(modal->AddMessage("Quit?"));
    EXPECT_TRUE(engine::ProcessInstance<IModalMessageDialogState>::Get()->IsActive());
    modal->CloseMessage();
    // CloseMessage only starts the closing; the message is still current, so its text still counts
    // as showing.
    EXPECT_FALSE(modal->AddMessage("Quit?"));
    EXPECT_GT(SecondsUntilClosed(), 0.0);
    EXPECT_FALSE(modal->IsActive());
    EXPECT_TRUE(modal->AddMessage("Quit?"));
}

TEST_F(ModalMessageDialogTest, OnlyButtonsWithACallbackAndACaptionShowAndTheLastShownIsSelected) {
    modal->AddMessage("Exit", [&] { ++affirmed; }, TranslationReference("ExitGame"));
    Step();
    EXPECT_TRUE(Shown(modal->affirmativeButton));
    EXPECT_FALSE(Shown(modal->altButton));
    EXPECT_FALSE(Shown(modal->cancelButton));
    EXPECT_EQ(modal->lastSelectedSceneObject.Get(), modal->affirmativeButton->gameObject());
    EXPECT_TRUE(modal->container->activeSelf());
    // The added string takes the first line, and what follows is set at half size.
    EXPECT_NE(modal->text->text().find("Exit<br><size=50%>"), std::string::npos);
    modal->affirmativeButton->onClick.Raise();
    EXPECT_EQ(affirmed, 1);
}

TEST_F(ModalMessageDialogTest, AnAltCallbackAloneClosesThreeSecondsAfterOpening) {
    ModalMessageDialog::ModalMessage message;
    message.message = "Saved";
    message.altCallback = [&] { ++affirmed; };
    message.altText = TranslationReference("Ok");
    modal->AddMessage(message);
    Step();
    EXPECT_EQ(modal->CurrentMessage()->Mode(), ModalMessageDialog::ModalMessageMode::AnimationDriven);
    // The alt button stays hidden although it has a callback and a caption: without the other
    // callbacks the message is animation driven and closes by itself.
    EXPECT_FALSE(Shown(modal->affirmativeButton) || Shown(modal->altButton) || Shown(modal->cancelButton));
    // Three seconds open plus the closing tween, give or take three frames. The alt callback does
    // not run on this way out.
    EXPECT_NEAR(SecondsUntilClosed(), 3.0 + ModalMessageDialog::TweenSeconds, 3.0 / 60.0);
    EXPECT_EQ(affirmed, 0);
}

TEST_F(ModalMessageDialogTest, TheDelayedCloseClosesOnlyTheMessageItWasStartedFor) {
    modal->AddMessage("Notice");
    Step();
    modal->CloseMessage();
    modal->AddMessage("Question", [&] { ++affirmed; }, TranslationReference("Yes"));
    // Half a second is enough for "Notice" to finish closing and for "Question" to become current.
    Step(30);
    ASSERT_NE(modal->CurrentMessage(), nullptr);
    EXPECT_EQ(modal->CurrentMessage()->message, "Question");
    // Three more seconds would let a delayed close left over from "Notice" take effect; "Question"
    // must still be open and not closing.
    Step(180);
    ASSERT_NE(modal->CurrentMessage(), nullptr);
    EXPECT_FALSE(modal->IsClosing());
}

TEST_F(ModalMessageDialogTest, ATimeOutCancelsOnceAndNoneAtZeroOrBelow) {
    const auto cancel = [&] { ++cancelled; };
    for (float timeOut : {0.0f, -1.0f}) {
        // The number in the text keeps the second round from being refused as a duplicate.
        modal->AddMessage("Wait " + std::to_string(timeOut), {}, {}, cancel, TranslationReference("Cancel"), {}, {},
                          timeOut);
        // 300 frames are 5 s, so a time-out of zero or less means none rather than an immediate
        // one.
        Step(300);
        EXPECT_NE(modal->CurrentMessage(), nullptr) << timeOut;
        modal->CloseMenu(true);
    }
    modal->AddMessage("Timed", {}, {}, cancel, TranslationReference("Cancel"), {}, {}, 0.5f);
    // No frame was stepped after adding, so the one that opens the message is counted too: 0.5 s,
    // one frame and the tween.
    EXPECT_NEAR(SecondsUntilClosed(), 0.5 + 1.0 / 60.0 + ModalMessageDialog::TweenSeconds, 3.0 / 60.0);
    // The count also covers the two rounds above, so CloseMenu(true) ran no cancel callback.
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ModalMessageDialogTest, PressesWhileClosingRunNoCallback) {
    modal->AddMessage("Exit", [&] { ++affirmed; }, TranslationReference("ExitGame"), [&] { ++cancelled; },
                      TranslationReference("Cancel"));
    Step();
    EXPECT_EQ(modal->lastSelectedSceneObject.Get(), modal->cancelButton->gameObject());
    // This press runs its callback and starts the closing. Five frames later the tween is still
    // running, so the next three presses must do nothing.
    modal->AffirmativePressed();
    Step(5);
    modal->AffirmativePressed();
    modal->CancelPressed();
    modal->AltPressed();
    EXPECT_GT(SecondsUntilClosed(), 0.0);
    EXPECT_EQ(affirmed, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(ModalMessageDialogTest, ThreeHiddenPressesWithinHalfASecondRevealTheHiddenText) {
    modal->AddMessage("", "Error", {}, {}, {}, {}, {}, "code 42");
    Step();
    const std::string body = modal->text->text();
    // The first two presses are 10 frames (0.17 s) apart. The third comes 50 frames (0.83 s) after
    // the first, too late to complete the series.
    modal->SecretButtonPress();
    Step(10);
    modal->SecretButtonPress();
    Step(40);
    // More than 0.5 s after the first: a new series.
    modal->SecretButtonPress();
    EXPECT_EQ(modal->text->text(), body);
    // The press that opened the new series is 10 frames old, so these two make three within 0.17
    // s. Presses in the same frame count separately.
    Step(10);
    modal->SecretButtonPress();
    modal->SecretButtonPress();
    EXPECT_EQ(modal->text->text(), "<size=50%>code 42");
    EXPECT_TRUE(modal->DisplayingSecretMessage());
    // A further press neither hides the text again nor adds to it.
    modal->SecretButtonPress();
    EXPECT_EQ(modal->text->text(), "<size=50%>code 42");
}

} // namespace
} // namespace vurn
