// Tests of the layered text and the number display: layers and their
// activity, the change animation, pivots, digits, the colour fade and links.
#include <gtest/gtest.h>

#include <string>

#include "core/time/Time.h"
#include "engine/content/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextBase.h"
#include "engine/text/RichTextMesh.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RichTextUI.h"
#include "ui/text/ExtensionMethods.h"
#include "ui/text/RichTextLink.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"

namespace vurn {
namespace {

using engine::Color;
using RenderingType = TextCharacter::RenderingType;

// Fixture for the layered text. MakeCharacter builds a component on its own object, and LayerShown
// looks straight into its slots. Most checks come after a Step, since layers, colours and digits
// are brought up to date in the update rather than when a field is written.
class TextCharacterTest : public engine::testing::SceneTest {
protected:
    // The type is set before the test's first Step, so the first update already works with it.
    TextCharacter* MakeCharacter(RenderingType type = RenderingType::World) {
        auto* character = Make("Character")->AddComponent<TextCharacter>();
        character->renderingType = type;
        return character;
    }
    // The index is a raw slot: the world layers sit in 0 to 2 and the UI layers in 3 to 5.
    // GetLayerText instead counts 0 to 2 within the current type. An empty slot counts as not
    // shown.
    static bool LayerShown(const TextCharacter& character, int index) {
        engine::Component* layer = character.textLayers[index].Get();
        return layer && layer->gameObject()->activeSelf();
    }
};

TEST_F(TextCharacterTest, ThreeLayersAreStackedByDepthWithTheMiddleOneWhite) {
    TextCharacter* character = MakeCharacter();
    character->color = Color(1, 0, 0, 0.5f);
    character->distance = 0.2f;
    // The exact colour checks below need this off, because a text change would otherwise start the
    // flash and tint the layers.
    character->animateOnChange = false;
    character->Text("7");
    Step();
    for (int layer = 0; layer < 3; ++layer) {
        engine::RichTextBase* text = character->GetLayerText(layer);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "7");
        EXPECT_NE(dynamic_cast<engine::RichTextMesh*>(text), nullptr);
        const float z = character->textLayers[layer]->transform()->localPosition().z;
        // A layer's depth is its table entry scaled by the character's distance, so changing
        // distance spreads or squeezes the whole stack.
        EXPECT_NEAR(z, 0.2f * TextCharacter::LayerDistances[layer], 1e-5f);
    }
    EXPECT_EQ(character->GetLayerText(0)->color(), Color(1, 0, 0, 0.5f));
    // The middle layer ignores the red of the character but still takes its alpha, so all three
    // fade together.
    EXPECT_EQ(character->GetLayerText(1)->color(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(character->GetLayerText(2)->color(), Color(1, 0, 0, 0.5f));
    EXPECT_STREQ(TextCharacter::GetFont(0), "Number_Outline");
    EXPECT_STREQ(TextCharacter::GetFont(2), "Number");

    // Base layer only hides layers 1 and 2; switching the type keeps the old
    // slots but hides them.
    character->BaseLayerOnly(true);
    Step();
    EXPECT_TRUE(LayerShown(*character, 0));
    EXPECT_FALSE(LayerShown(*character, 1));
    EXPECT_FALSE(LayerShown(*character, 2));
    character->renderingType = RenderingType::UI;
    // The type is written as a plain field, so the test raises the dirty flag itself before the
    // Step that switches the slots.
    character->textPropertiesDirty = true;
    Step();
    EXPECT_FALSE(LayerShown(*character, 0));
    EXPECT_TRUE(LayerShown(*character, 3));
    // Base layer only is still on and carries over to the new type: of the UI slots checked, 3
    // shows and 4 stays hidden.
    EXPECT_FALSE(LayerShown(*character, 4));
    EXPECT_NE(dynamic_cast<engine::RichTextUI*>(character->GetLayerText(0)), nullptr);
}

TEST_F(TextCharacterTest, OnlyARealChangeOrATextBecomingFullRestartsTheFlash) {
    TextCharacter* character = MakeCharacter();
    // With black as the resting colour, the red channel directly reads how far the flash has moved
    // the layer away from it.
    character->color = Color(0, 0, 0, 1);
    Step();
    // Nothing animates at first.
    EXPECT_EQ(character->GetLayerText(0)->color(), Color(0, 0, 0, 1));

    character->Text("1");
    Step();
    // Kept to compare exactly: setting the same text again must leave this stamp untouched, even
    // in the middle of a flash.
    const float changedAt = character->_changedAtTime;
    EXPECT_NEAR(character->GetLayerText(0)->color().r, 0.5f, 1e-3f);
    Step(3);
    character->Text("1");
    EXPECT_EQ(character->_changedAtTime, changedAt);
    // With the earlier frames this makes 16 since the change, about 0.27 s, by which time the
    // flash has run out and the colour is exactly black again.
    Step(12);
    EXPECT_EQ(character->GetLayerText(0)->color(), Color(0, 0, 0, 1));

    // Dropping to the base layer is quiet, becoming full again flashes.
    character->BaseLayerOnly(true);
    Step();
    EXPECT_EQ(character->_changedAtTime, changedAt);
    EXPECT_EQ(character->GetLayerText(0)->color(), Color(0, 0, 0, 1));
    character->BaseLayerOnly(false);
    Step();
    // The setter runs between two frames, so the stamp may be one frame older than the clock after
    // the Step. The tolerance of 0.02 s is a little more than a frame.
    EXPECT_NEAR(character->_changedAtTime, Time::time() - 1.0f / 60.0f, 0.02f);
    EXPECT_NEAR(character->GetLayerText(2)->color().r, 0.5f, 1e-3f);

    // Writing the field directly is seen at the next update, the same way.
    Step(20);
    // The 20 frames before this let the last flash end and move the clock on, so a new stamp is
    // clearly later than this one.
    const float before = character->_changedAtTime;
    character->baseLayerOnly = true;
    Step();
    EXPECT_EQ(character->_changedAtTime, before);
    character->baseLayerOnly = false;
    Step();
    EXPECT_GT(character->_changedAtTime, before);
}

TEST_F(TextCharacterTest, PivotFollowsTheAlignmentTable) {
    struct Case {
        int alignment;
        float x, y;
    };
    // Each row gives an alignment and its pivot, where y is 0 at the top. The last three rows, 1,
    // 0 and 2064, expect the centre.
    const Case cases[] = {{257, 0, 0},     {264, 0, 0},     {258, 0.5f, 0},  {288, 0.5f, 0}, {260, 1, 0},
                          {513, 0, 0.5f},  {8200, 0, 0.5f}, {514, 0.5f, 0.5f}, {2050, 0.5f, 0.5f},
                          {516, 1, 0.5f},  {8196, 1, 0.5f}, {1025, 0, 1},    {1032, 0, 1},   {1056, 0.5f, 1},
                          {1028, 1, 1},    {1, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, {2064, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        const engine::Vector2 pivot = TextCharacter::CalculatePivot(static_cast<engine::TextAlignmentOptions>(c.alignment));
        // Exact comparison works because 0, 0.5 and 1 have exact float values. The streamed
        // alignment tells which row failed.
        EXPECT_EQ(pivot.x, c.x) << c.alignment;
        EXPECT_EQ(pivot.y, c.y) << c.alignment;
    }
    // A layer under a rect fills it and takes the pivot.
    auto* character = MakeRect("Rect")->gameObject()->AddComponent<TextCharacter>();
    character->Alignment(engine::TextAlignmentOptions::TopRight);
    Step();
    auto* rect = dynamic_cast<engine::RectTransform*>(character->textLayers[0]->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->pivot(), engine::Vector2(1, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
}

class TextNumberTest : public TextCharacterTest {
protected:
    // Only the fields are set here; the tests look at the digits after the next Step.
    TextNumber* MakeNumber(int value, int digits) {
        auto* number = MakeRect("Number")->gameObject()->AddComponent<TextNumber>();
        number->desiredNumber = value;
        number->numDigits = digits;
        return number;
    }
};

TEST_F(TextNumberTest, LeadingZerosShowOnlyTheirBaseLayer) {
    TextNumber* zero = MakeNumber(0, 6);
    TextNumber* number = MakeNumber(1234, 6);
    Step();
    ASSERT_EQ(zero->_digits.size(), 6u);
    for (const auto& digit : zero->_digits) {
        EXPECT_EQ(digit->text, "0");
        // For the value 0 even the units digit counts as a leading zero, so all six digits show
        // the base layer only.
        EXPECT_TRUE(digit->baseLayerOnly);
    }
    ASSERT_EQ(number->_digits.size(), 6u);
    // Digit 0 is the units digit, so 1234 reads backwards and the leading zeros are at indices 4
    // and 5.
    const char* expected[] = {"4", "3", "2", "1", "0", "0"};
    for (int i = 0; i < 6; ++i) {
        const TextCharacter& digit = *number->_digits[i];
        EXPECT_EQ(digit.text, expected[i]) << i;
        EXPECT_EQ(digit.baseLayerOnly, i >= 4) << i;
        EXPECT_EQ(digit.gameObject()->name(), "Digit_" + std::to_string(i));
        // Digits are spaced along y by half of 0.1 per index, so digit 2 sits at 0.1.
        EXPECT_NEAR(digit.transform()->localPosition().y, 0.5f * i * 0.1f, 1e-5f);
    }
    // Full layers always, right alignment, and a shorter number hiding digits.
    number->fullLayersAlways = true;
    // Right alignment shifts the row back by the digit count: with two digits, digit 0 moves from
    // 0 to -0.1.
    number->rightAligned = true;
    number->numDigits = 2;
    number->desiredNumber = 5;
    Step();
    EXPECT_FALSE(number->_digits[1]->baseLayerOnly);
    EXPECT_NEAR(number->_digits[0]->transform()->localPosition().y, 0.5f * -2 * 0.1f, 1e-5f);
    // Surplus digits are switched off but kept in the list, which still holds six.
    EXPECT_FALSE(number->_digits[2]->gameObject()->activeSelf());
    EXPECT_EQ(number->_digits.size(), 6u);
}

TEST_F(TextNumberTest, DigitCountsAndTheCapOfFifty) {
    // Zero and negative values have no digits of their own, which fits the previous test, where
    // every digit of 0 is a leading zero.
    EXPECT_EQ(TextNumber::GetNumDigits(0), 0);
    EXPECT_EQ(TextNumber::GetNumDigits(-5), 0);
    EXPECT_EQ(TextNumber::GetNumDigits(9), 1);
    EXPECT_EQ(TextNumber::GetNumDigits(10), 2);
    EXPECT_EQ(TextNumber::GetNumDigits(2147483647), 10);
    TextNumber* many = MakeNumber(12, 80);
    Step();
    EXPECT_EQ(many->_digits.size(), 50u);
    // Orphaned digits (a copy's, say) go with the number's own.
    Make("Digit_99", many->transform());
    // Digit_99 was never in the digit list, yet it must go too. The child count is read without a
    // Step, so the children have to be detached within the call.
    many->DestroyDigits();
    EXPECT_EQ(many->transform()->childCount(), 0);
    EXPECT_TRUE(many->_digits.empty());
}

TEST_F(TextCharacterTest, AColourFadeKeepsItsFirstStartColourAndRemovesItselfWhenDone) {
    engine::GameObject* object = MakeRect("Label")->gameObject();
    auto* text = object->AddComponent<engine::RichTextUI>();
    text->SetColor(Color(0, 0, 1, 1));
    // The linear curve makes the blend equal to the elapsed time, so 30 frames of a 1 s fade give
    // 0.5. The tolerance of 0.03 allows for almost two frames.
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    auto* fade = ExtensionMethods::LerpColor(*text, Color(1, 0, 0, 1), 1.0f, curve);
    ASSERT_NE(fade, nullptr);
    Step(30);  // half-way: the curve at 0.5
    EXPECT_NEAR(text->color().r, 0.5f, 0.03f);
    // A second fade during the first keeps blue as its start.
    EXPECT_EQ(ExtensionMethods::LerpColor(*text, Color(0, 1, 0, 1), 0.5f, curve), fade);
    EXPECT_EQ(fade->startingColor, Color(0, 0, 1, 1));
    Step(40);
    // 40 frames outlast the 0.5 s fade. The text ends on its starting blue and not on the green
    // target, which is why a second fade must not take a half-blended colour as its start.
    EXPECT_EQ(text->color(), Color(0, 0, 1, 1));
    // The fade component is gone by now, so the fade pointer must not be used after the last Step.
    EXPECT_EQ(object->GetComponent<ExtensionMethods::LerpTextColor>(), nullptr);
}

TEST_F(TextCharacterTest, AClickedTextOpensItsFirstLink) {
    engine::GameObject* object = MakeRect("Linked")->gameObject();
    auto* text = object->AddComponent<engine::RichTextUI>();
    text->SetFont(engine::Resources::Load<engine::RichTextFontAsset>("Fonts/Default"));
    text->SetText("see <link=\"https://a.example\">a</link> or <link=\"https://b.example\">b</link>");
    // The links are read from the laid-out text, so the mesh is rebuilt at once after each SetText
    // instead of waiting for a frame.
    text->ForceMeshUpdate();
    auto* link = object->AddComponent<RichTextLink>();
    // The component finds the text on its own object when it is added, without a Step.
    EXPECT_EQ(link->hyperlinkedText.Get(), text);
    EXPECT_EQ(RichTextLink::FirstLink(*text), "https://a.example");
    text->SetText("plain");
    text->ForceMeshUpdate();
    EXPECT_TRUE(RichTextLink::FirstLink(*text).empty());
}

} // namespace
} // namespace vurn
