// Tests of the glyph button: its size, the picture of the last controller's
// key, presses through that key, and pictures that are missing or undecodable.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "input/BaseGameController.h"
#include "input/InputMapping.h"
#include "text/icons/GlyphReactiveButton.h"

namespace vurn {
namespace {

// A key with a button picture; pressed when the test says.
struct GlyphKey final : IKey, IKeyWithGlyphs {
    GlyphKey(std::string path, bool pressed) : path(std::move(path)), pressed(pressed) {}
    bool IsPressed() override { return pressed; }
    // Shares the flag with IsPressed, so a key left pressed counts as a new press on every frame;
    // a test that wants one press must clear it after one step.
    bool IsPressedThisFrame() override { return pressed; }
    bool IsReleasedThisFrame() override { return false; }
    engine::Vector2 GetJoystick() override { return {}; }
    engine::Vector2 GetMouseDelta() override { return {}; }
    engine::Vector2 GetMouseAbsolute() override { return {}; }
    float Value() override { return 0.0f; }
    std::string GetName() override { return "Glyph"; }
    // No built-in glyph is offered, so the picture can come from the file path alone.
    ControllerKeyGlyph Glyph() override { return ControllerKeyGlyph::None; }
    std::string PathToGlyphImage() override { return path; }
    std::string path;
    bool pressed;
};

// A controller that shows button pictures, its keys bound to Submit in the menus.
class GlyphController final : public BaseGameController {
public:
    std::string GetTranslationKeyOrName() override { return "Glyphs"; }
    GameControllerType GetControllerType() override { return GameControllerType::Controller; }
    bool ProvidesGlyphInfo() override { return glyphs; }
    void SaveMapping() override {}
    void ResetMappingsToDefaults() override {}
    void ModifyMapping(ActionSets, VurnCommands, IKey*) override {}
    bool IsPluggedIn() override { return true; }
    void UpdateController() override {}
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>&) override {}
    void SetKeys(std::vector<std::shared_ptr<GlyphKey>> bound) {
        // Clearing first makes a second call replace the bindings instead of adding to them. The
        // keys are then bound in the order given, which the picture test relies on.
        RemoveAllMappings();
        keys = std::move(bound);
        for (const auto& key : keys) AddMapping(ActionSets::Menu, VurnCommands::Submit, key);
    }
    bool glyphs = true;
    std::vector<std::shared_ptr<GlyphKey>> keys;
};

// A 1 x 1 red PNG.
const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                              0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                              0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08,
                              0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xDD, 0x8D,
                              0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Puts a button and its glyph component on one object and counts clicks through the button's own
// event, so a press through a controller key is observed just as a listener would see it.
class GlyphReactiveButtonTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The input mapping is static state shared by the whole process, so it is reset before and
        // after each test.
        InputMapping::Reset();
        // The keys are bound in the menu set, so that set has to be the active one for their
        // presses to count.
        controller.SetActionSet(InputMapping::ActionSets::Menu);
        auto* canvas = engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect)->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Play", canvas->transform(), engine::TransformKind::Rect);
        button = go->AddComponent<engine::Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        glyph = go->AddComponent<GlyphReactiveButton>();
        // A scale other than 1 lets the size check show that the scale is really applied.
        glyph->glyphScale = 2.0f;
    }
    void TearDown() override {
        InputMapping::Reset();
        SceneTest::TearDown();
    }
    std::string WriteFile(const std::string& name, const unsigned char* bytes, std::size_t size) {
        const std::string path = ::testing::TempDir() + name;
        // Binary mode keeps bytes such as 0x0D 0x0A unchanged on platforms that translate line
        // ends. The temporary stream closes at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        return path;
    }

    GlyphController controller;
    engine::Button* button = nullptr;
    GlyphReactiveButton* glyph = nullptr;
    int clicks = 0;
};

TEST_F(GlyphReactiveButtonTest, TheLastControllersKeyPictureIsShownAndItsKeyPressesTheButton) {
    const std::string picture = WriteFile("glyph_submit.png", kPng, sizeof kPng);
    // The first key has an empty path and the second a real one, so the component has to pass over
    // the key without a picture.
    controller.SetKeys({std::make_shared<GlyphKey>("", false), std::make_shared<GlyphKey>(picture, false)});
    Step();
    engine::RawImage* image = glyph->glyphImage();
    // The test added no image; the component creates one itself on a child object, and it exists
    // before any controller is known.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->gameObject()->name(), "KeyGlyphGo");
    // 25.6 units times the scale of 2 gives 51.2.
    EXPECT_FLOAT_EQ(image->rectTransform()->sizeDelta().x, 25.6f * 2.0f);
    EXPECT_FALSE(image->enabled()) << "no controller yet";

    InputMapping::SetLastControllerInputField(&controller);
    Step();
    EXPECT_TRUE(image->enabled());
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_TRUE(GlyphReactiveButton::IsPictureCached(picture));
    // Showing the picture must not press the button by itself.
    EXPECT_EQ(clicks, 0);
    // Held for exactly one step, so one click is expected; the step after the release must add
    // none.
    controller.keys[1]->pressed = true;
    Step();
    EXPECT_EQ(clicks, 1);
    controller.keys[1]->pressed = false;
    Step();
    EXPECT_EQ(clicks, 1);
    // A controller without pictures shows none.
    controller.glyphs = false;
    // A different controller becomes the last one used, so the picture must follow the current
    // controller and not stay from the one before.
    GlyphController other;
    other.glyphs = false;
    InputMapping::SetLastControllerInputField(&other);
    Step();
    EXPECT_FALSE(image->enabled());
}

TEST_F(GlyphReactiveButtonTest, AMissingOrUndecodablePictureIsNeitherShownNorCached) {
    // The file exists and has the right extension but its content is no PNG, so this path fails in
    // decoding, while the missing one fails in reading.
    const unsigned char notAPicture[] = {'n', 'o', 'p', 'e'};
    const std::string broken = WriteFile("glyph_broken.png", notAPicture, sizeof notAPicture);
    const std::string missing = ::testing::TempDir() + "glyph_missing.png";
    for (const std::string& path : {broken, missing}) {
        EXPECT_EQ(GlyphReactiveButton::LoadGlyphPicture(path), nullptr) << path;
        EXPECT_FALSE(GlyphReactiveButton::IsPictureCached(path)) << path;
    }
    InputMapping::SetLastControllerInputField(&controller);
    // The key is reported as pressed throughout, yet no click arrives, so a key whose picture
    // cannot be shown does not drive the button.
    controller.SetKeys({std::make_shared<GlyphKey>(broken, true)});
    // Two frames, so a failed load is also covered on the frame after the first attempt.
    Step(2);
    EXPECT_FALSE(glyph->glyphImage()->enabled());
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace vurn
