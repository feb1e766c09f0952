// Tests of sprite references: image files, channels, safe file names and shared sprites.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Image.h"
#include "framework/assets/AssignSpriteFromAssetReference.h"
#include "framework/assets/SpriteAssetReference.h"
#include "framework/custom/CustomAlbumArtLoader.h"
#include "framework/custom/CustomContentFolder.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using State = AssetReference<>::AssetLoadState;

// Appends the number with its most significant byte first, as PNG requires: 258 becomes 00 00 01
// 02.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Writes one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type and the data, so an empty IEND has length 0 but still a checksum over
// its four letters. The type must have at least four characters.
void Chunk(std::string& png, const char* type, const std::string& data) {
    PutU32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    PutU32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// A PNG of `channels` 1 (grey), 3 (RGB) or 4 (RGBA), rows top first.
std::string MakePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    // These are PNG's own colour type numbers. A channel count other than 1 or 3 is written as
    // RGBA.
    const int colourType = channels == 1 ? 0 : channels == 3 ? 2 : 6;
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    // The braces build a string of exactly these five bytes: 8 bits per channel, the colour type,
    // then zero for compression, filter method and interlacing. With the two sizes before them
    // they make the 13 bytes an IHDR needs.
    header += std::string{8, static_cast<char>(colourType), 0, 0, 0};
    Chunk(png, "IHDR", header);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // A PNG row begins with a filter byte, and 0 means the pixels follow unchanged. A 1 x 2
        // RGBA image therefore gives 2 * (1 + 4) = 10 raw bytes. The pixels vector must hold width
        // * height * channels values.
        raw.push_back(0);
        for (int i = 0; i < width * channels; ++i) raw.push_back(static_cast<char>(pixels[y * width * channels + i]));
    }
    // compressBound gives the worst-case size for the buffer. compress then stores the real length
    // in size, and the resize cuts off the unused tail, which would otherwise end up in the chunk.
    uLongf size = compressBound(raw.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    packed.resize(size);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

class SpriteTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Both paths are reset before the folder is read from them, and the folder is emptied, so
        // neither a path nor an image left by an earlier test can affect this one.
        CustomContentFolder::ResetCustomDataPath();
        SpriteAssetReference::ResetExternalRawFilePath();
        folder = SpriteAssetReference::EXTERNAL_RAW_FILE_PATH();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The hook and the table of shared sprites are static and would outlive the test. Decode
        // does not release what it loads, so its entries are dropped here.
        ExternalSpriteAsset::workerHookForTests = nullptr;
        ExternalSpriteAsset::ExternalSpriteRefs().clear();
        SceneTest::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before a test asks for it. Binary mode keeps newline bytes in image data from being
        // translated.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // Loads and finishes the sprite of a name.
    std::shared_ptr<ExternalSpriteAsset> Decode(const std::string& name) {
        // Adds a holder to the shared sprite on each successful call, and returns null when the
        // name has no image. Waiting for the worker first lets a single CheckIfLoaded be enough to
        // finish the sprite.
        auto asset = ExternalSpriteAsset::LoadExternalSprite(name);
        if (!asset) return nullptr;
        asset->WaitForWorkerForTests();
        EXPECT_TRUE(asset->CheckIfLoaded());
        return asset;
    }

    fs::path folder;
    engine::testing::LogCapture log;
};

TEST_F(SpriteTest, PngIsPreferredAndAlbumArtExtensionsCompareExactly) {
    Write("Art.png", MakePng(1, 1, 3, {1, 2, 3}));
    // The content does not matter, since this test picks a path by name and decodes nothing.
    Write("Art.jpg", "not a jpeg");
    const std::string base = SpriteAssetReference::GetExternalRawFilePathWithoutExtension("Art").value;
    EXPECT_EQ(ExternalSpriteAsset::GetPreferredFilePathWithExtension(base), base + ".png");
    EXPECT_EQ(ExternalSpriteAsset::GetPreferredFilePathWithExtension(base + "None"), std::nullopt);

    CustomAlbumArtLoader loader;
    // The directory and the extension are dropped, so a/Cover.png gives the name Cover. The empty
    // bundle is what makes a sprite reference look for an image file. No Cover file has been
    // written here: the path's text decides.
    for (const char* accepted : {"a/Cover.png", "Cover.jpg", "Cover.jpeg"}) {
        auto reference = loader.AddCustomFile(accepted);
        ASSERT_NE(reference, nullptr) << accepted;
        EXPECT_EQ(reference->AssetName(), "Cover");
        EXPECT_EQ(reference->Bundle(), "");
    }
    for (const char* refused : {"Cover.PNG", "Cover.Jpg", "Cover.gif", "Cover"})
        EXPECT_EQ(loader.AddCustomFile(refused), nullptr) << refused;
}

