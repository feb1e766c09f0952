// Tests of the gradient effect's colouring passes and once-a-frame recalculation,
// and of the evaluator's layer weights, mappings and remapping chains.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/text/RichTextInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/VertexHelper.h"
#include "render/gradients/GradientEvaluator.h"
#include "render/gradients/GradientMeshEffect.h"
#include "render/gradients/GradientSourceRemapping.h"

namespace vurn {
namespace {

using engine::Color;
using Mapping = GradientSourceRemapping::GradientMapping;

// What the evaluator yields for an index the palette has no entry for, as opposed to the white it
// yields without a palette.
const Color kClear(0, 0, 0, 0);

// Non-fatal checks on each channel, so one failure still reports the other three.
void ExpectColor(Color actual, Color expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

void ExpectColors(const GradientEffectColors& actual, const GradientEffectColors& expected, const std::string& what = "") {
    // A tight tolerance fits colours kept as floats. Vertex colours are rounded to bytes, and the
    // tests on them allow 1/255 instead.
    ExpectColor(actual.colorBottomLeft, expected.colorBottomLeft, 1e-5f, what + " bottom-left");
    ExpectColor(actual.colorBottomRight, expected.colorBottomRight, 1e-5f, what + " bottom-right");
    ExpectColor(actual.colorTopLeft, expected.colorTopLeft, 1e-5f, what + " top-left");
    ExpectColor(actual.colorTopRight, expected.colorTopRight, 1e-5f, what + " top-right");
}

// Counts how often the effect marks its graphic's vertices dirty.
class CountingImage : public engine::Image {
public:
    int dirtied = 0;
    void SetVerticesDirty() override {
        ++dirtied;
        // Passed on to the image, so counting does not alter how it is redrawn.
        engine::Image::SetVerticesDirty();
    }
};

class GradientMeshEffectTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::RectTransform* root = MakeRect("Canvas");
        root->gameObject()->AddComponent<engine::Canvas>();
        // Rect x 0..100, y 0..100.
        engine::RectTransform* rect = MakeRect("Image", root);
        rect->SetSizeDelta(engine::Vector2(100, 100));
        // With the pivot in the lower left corner, local positions run from 0 to 100. A centred
        // pivot would shift them to -50..50 and the vertex places in the tests would no longer
        // fit.
        rect->SetPivot(engine::Vector2(0, 0));
        image = rect->gameObject()->AddComponent<CountingImage>();
        effect = rect->gameObject()->AddComponent<GradientMeshEffect>();
        Step();
    }
    // White vertices show the gradient's colour as it is. The 9s in uv1 are a marker no place
    // inside the rectangle can produce, so a test can tell whether the effect wrote there.
    static engine::VertexHelper VerticesAt(const std::vector<engine::Vector2>& points) {
        engine::VertexHelper vh;
        for (engine::Vector2 p : points)
            vh.AddVert(engine::Vector3(p.x, p.y, 0), engine::Color32(255, 255, 255, 255), engine::Vector4(0.7f, 0.3f, 0, 0),
                       engine::Vector4(9, 9, 9, 9));
        return vh;
    }

