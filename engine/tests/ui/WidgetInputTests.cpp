// Widgets driven through the standalone input module: touches and held keys
// reach buttons as the player would press them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/tests/ui/EventTestSupport.h"
#include "engine/ui/Button.h"

namespace engine::uitest {
namespace {

// Feeds touches and keys into the input module and lets whole frames carry them to the buttons,
// instead of calling handlers directly. Each input is queued first and takes effect in the Frame
// call that follows, so a press and its release are given separate frames. The tests count clicks
// through onClick and follow the event system's selected object.
class WidgetInputTest : public EventTest {
protected:
    // The image sits on the button's own object, giving it an area on the screen to be hit and a
    // graphic to tint.
    Button* MakeButton(const std::string& name, Rect screenRect) {
        Image* image = MakeImage(name, canvas->transform(), screenRect);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(image);
        return button;
    }
};

TEST_F(WidgetInputTest, ATouchedButtonClicksOnce) {
    Button* button = MakeButton("Play", Rect(100, 100, 200, 80));
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Frame();
    input->Down(0, now, Vector2(150, 130));
    Frame();
    EXPECT_TRUE(button->IsPressed());
    // Two pixels away from the press but still inside the button, so it counts as a click.
    input->Up(0, now, Vector2(152, 131));
    Frame();
    EXPECT_EQ(clicks, 1);
    // A further frame without input must not repeat the click.
    Frame();
    EXPECT_EQ(clicks, 1);

    // Pressed here and released outside: no click.
    input->Down(0, now, Vector2(150, 130));
    Frame();
    input->Move(0, now, Vector2(500, 400));
    Frame();
    input->Up(0, now, Vector2(500, 400));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetInputTest, HoldingRightWalksTheCrossThenSubmitClicksTheSelection) {
    // Four buttons in a cross; right goes round it clockwise.
    Button* left = MakeButton("Left", Rect(100, 250, 100, 100));
    Button* up = MakeButton("Up", Rect(350, 450, 100, 100));
    Button* right = MakeButton("Right", Rect(600, 250, 100, 100));
    Button* down = MakeButton("Down", Rect(350, 50, 100, 100));
    Button* ring[] = {left, up, right, down};
    for (int i = 0; i < 4; ++i) {
        engine::Navigation nav;
        nav.mode = engine::Navigation::Mode::Explicit;
        // Each button leads to the next one in the ring; for the last, (3 + 1) % 4 = 0 leads back
        // to `left`.
        nav.selectOnRight = ring[(i + 1) % 4];
        ring[i]->SetNavigation(nav);
    }
    Frame();
    system->SetSelectedGameObject(left->gameObject());

    // Frames of 7 ms, so no move falls on a frame boundary.
    constexpr double kFrame = 0.007;
    std::vector<std::string> visits;
    std::vector<float> times;
    GameObject* last = left->gameObject();
    Key(KeyCode::RightArrow, true);
    // 110 frames of 7 ms make 0.77 s. Moves come at the press, after 0.5 s and then every 0.1 s,
    // so the fourth falls near 0.7 s and a fifth, near 0.8 s, stays out.
    for (int i = 0; i < 110; ++i) {
        Frame(kFrame);
        if (system->currentSelectedGameObject() != last) {
            last = system->currentSelectedGameObject();
            visits.push_back(last->name());
            times.push_back(Time::unscaledTime());
        }
    }
    Key(KeyCode::RightArrow, false);
    Frame(kFrame);
    // Must hold before `times` is indexed, as both lists grow together.
    ASSERT_EQ(visits, (std::vector<std::string>{"Up", "Right", "Down", "Left"}));
    // A move can only happen on a frame, so an interval may be off by up to one frame.
    EXPECT_NEAR(times[1] - times[0], 0.5f, kFrame);
    EXPECT_NEAR(times[2] - times[1], 0.1f, kFrame);
    EXPECT_NEAR(times[3] - times[2], 0.1f, kFrame);

    int clicks = 0, others = 0;
    left->onClick.Subscribe([&] { ++clicks; });
    up->onClick.Subscribe([&] { ++others; });
    // The walk has ended on `left` again, so only that button may receive the submit.
    Key(KeyCode::Return, true);
    Frame();
    Key(KeyCode::Return, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(others, 0);
}

} // namespace
} // namespace engine::uitest
