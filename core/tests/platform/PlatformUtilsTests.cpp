// Tests of the audio, display, touch and interface helpers.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/platform/AudioUtils.h"
#include "core/platform/PlatformUtils.h"
#include "core/platform/TouchUtils.h"
#include "core/platform/UIUtils.h"
#include "engine/display/Display.h"
#include "engine/display/HeadlessDisplayBackend.h"
#include "engine/input/Input.h"
#include "engine/testing/SceneTest.h"

namespace vurn {
namespace {

using engine::DisplayEvent;
using engine::DisplayEventKind;
using engine::RuntimePlatform;
using engine::Vector2;

// Runs a real Display over a scripted backend. The display owns the backend and fake merely points
// into it, so fake is valid only while that display lives.
class PlatformDisplayTest : public ::testing::Test {
protected:
    void Open(float dpi, int w = 1080, int h = 1920) {
        auto backend = std::make_unique<engine::HeadlessDisplayBackend>();
        // The pointer has to be taken before the move below, which leaves backend empty. The facts
        // are likewise set before Open so that the display starts with them.
        fake = backend.get();
        engine::DisplayFacts facts;
        facts.width = w;
        facts.height = h;
        facts.dpi = dpi;
        facts.safeArea = engine::Rect(0, 100, static_cast<float>(w), static_cast<float>(h) - 200);
        fake->SetFacts(facts);
        display = std::make_unique<engine::Display>(std::move(backend));
        // A fatal assertion leaves just this helper; the calling test carries on after a failed
        // Open.
        ASSERT_TRUE(display->Open(engine::WindowSettings{}).Ok());
    }
    // Events in one list are handled by a single Pump and so fall in the same frame. An empty list
    // moves on by one frame with no input.
    void Frame(std::initializer_list<DisplayEvent> events) {
        for (const DisplayEvent& e : events) fake->Queue(e);
        display->Pump();
    }
    static DisplayEvent Event(DisplayEventKind kind, float x, float y, std::int64_t device = 0, int button = 0) {
        DisplayEvent e;
        e.kind = kind;
        e.position = Vector2(x, y);
        e.device = device;
        e.mouseButton = button;
        return e;
    }

