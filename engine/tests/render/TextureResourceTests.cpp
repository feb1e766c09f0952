// Tests of image resources: PNG files loaded as textures, their import settings and their errors.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/PngBytes.h"
#include "engine/testing/TestFiles.h"

namespace engine::testing {
namespace {

// Writes PNG files and JSON sidecars into a scratch folder, loads them through Resources by path
// without extension, and checks the textures or the logged errors. An environment variable points
// the engine at the scratch folder for the life of the fixture. Loaded resources are shared
// between calls, so the teardown unloads them before another test runs.
class TextureResources : public ::testing::Test {
protected:
    void TearDown() override { Resources::UnloadAll(); }
    // The variable names the scratch folder itself, while the images belong in its resources
    // subfolder.
    void Write(const std::string& path, const std::string& bytes) { WriteFile(scratch.path / "resources" / path, bytes); }

    // Left red, right blue.
    const std::string redBlue = MakeRgbaPng(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    // Must stay above streaming, whose initialiser reads its path. Members end in reverse order,
    // so the variable's scope closes before the folder's.
    ScratchFolder scratch{"texture_resources"};
    ScopedEnv streaming{"VURN_STREAMING_ASSETS", scratch.path.string()};
};

TEST_F(TextureResources, APngLoadsOnceAsATextureWithItsSidecarsSettings) {
    Write("Images/plain.png", redBlue);
    Write("Images/crisp.png", redBlue);
    // A sidecar is named after the whole image file, extension included, plus .json. Both values
    // differ from the defaults seen on the plain image, so an ignored sidecar would be noticed.
    Write("Images/crisp.png.json", R"({"filterMode":0,"wrapMode":0})");

    auto* plain = Resources::Load<Texture2D>("Images/plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->width(), 2);
    EXPECT_EQ(plain->height(), 1);
    EXPECT_EQ(plain->GetPixel(0, 0), Color::red);
    EXPECT_EQ(plain->GetPixel(1, 0), Color::blue);
    EXPECT_EQ(plain->filterMode(), FilterMode::Bilinear);
    EXPECT_EQ(plain->wrapMode(), TextureWrapMode::Clamp);
    // The name is the last part of the path, and the resource name is the whole path as it was
    // asked for.
    EXPECT_EQ(plain->GetName(), "plain");
    EXPECT_EQ(plain->GetResourceName(), "Images/plain");
    EXPECT_EQ(Resources::Load<Texture2D>("Images/plain"), plain);
    EXPECT_EQ(Resources::Load<Texture>("Images/plain"), plain) << "one texture whichever way it is asked for";

    auto* crisp = Resources::Load<Texture>("Images/crisp");
    ASSERT_NE(crisp, nullptr);
    EXPECT_EQ(crisp->filterMode(), FilterMode::Point);
    EXPECT_EQ(crisp->wrapMode(), TextureWrapMode::Repeat);
}

TEST_F(TextureResources, BrokenImagesAndSidecarsLoadNothingAndSayWhy) {
    // Begins like a PNG, but what follows is no image data.
    Write("broken.png", "\x89PNG not really");
    Write("badmode.png", redBlue);
    // Well-formed JSON with a mode outside 0..2. The image itself is good, so the sidecar alone
    // makes the load fail.
    Write("badmode.png.json", R"({"filterMode":9})");
    Write("notjson.png", redBlue);
    Write("notjson.png.json", "{filterMode");
    struct Case {
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"broken", "image 'broken.png': the image did not decode"},
        {"badmode", "'badmode.png.json': filterMode is 0 (point), 1 (bilinear) or 2 (trilinear)"},
        {"notjson", "'notjson.png.json': not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count to that case's errors, and exactly one is
        // expected.
        LogCapture logs;
        EXPECT_EQ(Resources::Load<Texture2D>(c.name), nullptr);
        EXPECT_EQ(logs.CountContaining(LogLevel::Error, c.logged), 1);
    }
}

} // namespace
} // namespace engine::testing