    CountingImage* image = nullptr;
    GradientMeshEffect* effect = nullptr;
};

// The bottom pair of corners comes first, then the top pair, so the colour changes with height
// only.
const GradientEffectColors kRedBelowBlue{Color::red, Color::red, Color::blue, Color::blue};

TEST_F(GradientMeshEffectTest, VertexColoursTakeTheGradientAtTheirPlaceClampedToTheRectangle) {
    effect->ApplyColors(kRedBelowBlue);
    // On the bottom edge, halfway up, and 50 above the top. The last one's height is 150 / 100 =
    // 1.5, which is clamped to 1.
    engine::VertexHelper vh = VerticesAt({{50, 0}, {50, 50}, {50, 150}});
    effect->ModifyMesh(vh);
    const auto& v = vh.vertices();
    // The colours are stored as bytes, so 0.5 cannot be met exactly: 0.5 * 255 is 127.5.
    const float byte = 1.0f / 255.0f;
    ExpectColor(static_cast<Color>(v[0].color), Color::red, byte, "bottom edge");
    ExpectColor(static_cast<Color>(v[1].color), Color(0.5f, 0, 0.5f, 1), byte, "middle");
    ExpectColor(static_cast<Color>(v[2].color), Color::blue, byte, "above");
    // uv1 receives the vertex's place in the rectangle, here 50 / 100 in both directions, in place
    // of the 9s.
    EXPECT_EQ(v[1].uv1, engine::Vector4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(v[2].uv1, engine::Vector4(0.5f, 1, 0, 0));
    // uv0 still holds what the vertex came with, so the graphic's own texture lookup is not
    // disturbed.
    EXPECT_EQ(v[2].uv0, engine::Vector4(0.7f, 0.3f, 0, 0));

    // A text's vertices are coloured the same way; their texture coordinates stay.
    engine::RichTextInfo info;
    // Two meshes, since a text can be spread over several and colouring the first alone would not
    // be enough.
    info.meshInfo.resize(2);
    for (auto& mesh : info.meshInfo) {
        mesh.vertices = {engine::Vector3(50, 50, 0)};
        mesh.uvs0 = {engine::Vector2(0.25f, 0.75f)};
        mesh.colors32 = {engine::Color32(255, 255, 255, 128)};
    }
    effect->OnWillRenderText(info);
    for (const auto& mesh : info.meshInfo) {
        // The gradient's alpha is 1 and the text's own 128 survives, so a half-faded text stays
        // half faded under the gradient.
        ExpectColor(static_cast<Color>(mesh.colors32[0]), Color(0.5f, 0, 0.5f, 128 / 255.0f), byte, "text");
        EXPECT_EQ(mesh.uvs0[0], engine::Vector2(0.25f, 0.75f));
    }
}

TEST_F(GradientMeshEffectTest, AllWhiteFinalColoursLeaveTheMeshUntouched) {
    effect->ApplyColors(GradientEffectColors::AllWhite);
    engine::VertexHelper vh = VerticesAt({{50, 50}});
    effect->ModifyMesh(vh);
    // The marker is still there: white would change no colour, so the effect leaves even the
    // coordinates unwritten.
    EXPECT_EQ(vh.vertices()[0].uv1, engine::Vector4(9, 9, 9, 9));
}

TEST_F(GradientMeshEffectTest, TheGraphicIsDirtiedOnlyWhenTheFinalColoursChange) {
    // Setting up the scene may have dirtied the image already, so counting starts from here.
    image->dirtied = 0;
    effect->ApplyColors(kRedBelowBlue);
    // The same colours again must not cause a second redraw, hence the count of 1 after two calls.
    effect->ApplyColors(kRedBelowBlue);
    EXPECT_EQ(image->dirtied, 1);
    // The recalculation runs in these frames too, finds the same result and leaves the graphic
    // alone.
    Step(2);
    EXPECT_EQ(image->dirtied, 1);

    // An evaluator's output is picked up within a frame.
    auto* evaluator = Make("Evaluator")->AddComponent<GradientEvaluator>();
    GradientSource palette;
    palette.gradients = {GradientEffectColors{Color::green, Color::green, Color::green, Color::green}};
    evaluator->gradients = &palette;
    effect->gradientEvaluator = evaluator;
    // With white of its own the effect shows the evaluator's green unchanged. The final colours go
    // from red and blue to green, which is the second change.
    effect->ApplyColors(GradientEffectColors::AllWhite);
    EXPECT_EQ(image->dirtied, 2);
    ExpectColors(effect->calculatedColors, palette.gradients[0]);
    Step();
    EXPECT_EQ(image->dirtied, 2);
    // Changed in place without telling the effect, so only the recalculation in the next frame can
    // notice it.
    palette.gradients[0].colorTopRight = Color::red;
    Step();
    EXPECT_EQ(image->dirtied, 3);
    // Takes the evaluator off the effect before the local palette it reads goes out of scope.
    effect->gradientEvaluator = nullptr;
}

TEST_F(GradientMeshEffectTest, OnATextTheEffectHooksItsPreRenderEventWhileEnabled) {
    engine::RectTransform* rect = MakeRect("Text", image->transform()->parent());
    auto* text = rect->gameObject()->AddComponent<engine::RichTextUI>();
    auto* onText = rect->gameObject()->AddComponent<GradientMeshEffect>();
    EXPECT_EQ(text->onPreRenderText.SubscriberCount(), 1);
    onText->SetEnabled(false);
    // A subscription left behind would let a disabled effect go on colouring the text.
    EXPECT_EQ(text->onPreRenderText.SubscriberCount(), 0);
    onText->SetEnabled(true);
    // Back to 1 and not 2: enabling adds a single subscription however often the effect is
    // switched.
    EXPECT_EQ(text->onPreRenderText.SubscriberCount(), 1);
}

class GradientEvaluatorTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        evaluator = Make("Evaluator")->AddComponent<GradientEvaluator>();
        palette.gradients = {A, B, C};
        evaluator->gradients = &palette;
    }
    // Four different corners, so a flip in either direction shows. The other two entries differ
    // between bottom and top only.
    const GradientEffectColors A{Color::red, Color::green, Color::blue, Color::white};
    const GradientEffectColors B{Color::black, Color::black, Color::white, Color::white};
    const GradientEffectColors C{Color::yellow, Color::yellow, Color::cyan, Color::cyan};
    GradientSource palette;
    GradientEvaluator* evaluator = nullptr;
};