    engine::HeadlessDisplayBackend* fake = nullptr;
    std::unique_ptr<engine::Display> display;
};

TEST_F(PlatformDisplayTest, DpiFallsBackTo450AndOnlyMobileScreensAreTablets) {
    // Has to run before the first Open, while no display exists. A display that reports 0 falls
    // back to the same value.
    EXPECT_FLOAT_EQ(PlatformUtils::DPI(), 450.0f);  // no display at all
    Open(0.0f, 2048, 1536);
    EXPECT_FLOAT_EQ(PlatformUtils::DPI(), 450.0f);
    EXPECT_FALSE(PlatformUtils::IsTablet());  // the desktop has no tablets
    // Open builds the new Display before its assignment frees the old one. Without this reset two
    // displays would exist at once.
    display.reset();
    Open(264.0f, 2048, 1536);
    EXPECT_FLOAT_EQ(PlatformUtils::DPI(), 264.0f);
    EXPECT_FALSE(PlatformUtils::IsTablet());
    EXPECT_EQ(PlatformUtils::GetRelativeSafeArea(), engine::Rect(0, 0, 1, 1));

    // Size is the diagonal in pixels over dpi: 2048 by 1536 is 2560 pixels, and 2560 / 264 is 9.7
    // inches. The cases put the limit somewhere above 5.0 and no higher than 8.0 inches. The last
    // row is 50 inches across and still no tablet, because the platform is checked as well.
    struct Case {
        RuntimePlatform platform;
        int w, h;
        float dpi;
        bool tablet;
    } cases[] = {
        {RuntimePlatform::IPhonePlayer, 2048, 1536, 264.0f, true},  // 9.7 inches
        {RuntimePlatform::Android, 1080, 1920, 450.0f, false},      // 4.9 inches
        {RuntimePlatform::Android, 3000, 2000, -1.0f, true},        // 8.0 inches at the fallback 450
        {RuntimePlatform::Android, 2000, 1000, 0.0f, false},        // 5.0 inches at the fallback 450
        {RuntimePlatform::LinuxPlayer, 2048, 1536, 264.0f, false},
        {RuntimePlatform::WindowsPlayer, 4000, 3000, 100.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformUtils::IsTablet(c.platform, c.w, c.h, c.dpi), c.tablet) << c.w << "x" << c.h << " " << c.dpi;
}

TEST_F(PlatformDisplayTest, PointersReadTouchesByFingerIdAndTheLeftMouseButton) {
    Open(300.0f);
    // Negative ids stand for the mouse, and -1 and -2 both read the left button. Other ids are
    // looked up among the current touches.
    EXPECT_FALSE(TouchUtils::IsPointerDown(-1));
    Frame({Event(DisplayEventKind::MouseDown, 5, 6, 0, 3)});  // right button
    EXPECT_FALSE(TouchUtils::IsPointerDown(-2));
    // The position follows the mouse whichever button was pressed.
    EXPECT_EQ(TouchUtils::GetPointerPosition(-1), Vector2(5, 6));
    Frame({Event(DisplayEventKind::MouseUp, 5, 6, 0, 3), Event(DisplayEventKind::MouseDown, 7, 8, 0, 1)});
    EXPECT_TRUE(TouchUtils::IsPointerDown(-2));
    Frame({Event(DisplayEventKind::MouseUp, 7, 8, 0, 1)});
    EXPECT_FALSE(TouchUtils::IsPointerDown(-1));

    engine::InputState& input = display->input();
    // With simulation off, the count of 2 below can come only from the two queued fingers.
    input.SetSimulateTouchesFromMouse(false);
    Frame({Event(DisplayEventKind::TouchDown, 10, 20, 100), Event(DisplayEventKind::TouchDown, 30, 40, 200)});
    ASSERT_EQ(engine::Input::touchCount(), 2);
    // Finger ids are read back from the input because they need not equal the device ids 100 and
    // 200. The assertion above guards both index accesses.
    const int first = engine::Input::touches()[0].fingerId, second = engine::Input::touches()[1].fingerId;
    EXPECT_TRUE(TouchUtils::IsPointerDown(first));
    EXPECT_EQ(TouchUtils::GetPointerPosition(second), Vector2(30, 40));
    // A lifted finger stays listed for this frame in its Ended phase. The empty frame after it
    // drops the touch, and from then on its position reads as (0, 0).
    Frame({Event(DisplayEventKind::TouchUp, 10, 20, 100)});
    EXPECT_FALSE(TouchUtils::IsPointerDown(first));  // Ended is not down
    EXPECT_TRUE(TouchUtils::IsPointerDown(second));
    Frame({});
    EXPECT_EQ(TouchUtils::GetPointerPosition(first), Vector2(0, 0));
    EXPECT_FALSE(TouchUtils::IsPointerDown(first));
    EXPECT_FALSE(TouchUtils::IsPointerDown(57));
}

TEST(TouchUtilsTest, OnlyLiveTouchesWithARealIdAreDown) {
    using engine::TouchPhase;
    engine::Touch t;
    const std::pair<TouchPhase, bool> phases[] = {{TouchPhase::Began, true},  {TouchPhase::Moved, true},
                                                  {TouchPhase::Stationary, true}, {TouchPhase::Ended, false},
                                                  {TouchPhase::Canceled, false}};
    for (auto [phase, down] : phases) {
        t.fingerId = 3;
        t.phase = phase;
        EXPECT_EQ(TouchUtils::IsDownTouch(t), down) << static_cast<int>(phase);
        // INT_MIN marks a touch without a real id, which is rejected in every phase, even those
        // that count as down.
        t.fingerId = INT_MIN;
        EXPECT_FALSE(TouchUtils::IsDownTouch(t));
    }
}

TEST(AudioUtilsTest, LevelsAreClampedBothWays) {
    EXPECT_FLOAT_EQ(AudioUtils::LinearToDecibel(1.0f), 0.0f);
    // The logarithm of 0 is minus infinity, so the floor of -80 dB stands in for silence. At the
    // other end 100 would be 40 dB and is held at 20.
    EXPECT_FLOAT_EQ(AudioUtils::LinearToDecibel(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(AudioUtils::LinearToDecibel(100.0f), 20.0f);
    EXPECT_FLOAT_EQ(AudioUtils::DecibelToLinear(0.0f), 1.0f);
    // The input is clamped before conversion: -100 becomes -80, and 10^(-80 / 20) is 0.0001. In
    // the same way 40 becomes 20, a factor of 10.
    EXPECT_NEAR(AudioUtils::DecibelToLinear(-100.0f), 0.0001f, 1e-9f);
    EXPECT_NEAR(AudioUtils::DecibelToLinear(40.0f), 10.0f, 1e-5f);
    EXPECT_NEAR(AudioUtils::DecibelToLinear(-6.0206f), 0.5f, 1e-4f);
}

class UIUtilsTest : public engine::testing::SceneTest {};

TEST_F(UIUtilsTest, SettersChangeLiveControlsAndSkipMissingOnes) {
    auto* image = Make("image")->AddComponent<engine::Image>();
    auto sprite = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 100.0f);
    // The image is handed a raw pointer while the local variable holds the sprite, so the sprite
    // has to outlive the checks below.
    UIUtils::SetSprite(image, sprite.get());
    UIUtils::SetFillAmount(image, 0.25f);
    UIUtils::SetColor(image, engine::Color::red);
    EXPECT_EQ(image->sprite(), sprite.get());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->color(), engine::Color::red);

    auto* button = Make("button")->AddComponent<engine::Button>();
    int clicks = 0;
    UIUtils::AddButtonOnClickListener(button, [&] { ++clicks; });
    button->Press();
    // A press on a control that is not interactable runs no listener, so the count stays at 1.
    UIUtils::SetInteractable(button, false);
    button->Press();
    EXPECT_EQ(clicks, 1);

    // The handle is made while the image is alive and then outlives it, which gives the setter a
    // reference to a destroyed object rather than a plain null. There is nothing to compare
    // afterwards: the calls pass by returning.
    engine::Handle<engine::Graphic> destroyed(image);
    engine::DestroyImmediate(image);
    UIUtils::SetColor(destroyed, engine::Color::blue);
    UIUtils::SetSprite(nullptr, sprite.get());
    UIUtils::SetFillAmount(nullptr, 1.0f);
    UIUtils::SetInteractable(nullptr, true);
    UIUtils::AddButtonOnClickListener(nullptr, [] {});
}

} // namespace
} // namespace vurn
