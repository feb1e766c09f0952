// Large asset files of an asynchronous load are parsed and read on a worker
// thread; what the load gives must not change.
#include "engine/bundles/AssetBundle.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/bundles/BundleBuilder.h"
#include "engine/content/AssetCodec.h"
#include "engine/tests/BundleTestSupport.h"
#include "engine/testing/Results.h"

namespace decodetest {

// An asset that refers to another object.
class Pointing : public engine::Asset {
public:
    std::string text;
    engine::Handle<engine::Asset> target;
    // The base fields come first, then the two keys that the JSON in the tests uses under "data".
    static void DescribeFields(engine::FieldList<Pointing>& f) {
        f.Base<engine::Asset>();
        f.Add("text", &Pointing::text);
        f.Add("target", &Pointing::target);
    }
};
// Registers the type during static initialisation, under the exact name the test files give in
// "type", so the loader can create it.
inline const engine::RegisterType<Pointing, engine::Asset> pointingType{"decodetest::Pointing"};

} // namespace decodetest

namespace {

using namespace bundletest;
using decodetest::Pointing;
using engine::AssetBundle;
using engine::TextAsset;
using engine::TypeRegistry;

// Packs small source folders into bundles and loads them. Tests share nothing but the process-wide
// list of loaded bundles, which TearDown empties.
class BundleDecodeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Passing true also destroys the loaded assets. This runs before the scratch folder is
        // removed, since members are destroyed only after TearDown.
        for (auto* bundle : AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
    }

    AssetBundle* Pack(const std::map<std::string, std::string>& files) {
        // The counter is raised first, and the same number then goes into the source folder, the
        // bundle name and the output file. The first call uses src1, test/decode1_b and out1, so
        // several packs in one test do not collide.
        const fs::path source = scratch.path / ("src" + std::to_string(++packs));
        for (const auto& [name, text] : files) WriteFile(source / name, text);
        const std::string file = (scratch.path / ("out" + std::to_string(packs))).string();
        engine::Hash128 hash;
        EXPECT_TRUE(engine::testing::Take(engine::PackBundle(source.string(), "test/decode" + std::to_string(packs) + "_b", file), hash, error))
            << error;
        // This overload returns the value and overwrites error with the load's own message, so a
        // message left by packing is not shown here.
        AssetBundle* bundle = engine::testing::Take(AssetBundle::LoadFromFile(file), error);
        EXPECT_NE(bundle, nullptr) << error;
        return bundle;
    }

    ScratchFolder scratch{"bundle_decode"};
    // The filler alone has DecodeOnWorkerBytes characters; with the JSON around it, each file is
    // larger than that, which sends its asynchronous load to the worker.
    const std::string big = std::string(engine::AssetBundleRequest::DecodeOnWorkerBytes, 'x');
    std::string error;
    int packs = 0;
};

TEST_F(BundleDecodeTest, ALargeAssetDecodedOnAWorkerEqualsTheOneLoadedAtOnce) {
    const std::string text = R"({"type":"engine::TextAsset","data":{"text":")" + big + R"("}})";
    AssetBundle* first = Pack({{"large.json", text}});
    auto request = first->LoadAssetAsync("large", *TypeRegistry::Of<TextAsset>());
    // Drives the request to its end and returns the number of frames it took, which is checked
    // below.
    const int frames = RunUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    ASSERT_EQ(request->error(), "");
    EXPECT_GE(frames, 3) << "read, parse and fill take a frame each at least";
    auto* decoded = dynamic_cast<TextAsset*>(request->asset().Get());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->GetText(), big);
    EXPECT_EQ(decoded->GetName(), "large");
    // Loading the same entry again, this time at once, must return the same pointer and not a
    // second copy of the asset.
    EXPECT_EQ(first->LoadAsset<TextAsset>("large").value, decoded) << "listed as the entry's one object";
}

TEST_F(BundleDecodeTest, ReferencesToLiveObjectsAreResolvedOnTheMainThread) {
    // Lives on the test's stack and is no part of the bundle, so the file can only reach it
    // through its instance id.
    TextAsset live("live", "here");
    // The id is written into the JSON as a number. The three closing braces end the target, the
    // data and the whole object.
    const std::string text = R"({"type":"decodetest::Pointing","data":{"text":")" + big + R"(","target":{"instanceID":)" +
                             std::to_string(live.GetInstanceID()) + "}}}";
    AssetBundle* bundle = Pack({{"pointing.json", text}});
    auto request = bundle->LoadAssetAsync("pointing", *TypeRegistry::Of<Pointing>());
    RunUntilDone(*request);
    ASSERT_EQ(request->error(), "");
    auto* decoded = dynamic_cast<Pointing*>(request->asset().Get());
    ASSERT_NE(decoded, nullptr);
    // The handle must lead to this very object, not to a copy with the same text.
    EXPECT_EQ(decoded->target.Get(), &live);
    EXPECT_EQ(decoded->text, big);
}

TEST_F(BundleDecodeTest, FailuresReadAsTheyDoForALoadAtOnce) {
    struct Case {
        const char* name;
        std::string text;
    };
    // One file names a type that is not registered, the other gives an array where a string
    // belongs. Both carry the filler, so the failures arise on the worker's path.
    const Case cases[] = {
        {"wrongtype", R"({"type":"engine::NoSuchType","data":{"text":")" + big + R"("}})"},
        {"badfield", R"({"type":"engine::TextAsset","data":{"text":[")" + big + R"("]}})"},
    };
    std::map<std::string, std::string> files;
    for (const Case& c : cases) files[std::string(c.name) + ".json"] = c.text;
    AssetBundle* bundle = Pack(files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The asynchronous load goes first and the immediate one repeats it on the same entry. A
        // failed load must not leave an object behind that the second could return.
        auto request = bundle->LoadAssetAsync(c.name, *TypeRegistry::Of<TextAsset>());
        RunUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->asset());
        auto atOnce = bundle->LoadAsset(c.name, *TypeRegistry::Of<TextAsset>());
        EXPECT_EQ(atOnce.value, nullptr);
        EXPECT_FALSE(atOnce.status.message.empty());
        // Both ways must give the same words, so callers need not know which path a file took.
        EXPECT_EQ(request->error(), atOnce.status.message);
    }
}

TEST_F(BundleDecodeTest, ABundleUnloadedDuringTheDecodeFailsTheLoad) {
    AssetBundle* bundle = Pack({{"large.json", R"({"type":"engine::TextAsset","data":{"text":")" + big + R"("}})"}});
    auto request = bundle->LoadAssetAsync("large", *TypeRegistry::Of<TextAsset>());
    engine::BundleOperation::UpdateAll();  // read; the decode starts
    // The request is still held here, with its decode under way. It must finish with an error
    // instead of hanging or using the bundle, and the bundle pointer is not used after this line.
    bundle->Unload(true);
    RunUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->asset());
    EXPECT_EQ(request->error(), "The bundle was unloaded before asset large loaded");
}

} // namespace
