// Tests of colour conversions, blends and texts, and of the random and bit helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/math/BitUtils.h"
#include "core/math/ColorUtils.h"
#include "core/math/MathUtils.h"
#include "core/math/RandomUtils.h"

namespace vurn {
namespace {

using engine::Color;
using engine::Vector4;

// Checks colour conversion, packing, blending and text output, then shuffling, picking and byte
// reversal. The HSLA tests go both ways, from colour to vector to packed integer and back, and
// they depend on one convention: the fraction of the hue is the hue itself and its whole part
// carries extra brightness. Colours are compared channel by channel with a tolerance, because the
// conversions round.
void ExpectColor(Color actual, Color expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

// Holds hue, saturation, lightness and alpha in x, y, z and w. The hue is compared as a plain
// number and does not wrap, so 0 and 1 differ, as they must: they stand for different brightness.
void ExpectHsla(Vector4 actual, Vector4 expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
    EXPECT_NEAR(actual.w, expected.w, tol);
}

TEST(ColorUtilsHsla, KnownConversions) {
    ExpectHsla(ColorUtils::RGBAToHSLA(1, 0, 0, 1), Vector4(0, 1, 0.5f, 1));
    EXPECT_NEAR(ColorUtils::RGBAToHSLA(0, 1, 0, 1).x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(ColorUtils::RGBAToHSLA(0, 0, 1, 1).x, 2.0f / 3.0f, 1e-6f);
    // Grey has no hue, so hue and saturation are both 0.
    ExpectHsla(ColorUtils::RGBAToHSLA(0.4f, 0.4f, 0.4f, 1), Vector4(0, 0, 0.4f, 1));
    // The largest channel, 1.5, needs a factor of 2. The colour is scaled to (0.75, 0, 0), whose
    // lightness is 0.375, and the hue of red, 0, gains 2 - 1 = 1.
    ExpectHsla(ColorUtils::RGBAToHSLA(1.5f, 0, 0, 1), Vector4(1, 1, 0.375f, 1));
    ExpectHsla(ColorUtils::ToHSLA(engine::Color32(255, 0, 0, 255)), Vector4(0, 1, 0.5f, 1));
    ExpectColor(ColorUtils::HSLAToRGBA(Vector4(0.5f, 0, 0.3f, 0.2f)), Color(0.3f, 0.3f, 0.3f, 0.2f));
    ExpectColor(ColorUtils::HSLAToRGBA(Vector4(0.5f, 1, 0.5f, 1)), Color(0, 1, 1, 1));
}

TEST(ColorUtilsHsla, BrightColoursRoundTrip) {
    // The whole part of the hue is the brightness factor less one, both ways.
    ExpectColor(ColorUtils::HSLAToRGBA(Vector4(1, 1, 0.375f, 1)), Color(1.5f, 0, 0, 1));
    // The fraction 0.5 is cyan and the whole part 1 doubles it, giving (0, 2, 2).
    ExpectColor(ColorUtils::HSLAToRGBA(Vector4(1.5f, 1, 0.5f, 1)), Color(0, 2, 2, 1));
    const Color cases[] = {
        Color(1.5f, 0, 0, 1),      Color(0, 1.5f, 1.5f, 0.5f), Color(2.5f, 1.0f, 0.2f, 1),
        Color(0.9f, 0.2f, 0.6f, 1), Color(3, 3, 3, 1),          Color(0.2f, 0.5f, 0.1f, 0.7f),
        Color(1, 0, 1e-8f, 1),  // a hue a rounding step below a full turn
    };
    for (Color c : cases) {
        Vector4 hsla = ColorUtils::ToHSLA(c);
        // The last case has a hue so close to a full turn that a float may round it up to 1. Read
        // as a whole part, that would double the brightness of the result.
        ExpectColor(ColorUtils::HSLAToRGBA(hsla), c, 1e-5f);
    }
}

TEST(ColorUtilsHsla, PackedIntegers) {
    // Every stored bit is set although alpha is 0, so alpha is not part of the packed value.
    EXPECT_EQ(ColorUtils::HSLAToInt(Vector4(1, 1, 1, 0)), -1);
    int half = ColorUtils::HSLAToInt(Vector4(0.5f, 0.5f, 0.5f, 1));
    // The hue fills the upper 16 bits, then saturation and lightness take 8 bits each. Values are
    // cut and not rounded: 0.5 * 65535 = 32767.5 gives 32767, and 0.5 * 255 = 127.5 gives 127. The
    // cast to unsigned matters for larger hues, which make the int negative and would shift in
    // sign bits.
    EXPECT_EQ(unsigned(half) >> 16, 32767u);
    EXPECT_EQ((half >> 8) & 0xFF, 127);
    EXPECT_EQ(half & 0xFF, 127);
    // Channels are clamped to 0..1 before packing; otherwise a large value would spill into its
    // neighbour's bits.
    EXPECT_EQ(ColorUtils::HSLAToInt(Vector4(2, -1, 5, 1)), ColorUtils::HSLAToInt(Vector4(1, 0, 1, 1)));
    EXPECT_EQ(ColorUtils::HSLAToInt(Vector4(0, 1, 0.5f, 1)), 65407);  // the stored default FF7F
    ExpectHsla(ColorUtils::IntToHSLA(-1), Vector4(1, 1, 1, 1));
    // The round trip is not exact: a lightness of 0.5 was cut to 127 and comes back as about
    // 0.498. Alpha, which is not stored, comes back as 1.
    ExpectHsla(ColorUtils::IntToHSLA(65407), Vector4(0, 1, 127.0f / 255.0f, 1));
}

TEST(ColorUtilsHsla, PackedColoursDecodeAtBrightnessOneWhateverTheirHue) {
    // A hue setting at its top end (1) is stored as 65535 and must read back as red, not twice as bright.
    for (float hue : {0.0f, 0.25f, 0.5f, 0.99f, 1.0f}) {
        // HSLAToRGBA reads a hue of exactly 1 as doubled brightness, so IntToHSLA has to return
        // slightly less than 1 for 65535. The 1e-5 tolerance of the packing test above leaves room
        // for that.
        const Color c = ColorUtils::HSLAToRGBA(ColorUtils::IntToHSLA(ColorUtils::HSLAToInt(Vector4(hue, 1, 0.5f, 1))));
        // At full saturation and a lightness of 0.5 the largest channel is 1; the tolerance covers
        // the lightness that was cut to 127.
        EXPECT_NEAR(std::max({c.r, c.g, c.b}), 1.0f, 0.01f) << "hue " << hue;
    }
    ExpectColor(ColorUtils::HSLAToRGBA(ColorUtils::IntToHSLA(ColorUtils::HSLAToInt(Vector4(1, 1, 0.5f, 1)))),
                Color(1, 0, 0, 1), 0.01f);
}

TEST(ColorUtilsBlends, LerpsKeepTheirChannelRules) {
    Color a(1, 0, 0, 0.25f), b(0, 0, 1, 1);
    // Alpha stays that of the first colour even at the far end. The next line shows that a weight
    // of 2 acts as 1.
    EXPECT_EQ(ColorUtils::LerpRGB(a, b, 1.0f).a, 0.25f);
    ExpectColor(ColorUtils::LerpRGB(a, b, 2.0f), Color(0, 0, 1, 0.25f));
    // Squares the channels, alpha included: 0.5 becomes 0.25 and 2 becomes 4. sRGBtoLinear takes
    // the square roots, so each undoes the other.
    ExpectColor(ColorUtils::LinearTosRGB(Color(0.5f, 2, 0, 0.5f)), Color(0.25f, 4, 0, 0.25f));
    ExpectColor(ColorUtils::sRGBtoLinear(Color(0.25f, 4, 0, 0.25f)), Color(0.5f, 2, 0, 0.5f));
    // Both ends are squared, mixed, and the root is taken: the square root of 0.5 is 0.7071. Alpha
    // follows the same path.
    ExpectColor(ColorUtils::sRGBLerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.5f),
                Color(0.70710677f, 0.70710677f, 0.70710677f, 0.70710677f));
    // Hue runs straight from red (0) to blue (2/3), through green; alpha becomes 1.
    ExpectColor(ColorUtils::HSVLerp(Color(1, 0, 0, 0.3f), Color(0, 0, 1, 0.3f), 0.5f), Color(0, 1, 0, 1));
    ExpectColor(ColorUtils::WithA(a, 0.75f), Color(1, 0, 0, 0.75f));
    Color muted = ColorUtils::WithMultipliedSL(Color(1, 0, 0, 1), 0.5f, 1.0f);
    // Red at half saturation keeps its lightness of 0.5, and the channels move to 0.5 plus and
    // minus 0.25.
    ExpectColor(muted, Color(0.75f, 0.25f, 0.25f, 1));
}

TEST(ColorUtilsBlends, SampleColorArray) {
    std::vector<Color> colors{Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    // The position runs over the gaps between colours: with two colours 0.25 is a quarter of the
    // way along the one gap. Positions outside 0..1 take the nearest end, an empty list gives
    // transparent black, and a single colour is returned for any position.
    ExpectColor(ColorUtils::SampleColorArrayFloatIndex(colors, 0.25f), Color(0.75f, 0, 0.25f, 1));
    ExpectColor(ColorUtils::SampleColorArrayFloatIndex(colors, 1.0f), colors[1]);
    ExpectColor(ColorUtils::SampleColorArrayFloatIndex(colors, -3.0f), colors[0]);
    ExpectColor(ColorUtils::SampleColorArrayFloatIndex(colors, 7.0f), colors[1]);
    ExpectColor(ColorUtils::SampleColorArrayFloatIndex({}, 0.5f), Color(0, 0, 0, 0));
    ExpectColor(ColorUtils::SampleColorArrayFloatIndex({Color(0.1f, 0.2f, 0.3f, 0.4f)}, 0.7f),
                Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ColorUtilsBlends, GradientBlend) {
    engine::Gradient a, b;
    a.SetKeys({{Color(1, 0, 0, 1), 0.0f}, {Color(1, 0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    b.SetKeys({{Color(0, 0, 1, 1), 0.0f}, {Color(0, 1, 0, 1), 1.0f}}, {{0.0f, 0.0f}, {0.0f, 1.0f}});
    engine::Gradient mid = ColorUtils::GradientBlend(a, b, 0.5f);
    // A true mix is resampled onto eight colour keys and eight alpha keys, the last at time 1,
    // although the inputs have two of each.
    ASSERT_EQ(mid.colorKeys().size(), 8u);
    ASSERT_EQ(mid.alphaKeys().size(), 8u);
    EXPECT_FLOAT_EQ(mid.colorKeys()[7].time, 1.0f);
    ExpectColor(mid.Evaluate(0.0f), Color(0.5f, 0, 0.5f, 0.5f));
    ExpectColor(mid.Evaluate(1.0f), Color(0.5f, 0.5f, 0, 0.5f));
    // A weight at or beyond an end skips the resampling: -1 gives back the first gradient with its
    // own two keys.
    engine::Gradient copyA = ColorUtils::GradientBlend(a, b, -1.0f);
    EXPECT_EQ(copyA.colorKeys().size(), 2u);
    ExpectColor(copyA.Evaluate(0.5f), Color(1, 0, 0, 1));
    ExpectColor(ColorUtils::GradientBlend(a, b, 1.0f).Evaluate(1.0f), Color(0, 1, 0, 0));
}

TEST(ColorUtilsText, ColorifyStringHTML) {
    // Channels are rounded here, not cut as in the packed form: 0.5 * 255 = 127.5 becomes 80 in
    // hex, which is 128. Values are clamped first, so 2 gives FF and -1 gives 00. Alpha does not
    // appear.
    EXPECT_EQ(ColorUtils::ColorifyStringHTML(std::string("Hi"), Color(1, 0.5f, 0, 1)),
              std::string("<color=#FF8000>Hi</color>"));
    EXPECT_EQ(ColorUtils::ColorifyStringHTML(std::string(""), Color(2, -1, 0.1f, 0)),
              std::string("<color=#FF001A></color>"));
    EXPECT_FALSE(ColorUtils::ColorifyStringHTML(std::nullopt, Color(1, 1, 1, 1)).has_value());
}

TEST(RandomAndBitUtils, ShuffleAndPick) {
    // The fixed seed makes the run repeatable. The list is compared after sorting, so the test
    // asks only that no element is lost or doubled, not for a certain order.
    engine::Random::InitState(5);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    RandomUtils::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> empty;
    RandomUtils::Shuffle(empty);
    // An empty list and a null one both give the value-initialised element, 0 for int, and must
    // not be indexed.
    EXPECT_EQ(RandomUtils::GetRandomElementOrDefault(empty), 0);
    EXPECT_EQ(RandomUtils::GetRandomElementOrDefault<int>(nullptr), 0);
    std::vector<std::string> one{"only"};
    EXPECT_EQ(RandomUtils::GetRandomElementOrDefault(one), "only");

    EXPECT_EQ(BitUtils::ReverseBytes(0x11223344u), 0x44332211u);
    // Reversing twice restores the input, so the same call serves for both directions of a byte
    // order change.
    EXPECT_EQ(BitUtils::ReverseBytes(BitUtils::ReverseBytes(0xDEADBEEFu)), 0xDEADBEEFu);
    EXPECT_EQ(BitUtils::ReverseBytes(0x7A7A7A7Au), 0x7A7A7A7Au);
}

}  // namespace
}  // namespace vurn