TEST_F(GradientEvaluatorTest, LayerWeightsAreTheBaseShareAndTheThreeComponentsNormalised) {
    struct Case {
        engine::Vector3 w;
        std::array<float, 4> expected;
    };
    // The base share is what the three components leave of 1, and the four are then divided by
    // their sum. (1, 1, 1) leaves no base and gives a third each; (0, 0, 0) leaves the whole to
    // the base.
    const float third = 1.0f / 3.0f;
    const Case cases[] = {
        {{0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}},
        {{1, 1, 1}, {0, third, third, third}},
        {{0, 0, 0}, {1, 0, 0, 0}},
        {{2, -1, 0}, {0, 1, 0, 0}},  // components clamped to 0..1
    };
    for (const Case& c : cases) {
        evaluator->weights_Layer3 = c.w;
        // Layers are counted from 0 here, so index 2 reads weights_Layer3.
        const auto w = evaluator->GetWeightsForLayer(2);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(w[i], c.expected[i], 1e-6f) << c.w.x << "," << c.w.y << "," << c.w.z;
    }
    // An index without a layer's weights gives all zeros, not even the full base share that unset
    // weights would give.
    EXPECT_EQ(evaluator->GetWeightsForLayer(4), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(GradientEvaluatorTest, AHalfWeightBlendsTheTwoRemappedEntries) {
    // With no layers the evaluator reads the palette entry; the offset shifts it.
    ExpectColors(evaluator->Evaluate(1), B, "plain");
    evaluator->indexOffset = 1;
    // Index 1 plus the offset 1 reads entry 2, which is C.
    ExpectColors(evaluator->Evaluate(1), C, "offset");
    evaluator->indexOffset = 0;

    GradientSourceRemapping toA, toB;
    // Both are asked for index 0: toA sends it to entry 0 and toB to entry 1.
    toA.mappings = {Mapping::DefaultForIndex(0)};
    toB.mappings = {Mapping::DefaultForIndex(1)};
    evaluator->mappingLayers = {{nullptr, {&toA, &toB}}};
    // Leaves a base share of 0.5 for the first remapping and gives 0.5 to the second, so the
    // result is the mean of A and B.
    evaluator->weights = engine::Vector3(0.5f, 0, 0);
    ExpectColors(evaluator->Evaluate(0), A * 0.5f + B * 0.5f, "blend");

    // Without a palette: white; a missing entry: transparent black.
    evaluator->mappingLayers.clear();
    ExpectColors(evaluator->Evaluate(7), {kClear, kClear, kClear, kClear}, "missing");
    evaluator->gradients = nullptr;
    ExpectColors(evaluator->Evaluate(0), GradientEffectColors::AllWhite, "no palette");
}

TEST_F(GradientEvaluatorTest, FlipsTurnTheEntryAndComposingTwoFlipsUndoesThem) {
    Mapping both = Mapping::DefaultForIndex(0);
    both.flipHorizontal = both.flipVertical = true;
    const GradientEffectColors turned = palette.GetGradient(both);
    // Both flips together are a half turn: the bottom left takes A's top right, white, and the top
    // right takes A's bottom left, red.
    ExpectColors(turned, {A.colorTopRight, A.colorTopLeft, A.colorBottomRight, A.colorBottomLeft}, "half turn");

    Mapping h = Mapping::DefaultForIndex(0);
    h.flipHorizontal = true;
    // Flips cancel instead of adding up, so a mapping remapped by itself is turned back to where
    // it began.
    const Mapping twice = h.Remapped(h);
    EXPECT_FALSE(twice.flipHorizontal);
    EXPECT_FALSE(twice.flipVertical);

    // Multipliers compose and turn multiplyColors on; the index is the other's.
    Mapping half = Mapping::DefaultForIndex(2);
    half.SetColorMultipliers(GradientEffectColors::AllWhite * 0.5f);
    // The flip comes from h, the index and the multipliers from half: entry 2, flipped and at half
    // strength.
    const Mapping composed = h.Remapped(half);
    EXPECT_EQ(composed.index, 2);
    EXPECT_TRUE(composed.multiplyColors);
    ExpectColors(palette.GetGradient(composed), C.FlipHorizontal() * 0.5f, "multiplied");
}

TEST_F(GradientEvaluatorTest, ARemappingChainIsWalkedOnceEvenWhenItLoopsPastItsStart) {
    // Each link shifts the index by one: A -> B -> C -> B.
    GradientSourceRemapping a, b, c;
    // Every link turns index i into i + 1, so starting from 0 the result equals the number of
    // links walked.
    for (GradientSourceRemapping* r : {&a, &b, &c}) r->mappings = {Mapping::DefaultForIndex(1), Mapping::DefaultForIndex(2), Mapping::DefaultForIndex(3), Mapping::DefaultForIndex(4)};
    a.SetName("A");
    a.sourceRemapping = &b;
    b.sourceRemapping = &c;
    // The loop never returns to a, so a walk that watched for its start alone would not end. Links
    // already visited have to be remembered.
    c.sourceRemapping = &b;
    engine::testing::LogCapture log;
    // a takes 0 to 1, b 1 to 2 and c 2 to 3; the next link is b again, so the walk stops at 3.
    EXPECT_EQ(GradientSourceRemappingExtensions::MappingForIndex(&a, 0).index, 3);
    EXPECT_EQ(GradientSourceRemappingExtensions::MappingForIndex(&a, 0).index, 3);
    // Two lookups, one warning, named after the remapping the walk began with. Such lookups may
    // run every frame and would otherwise fill the log.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "'A'"), 1);

    // A loop back to the start ends there, silently.
    c.sourceRemapping = &a;
    log.Clear();
    // Starting from b the walk goes through c and a and comes back to b, again three links.
    EXPECT_EQ(GradientSourceRemappingExtensions::MappingForIndex(&b, 0).index, 3);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
    // Without a remapping the index passes through unchanged.
    EXPECT_EQ(GradientSourceRemappingExtensions::MappingForIndex(nullptr, 5).index, 5);
}

} // namespace
} // namespace vurn