TEST_F(SpriteTest, ChannelsDecideTheTextureAndAnythingElseIsPlainWhite) {
    // Top row red, bottom row blue: textures start at the bottom row.
    Write("Rgba.png", MakePng(1, 2, 4, {255, 0, 0, 255, 0, 0, 255, 128}));
    Write("Rgb.png", MakePng(2, 1, 3, {10, 20, 30, 40, 50, 60}));
    // A valid PNG, but with one channel, where the textures below have three or four.
    Write("Grey.png", MakePng(1, 1, 1, {77}));
    Write("Broken.png", "\x89PNG broken");

    auto rgba = Decode("Rgba");
    ASSERT_NE(rgba, nullptr);
    ASSERT_NE(rgba->texture2D(), nullptr);
    EXPECT_EQ(rgba->texture2D()->channels(), 4);
    // The file's second row comes first: blue with alpha 128, then red. The 255 beside alpha 128
    // also shows that colours are not multiplied by alpha.
    EXPECT_EQ(rgba->texture2D()->pixels(), (std::vector<std::uint8_t>{0, 0, 255, 128, 255, 0, 0, 255}));
    EXPECT_FALSE(rgba->texture2D()->isReadable());
    EXPECT_EQ(rgba->sprite()->texture.Get(), rgba->texture2D());
    // The rect takes its height from the image's two rows; at 100 pixels per unit the sprite is
    // 0.02 units high.
    EXPECT_EQ(rgba->sprite()->rect.height, 2.0f);
    EXPECT_EQ(rgba->sprite()->pivot.x, 0.5f);
    EXPECT_EQ(rgba->sprite()->pixelsPerUnit, 100.0f);

    auto rgb = Decode("Rgb");
    ASSERT_NE(rgb->texture2D(), nullptr);
    EXPECT_EQ(rgb->texture2D()->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(rgb->colorComponents(), 3);

    // One image decodes to an unsupported channel count and the other does not decode, yet both
    // finish loading with a usable sprite and no texture of their own.
    for (const char* name : {"Grey", "Broken"}) {
        auto white = Decode(name);
        ASSERT_NE(white, nullptr) << name;
        EXPECT_EQ(white->texture2D(), nullptr) << name;
        EXPECT_EQ(white->sprite()->texture.Get(), engine::Texture2D::whiteTexture()) << name;
    }
    // A missing file differs from a bad one: there is no asset at all, and no entry is left to
    // release.
    EXPECT_EQ(ExternalSpriteAsset::LoadExternalSprite("Missing"), nullptr);
    EXPECT_EQ(ExternalSpriteAsset::ExternalSpriteRefs().count("Missing"), 0u);
}

std::string ReadFinding(const char* name) {
    // The path is relative to the working directory. If the file can't be opened the result is an
    // empty string, which the test catches by asserting that the bytes are not empty.
    std::ifstream in(std::string("../engine/tests/render/images/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A header claiming `size` x `size` RGBA pixels, and a few bytes of them.
std::string ClaimingPng(std::uint32_t size) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, size);
    PutU32(header, size);
    header += std::string{8, 6, 0, 0, 0};
    Chunk(png, "IHDR", header);
    // The length is passed because the literal contains zero bytes, and a plain conversion would
    // stop at the first of them.
    Chunk(png, "IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    Chunk(png, "IEND", "");
    return png;
}

TEST_F(SpriteTest, ARefusedImageIsPlainWhiteWithAWarningThatSaysWhy) {
    // Each reason is the start of the expected message. Huge claims 65536 x 65536 pixels, which as
    // RGBA would take 16 GiB, in a file of a few dozen bytes. Cut keeps 40 bytes: 8 of signature,
    // 25 of IHDR chunk, and 7 that end within the type of the IDAT chunk.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"NoReason.png", ReadFinding("png-no-failure-reason.png"), "PNG: "},
        {"Huffman.jpg", ReadFinding("jpeg-huffman-index-257.jpg"), "JPEG: "},
        {"Huge.png", ClaimingPng(65536), "PNG: the image is 65536 x 65536 pixels; at most 8192 x 8192"},
        {"Cut.png", MakePng(4, 4, 3, std::vector<std::uint8_t>(48, 9)).substr(0, 40), "PNG: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        Write(c.name, c.bytes);
        // Sprites are asked for without an extension, while the warning names the whole file.
        const std::string stem = fs::path(c.name).stem().string();
        auto white = Decode(stem);
        ASSERT_NE(white, nullptr);
        EXPECT_EQ(white->texture2D(), nullptr);
        EXPECT_EQ(white->sprite()->texture.Get(), engine::Texture2D::whiteTexture());
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, std::string(c.name) + " is refused: " + c.reason), 1);
    }
}

TEST_F(SpriteTest, OnlyAPlainFileNameReachesTheFolder) {
    // An image beside the folder that a custom track's art name could aim at.
    const fs::path outside = folder.parent_path() / "Outside.png";
    // The image really exists, so for ../Outside and the absolute path a null result comes from
    // refusing the name and not from a missing file.
    std::ofstream(outside, std::ios::binary) << MakePng(1, 1, 3, {1, 2, 3});
    const std::string outsideBase = (folder.parent_path() / "Outside").string();
    // The last name is given its length so that the zero byte stays inside it; read as a C string
    // it would be just Art.
    for (const std::string& name : {std::string("../Outside"), outsideBase, std::string("sub/Art"),
                                    std::string("sub\\Art"), std::string(".."), std::string("."), std::string(),
                                    std::string("Art\0x", 5)}) {
        EXPECT_FALSE(SpriteAssetReference::GetExternalRawFilePathWithoutExtension(name).Ok()) << name;
        EXPECT_EQ(ExternalSpriteAsset::LoadExternalSprite(name), nullptr) << name;
    }
    // A refused name must not leave an entry in the shared table. The name checked next shows that
    // spaces and inner dots are still allowed.
    EXPECT_TRUE(ExternalSpriteAsset::ExternalSpriteRefs().empty());
    EXPECT_TRUE(SpriteAssetReference::GetExternalRawFilePathWithoutExtension("My Art.v2").Ok());
    // This file lies beside the folder, where the remove_all in SetUp does not reach it.
    fs::remove(outside);
}

TEST_F(SpriteTest, HoldersShareOneSpriteAndTheLastReleaseFreesIt) {
    Write("Shared.png", MakePng(1, 1, 3, {1, 2, 3}));
    // The first call creates the entry and the second finds it by name, so both return the same
    // object and the count becomes 2.
    auto first = ExternalSpriteAsset::LoadExternalSprite("Shared");
    auto second = ExternalSpriteAsset::LoadExternalSprite("Shared");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ExternalSpriteAsset::ExternalSpriteRefs().at("Shared").count, 2);
    ExternalSpriteAsset::UnloadExternalSprite("Shared");
    EXPECT_EQ(ExternalSpriteAsset::ExternalSpriteRefs().at("Shared").count, 1);
    // The sprite is finished before the last release, so the null sprite checked afterwards shows
    // that it was disposed and not that it had yet to be made.
    first->WaitForWorkerForTests();
    EXPECT_TRUE(first->CheckIfLoaded());
    // The count falls to 0 and the sprite goes, although first and second still own the asset
    // object. The count of holders decides this, not the shared pointers.
    ExternalSpriteAsset::UnloadExternalSprite("Shared");
    EXPECT_EQ(ExternalSpriteAsset::ExternalSpriteRefs().count("Shared"), 0u);
    EXPECT_EQ(first->sprite(), nullptr);  // disposed
    ExternalSpriteAsset::UnloadExternalSprite("Shared");  // unknown now: nothing
}

