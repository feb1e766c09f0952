// PNG and JPEG files in a bundle load as textures (and sprites of the whole
// image), decoded on a worker when loaded asynchronously.
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/content/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tests/BundleTestSupport.h"
#include "engine/testing/Results.h"

namespace {

using namespace bundletest;
using engine::AssetBundle;
using engine::Sprite;
using engine::TextAsset;
using engine::Texture2D;
using engine::TypeRegistry;

// 2 x 1 RGBA: opaque red, then half-transparent blue.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x00\x0f\x7a\x03"
    "\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    71);

// Packs image files into small bundles and loads them back as Texture2D and Sprite, both directly
// and through asynchronous requests. Pack writes the given files to a fresh folder, packs it and
// opens the result, and the tests then ask the open bundle for assets by name and type. Objects
// loaded from one entry are shared between the two ways of loading, and a failed load is expected
// to give the same reason either way. TearDown unloads whatever the tests left open.
class BundleImageTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto* bundle : AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    }
    // Numbers each call so that folder, file and bundle name differ. The counter is raised first,
    // so a test's first bundle is test/image1_b, the name the expected messages spell out.
    // Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    AssetBundle* Pack(const std::map<std::string, std::string>& files) {
        const fs::path source = scratch.path / ("src" + std::to_string(++packs));
        for (const auto& [name, bytes] : files) WriteFile(source / name, bytes);
        const std::string file = (scratch.path / ("out" + std::to_string(packs))).string();
        engine::Hash128 hash;
        EXPECT_TRUE(engine::testing::Take(
            engine::PackBundle(source.string(), "test/image" + std::to_string(packs) + "_b", file), hash, error))
            << error;
        AssetBundle* bundle = engine::testing::Take(AssetBundle::LoadFromFile(file), error);
        EXPECT_NE(bundle, nullptr) << error;
        return bundle;
    }

    ScratchFolder scratch{"bundle_image"};
    std::string error;
    int packs = 0;
};

TEST_F(BundleImageTest, AnImageLoadsAsATextureOnAWorkerAndAsASpriteOfTheWholeImage) {
    AssetBundle* bundle = Pack({{"Album Art.png", kPng}, {"notes.txt", "plain"}});
    auto request = bundle->LoadAssetAsync("Album Art", *TypeRegistry::Of<Texture2D>());
    const int frames = RunUntilDone(*request);
    ASSERT_EQ(request->error(), "");
    // RunUntilDone counts UpdateAll calls. A count of 1 would mean that reading and decoding had
    // both finished within a single frame.
    EXPECT_GE(frames, 2) << "read in one step, decoded on a worker after";
    auto* texture = dynamic_cast<Texture2D*>(request->asset().Get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->GetPixel(0, 0), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // An alpha byte of 128 becomes 128/255, about 0.502, which is compared with a tolerance
    // because it has no exact float value.
    EXPECT_NEAR(texture->GetPixel(1, 0).a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(texture->GetName(), "Album Art");

    auto sprite = bundle->LoadAssetAsync("Album Art", *TypeRegistry::Of<Sprite>());
    RunUntilDone(*sprite);
    ASSERT_EQ(sprite->error(), "");
    auto* made = dynamic_cast<Sprite*>(sprite->asset().Get());
    ASSERT_NE(made, nullptr);
    // The sprite points at the texture loaded before it, so asking for both types does not decode
    // the image into two textures.
    EXPECT_EQ(made->texture.Get(), texture) << "the entry's one texture";
    EXPECT_EQ(made->rect.width, 2.0f);
    EXPECT_EQ(made->rect.height, 1.0f);
    // A direct load after an asynchronous one returns the same object, not an equal copy.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Album Art").value, made) << "made once";
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Album Art").value, texture);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes").value->GetText(), "plain") << "other raw files stay text";
}

TEST_F(BundleImageTest, AnImageIsNotTextAndBrokenBytesFailNamingTheAsset) {
    // Packing goes by the file and does not decode it: Broken.jpg is accepted here and fails only
    // when it is loaded.
    AssetBundle* bundle = Pack({{"Cover.PNG", kPng}, {"Broken.jpg", "not an image"}});
    EXPECT_NE(bundle->LoadAsset<Sprite>("Cover").value, nullptr) << "the extension's case does not matter";
    auto asText = bundle->LoadAsset<TextAsset>("Cover");
    // The entry exists, so this is reported as a wrong type; the image's raw bytes are not handed
    // out as text.
    EXPECT_EQ(asText.status.error, engine::ErrorCode::WrongType);

    auto now = bundle->LoadAsset<Sprite>("Broken");
    EXPECT_EQ(now.value, nullptr);
    EXPECT_NE(now.status.message.find("Asset Broken in bundle test/image1_b cannot be read"), std::string::npos)
        << now.status.message;
    // Asks again after a failed load, this time for the other type. The failure has to be reported
    // again, through the request's error.
    auto later = bundle->LoadAssetAsync("Broken", *TypeRegistry::Of<Texture2D>());
    RunUntilDone(*later);
    EXPECT_EQ(later->asset().Get(), nullptr);
    EXPECT_NE(later->error().find("Asset Broken in bundle test/image1_b cannot be read"), std::string::npos)
        << later->error();
}

TEST_F(BundleImageTest, ImagesTheDecoderRefusesFailWithItsReasonAndTheBundleCarriesOn) {
    // Reads in binary mode through stream-buffer iterators, which keep whitespace and zero bytes.
    // The path is relative, so the test has to run from the directory that contains
    // tests/render/images.
    const auto finding = [](const char* name) {
        std::ifstream in(std::string("tests/render/images/") + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Cut.png holds the first 50 of kPng's 71 bytes, a file that starts correctly and then ends
    // too soon.
    AssetBundle* bundle = Pack({{"NoReason.png", finding("png-no-failure-reason.png")},
                                {"Huffman.jpg", finding("jpeg-huffman-index-257.jpg")},
                                {"Cut.png", kPng.substr(0, 50)},
                                {"Cover.png", kPng}});
    for (const char* name : {"NoReason", "Huffman", "Cut"}) {
        SCOPED_TRACE(name);
        // Stops right before the decoder's own reason, which differs from image to image.
        const std::string named = std::string("Asset ") + name + " in bundle test/image1_b cannot be read: the image did not decode: ";
        auto now = bundle->LoadAsset<Texture2D>(name);
        EXPECT_EQ(now.value, nullptr);
        EXPECT_NE(now.status.message.find(named), std::string::npos) << now.status.message;
        auto later = bundle->LoadAssetAsync(name, *TypeRegistry::Of<Sprite>());
        RunUntilDone(*later);
        EXPECT_EQ(later->asset().Get(), nullptr);
        EXPECT_NE(later->error().find(named), std::string::npos) << later->error();
    }
    // Loaded last on purpose, after two failed loads for each of the three bad images in the same
    // bundle.
    EXPECT_NE(bundle->LoadAsset<Sprite>("Cover").value, nullptr) << "the bundle's good image still loads";
}

} // namespace
