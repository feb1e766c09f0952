// Tests of the backgrounds' cube-map skies cut from their six-face strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "chart/WorldReferences.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "world/background/BackgroundSky.h"

namespace vurn {
namespace {

using engine::Color;
using engine::CubemapFace;

using BackgroundSkyTest = engine::testing::SceneTest;

// Face f's pixel (x, y) has red f/5, green x, blue y (faces of two pixels).
std::unique_ptr<engine::Texture2D> Strip(int width, int height) {
    // Colours encode where a pixel came from: x / 2 is the face and x % 2 the column within it.
    // Pixel (7, 1) is face 3, column 1, row 1, so it gets red 0.6, green 1 and blue 1. A strip of
    // size zero simply gets no pixels.
    auto strip = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) strip->SetPixel(x, y, Color((x / 2) / 5.0f, float(x % 2), float(y), 1.0f));
    return strip;
}

TEST_F(BackgroundSkyTest, EachFaceIsItsSquareOfTheStripInFaceOrderRowsKept) {
    auto made = BackgroundSky::MakeCubemap(*Strip(12, 2));
    // Stops the test on failure, since the value is dereferenced next.
    ASSERT_TRUE(made.Ok()) << made.status.message;
    const engine::Cubemap& cube = *made.value;
    EXPECT_EQ(cube.width(), 2);
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                // Faces run from left to right in the enum's order, and blue equal to y shows that
                // the rows are not flipped. The tolerance of 0.01 leaves room for rounding to
                // 8-bit channels, about 0.004 per step.
                const Color c = cube.GetPixel(static_cast<CubemapFace>(f), x, y);
                EXPECT_NEAR(c.r, f / 5.0f, 0.01f) << "face " << f;
                EXPECT_NEAR(c.g, float(x), 0.01f) << "face " << f << " x " << x;
                EXPECT_NEAR(c.b, float(y), 0.01f) << "face " << f << " y " << y;
            }
}

TEST_F(BackgroundSkyTest, AStripThatIsNotSixSquaresIsRefused) {
    EXPECT_TRUE(BackgroundSky::MakeCubemap(*Strip(6, 1)).Ok()) << "faces of one pixel";
    // Each size breaks the shape in its own way. 10 x 2 is too narrow and 12 x 3 too tall. 0 x 0
    // satisfies width = 6 * height and needs a check of its own. 7 x 1 would pass if the face size
    // came from the integer division 7 / 6 = 1 without a look at the remainder.
    for (const auto& [w, h] : {std::pair{10, 2}, {12, 3}, {0, 0}, {7, 1}}) {
        auto made = BackgroundSky::MakeCubemap(*Strip(w, h));
        EXPECT_FALSE(made.Ok()) << w << " x " << h;
        EXPECT_EQ(made.status.error, engine::ErrorCode::BadData);
    }
}

TEST_F(BackgroundSkyTest, ABackgroundGetsTheSkyOfItsNameFromALoadedBundleOnceAndNoneWithoutOne) {
    // The test needs this variable to name the folder that holds common/backgrounds_b; without it
    // the test fails here.
    const char* streaming = std::getenv("VURN_STREAMING_ASSETS");
    ASSERT_NE(streaming, nullptr);
    auto bundle = engine::AssetBundle::LoadFromFile(std::string(streaming) + "/common/backgrounds_b");
    ASSERT_TRUE(bundle.Ok()) << bundle.status.message;

    Background stars;
    stars.SetName("Star Field");
    BackgroundSky::EnsureSkyboxTexture(stars);
    ASSERT_TRUE(stars.skyboxTexture);
    engine::Cubemap* cube = stars.skyboxTexture.Get();
    const int n = cube->width();
    ASSERT_GT(n, 1);
    // Looking up is darker than the horizon's band (the generator's zenith and horizon colours); medians
    // leave the stars out.
    const auto medianBlue = [&](CubemapFace face, int fromRow, int toRow) {
        // Takes both end rows, so equal rows give one line of n pixels. nth_element puts in place
        // just the middle value, at index size / 2, which is cheaper than a full sort.
        std::vector<float> blues;
        for (int y = fromRow; y <= toRow; ++y)
            for (int x = 0; x < n; ++x) blues.push_back(cube->GetPixel(face, x, y).b);
        std::nth_element(blues.begin(), blues.begin() + static_cast<std::ptrdiff_t>(blues.size() / 2), blues.end());
        return blues[blues.size() / 2];
    };
    EXPECT_LT(medianBlue(CubemapFace::PositiveY, 0, n - 1), medianBlue(CubemapFace::PositiveZ, n / 2, n / 2));
    // The pointer comparison catches a second cube map even if its pixels were the same.
    BackgroundSky::EnsureSkyboxTexture(stars);
    EXPECT_EQ(stars.skyboxTexture.Get(), cube) << "made once";

    // Created only now, so it sees just the messages of the lookup that finds no sky.
    engine::testing::LogCapture logs;
    Background nameless;
    nameless.SetName("No Such Background");
    BackgroundSky::EnsureSkyboxTexture(nameless);
    EXPECT_FALSE(nameless.skyboxTexture);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 0) << "a background without a sky image is no error";
    // Comes last so that the lookup above ran with the bundle still loaded and failed because of
    // the name alone.
    bundle.value->Unload(true);
}

} // namespace
} // namespace vurn