TEST_F(SpriteTest, AWorkerThatThrowsFinishesWithThePlainWhiteSprite) {
    Write("Art.png", MakePng(1, 1, 3, {1, 2, 3}));
    // The file itself is valid, so the white sprite can come only from the exception. It must end
    // as one logged error, with CheckIfLoaded in Decode still returning true; otherwise a load
    // would stay pending.
    ExternalSpriteAsset::workerHookForTests = [] { throw std::runtime_error("disk gone"); };
    auto asset = Decode("Art");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->sprite()->texture.Get(), engine::Texture2D::whiteTexture());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "disk gone"), 1);
}

TEST_F(SpriteTest, AReferenceWithoutABundleLoadsTheImageOfItsName) {
    Write("Cover.png", MakePng(1, 1, 4, {1, 2, 3, 4}));
    // The worker is held until the first poll has seen the load still running.
    std::promise<void> release;
    // A shared_future, because the lambda captures it by copy, which a plain future does not
    // allow.
    std::shared_future<void> released = release.get_future().share();
    ExternalSpriteAsset::workerHookForTests = [released] { released.wait(); };
    SpriteAssetReference reference("", "Cover");
    // The first attempt starts the worker and returns while it is held. The second, made after the
    // worker has finished, picks up the result.
    reference.AttemptLoad();
    EXPECT_EQ(reference.assetLoadState(), State::Loading);
    // Must come before the wait below, which would otherwise block on a worker that is itself
    // waiting for this promise.
    release.set_value();
    reference.externalSpriteAsset()->WaitForWorkerForTests();
    ASSERT_TRUE(reference.AttemptLoad());
    ASSERT_NE(reference.asset(), nullptr);
    EXPECT_EQ(reference.asset()->texture->channels(), 4);
    EXPECT_EQ(ExternalSpriteAsset::ExternalSpriteRefs().count("Cover"), 1u);
    // The reference was the one holder of Cover, so unloading it removes the entry.
    reference.Unload();
    EXPECT_EQ(ExternalSpriteAsset::ExternalSpriteRefs().count("Cover"), 0u);

    SpriteAssetReference missing("", "Nowhere");
    // The failure comes back from the start itself, with no polling, and a later AttemptLoad
    // leaves the state at the same failure.
    EXPECT_EQ(missing.StartLoadingExternalSprite(), State::FailedAssetNotFound);
    missing.AttemptLoad();
    EXPECT_EQ(missing.assetLoadState(), State::FailedAssetNotFound);
}

