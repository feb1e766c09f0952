// Tests of the back button: Escape presses the first uncovered one, once a frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/HeadlessDisplayBackend.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/input/AndroidBackButton.h"

namespace vurn {
namespace {

// Escape key events are queued on a headless display, and the tests count which back buttons click
// in response. The scripted input must exist before the event system runs and outlive the scene,
// so SetUp creates it first and TearDown releases it last. Frame() passes input on before stepping
// the scene, so a queued key is seen by the components in that same frame. Buttons are images
// placed by screen rectangle under one raycasting canvas, which lets a later image cover them.
class AndroidBackButtonTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        input = std::make_unique<engine::testing::ScriptedTouches>(800, 600);
        Make("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = MakeRect("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        Frame();
    }
    void TearDown() override {
        SceneTest::TearDown();
        input.reset();
    }
    void Frame() {
        input->Frame();
        Step();
    }
    // Queues the press, runs the frame that handles it and then queues the release. The release is
    // delivered by the caller's next Frame(), so the tests can check the state of the pressing
    // frame right after this call.
    void Escape() {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::KeyDown;
        e.key = engine::KeyCode::Escape;
        static_cast<engine::HeadlessDisplayBackend&>(input->display().backend()).Queue(e);
        Frame();
        e.kind = engine::DisplayEventKind::KeyUp;
        static_cast<engine::HeadlessDisplayBackend&>(input->display().backend()).Queue(e);
    }
    // An image at the screen rectangle (pixels, origin bottom left).
    engine::RectTransform* Box(const std::string& name, engine::Rect r) {
        engine::RectTransform* rect = MakeRect(name, canvas);
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({r.width, r.height});
        // With both anchors in the bottom left corner and the pivot in the middle, the anchored
        // position is the centre of the rectangle: {100, 100, 100, 100} is placed at (150, 150).
        rect->SetAnchoredPosition({r.x + r.width / 2, r.y + r.height / 2});
        rect->gameObject()->AddComponent<engine::Image>();
        return rect;
    }
    engine::Button* BackButton(const std::string& name, engine::Rect r, int* clicks) {
        engine::RectTransform* rect = Box(name, r);
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        // The callback keeps the address of the caller's counter, so that counter must live for as
        // long as the button can be clicked.
        button->onClick.Subscribe([clicks] { ++*clicks; });
        rect->gameObject()->AddComponent<AndroidBackButton>();
        return button;
    }

    std::unique_ptr<engine::testing::ScriptedTouches> input;
    engine::RectTransform* canvas = nullptr;
};

TEST_F(AndroidBackButtonTest, TheFirstUncoveredButtonClicksOnceAFrame) {
    int first = 0, second = 0, raised = 0;
    BackButton("First", {100, 100, 100, 100}, &first);
    BackButton("Second", {400, 100, 100, 100}, &second);
    AndroidBackButton::onBackButtonActivatedOnButton().Subscribe([&raised] { ++raised; });
    // Lets the new buttons go through a frame before the key is pressed.
    Frame();
    Escape();
    // Both buttons are uncovered, so the sum shows that one press clicks a single button without
    // fixing which of them it is.
    EXPECT_EQ(first + second, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AndroidBackButton::InvokedThisFrame());
    // Delivers the release and starts a new frame, in which the flag must have gone back to false.
    Frame();
    EXPECT_FALSE(AndroidBackButton::InvokedThisFrame());
    EXPECT_EQ(first + second, 1);  // no new key press
}

TEST_F(AndroidBackButtonTest, ACoveredDisabledOrNonInteractableButtonNeverClicks) {
    struct Case {
        const char* label;
        bool covered, disabled, nonInteractable;
    };
    for (const Case& c : {Case{"covered", true, false, false}, Case{"disabled", false, true, false},
                          Case{"non-interactable", false, false, true}}) {
        SCOPED_TRACE(c.label);
        int clicks = 0;
        engine::Button* button = BackButton(c.label, {100, 300, 100, 100}, &clicks);
        // The cover is created after the button and is thus a later sibling, drawn on top. It
        // spans 50 to 250 by 250 to 450, which encloses the button at 100 to 200 by 300 to 400.
        engine::RectTransform* cover = c.covered ? Box("Cover", {50, 250, 200, 200}) : nullptr;
        if (c.disabled) button->SetEnabled(false);
        if (c.nonInteractable) button->SetInteractable(false);
        Frame();
        Escape();
        EXPECT_EQ(clicks, 0);
        // The next case places its button on the same rectangle, so this one and its cover have to
        // be out of the way. The closing Frame() also delivers the pending key release, so the
        // next Escape is a new press.
        button->gameObject()->SetActive(false);
        if (cover) cover->gameObject()->SetActive(false);
        Frame();
    }
}

} // namespace
} // namespace vurn