TEST_F(SpriteTest, AnAssignedImageShowsTheDefaultUntilItsNamedSpriteLoadsAndFollowsNewNames) {
    Write("Cover.png", MakePng(1, 1, 4, {1, 2, 3, 4}));
    Write("Back.png", MakePng(1, 1, 3, {9, 9, 9}));
    engine::Sprite fallback;
    engine::GameObject* object = Make("Art");
    engine::Image* image = object->AddComponent<engine::Image>();
    // Kept inactive while the component gets its fields and the worker hook is set, because
    // enabling it makes the reference and starts the load.
    object->SetActive(false);
    auto* assign = object->AddComponent<AssignSpriteFromAssetReference>();
    assign->imageToSetTo = image;
    assign->defaultSprite = &fallback;
    assign->assetName = "Cover";
    // Each decode is held until the default has been seen, or a fast worker may finish first.
    std::promise<void> releaseCover;
    ExternalSpriteAsset::workerHookForTests = [released = releaseCover.get_future().share()] { released.wait(); };
    object->SetActive(true);
    ASSERT_NE(assign->spriteReference, nullptr) << "made when enabled";
    EXPECT_EQ(image->sprite(), &fallback);
    releaseCover.set_value();
    assign->spriteReference->externalSpriteAsset()->WaitForWorkerForTests();
    // The image changes on a refresh, not when the worker ends, so the order is release, wait,
    // refresh.
    assign->Refresh();
    ASSERT_NE(assign->spriteReference->asset(), nullptr);
    EXPECT_EQ(image->sprite(), assign->spriteReference->asset());

    // New names: a new reference, and the default again until it has loaded.
    const SpriteAssetReference* before = assign->spriteReference.get();
    // A second promise is needed, since the first is already fulfilled and could hold nothing
    // back. The hook can be replaced here because the Cover worker has finished.
    std::promise<void> releaseBack;
    ExternalSpriteAsset::workerHookForTests = [released = releaseBack.get_future().share()] { released.wait(); };
    assign->assetName = "Back";
    assign->Refresh();
    EXPECT_NE(assign->spriteReference.get(), before);
    EXPECT_EQ(assign->spriteReference->AssetName(), "Back");
    EXPECT_EQ(image->sprite(), &fallback);
    releaseBack.set_value();
    assign->spriteReference->externalSpriteAsset()->WaitForWorkerForTests();
    // Runs a frame instead of calling Refresh, to show that the component polls by itself. Three
    // channels identify Back, as Cover has four.
    Step();
    EXPECT_EQ(image->sprite()->texture->channels(), 3) << "refreshed every frame";

    // A name with no file keeps the default.
    assign->assetName = "Nowhere";
    Step();
    EXPECT_EQ(image->sprite(), &fallback);
}

}  // namespace
}  // namespace vurn
