// Tests of asset bundles: opening, loading assets, unloading and corrupt files.
#include "engine/bundles/AssetBundle.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/tests/BundleTestSupport.h"
#include "engine/testing/DeepJson.h"
#include "engine/testing/Results.h"

namespace {

using engine::testing::Take;

using namespace bundletest;
using engine::AssetBundle;
using engine::Hash128;
using engine::TextAsset;
using engine::TypeRegistry;

// Exercises the life of a bundle file: packing a folder, opening the file at once or over several
// frames, loading assets by name and type, and unloading. BundleTest packs one folder in SetUp,
// and its tests open that file, damaged copies of it, or archives written by hand with ZipOf. Open
// bundles and the step size are process-wide state, so names must be released before they are
// reused and TearDown restores both. The BundleBuild tests cover whole folder trees and their
// manifest, and the last test covers the text form of version hashes.
const engine::TypeInfo& TextType() { return *TypeRegistry::Of<TextAsset>(); }
// The wide type: a load under it accepts a TextAsset, which lets tests fetch an object without
// naming what it is.
const engine::TypeInfo& AssetType() { return *TypeRegistry::Of<engine::Asset>(); }

// Looks a bundle up by the name it was packed under, not by its file path.
bool IsOpen(const std::string& name) { return AssetBundle::FindLoaded(name) != nullptr; }

// Packs a folder with one entry of each kind: an asset file, raw text, raw binary in a subfolder,
// JSON that is no asset, and two files that must not become assets.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = scratch.path / "data_b";
        WriteFile(source / "greeting.json",
                  R"({"type":"engine::TextAsset","name":"Greeting","data":{"text":"hello"}})");
        WriteFile(source / "notes.txt", notes);
        // The explicit length of 7 keeps the zero bytes; without it the string would end before
        // the first one and be empty.
        WriteFile(source / "sub" / "icon.bin", std::string("\x00\x01\xff\x00png", 7));
        // Valid JSON without an asset type, so it has to come back as its plain bytes and not as
        // an error.
        WriteFile(source / "plain.json", R"({"not":"an asset file"})");
        WriteFile(source / ".hidden", "never packed");
        // Describes the bundle's dependencies to the packer and is not packed as an asset called
        // bundle.
        WriteFile(source / "bundle.json", R"({"dependencies":[]})");
        file = (scratch.path / "out" / "test" / "data_b").string();
        ASSERT_TRUE(Take(engine::PackBundle(source.string(), "test/data_b", file), hash, error)) << error;
    }
    void TearDown() override {
        for (auto* bundle : AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
        // The step size is static, so the 4096 set by one test would otherwise slow the opening of
        // bundles in later tests.
        AssetBundle::SetBytesPerStep(4 * 1024 * 1024);
    }

    ScratchFolder scratch{"bundle"};
    // Data that does not compress is stored unchanged in the archive. That keeps the file above
    // 40000 bytes and lets a test find the notes in it by searching.
    const std::string notes = Incompressible(40000);
    fs::path source;
    std::string file;
    Hash128 hash;
    std::string error;
};

TEST_F(BundleTest, OpensOverSeveralFramesWithRisingProgressAndLoadsAssetsByNameAndType) {
    // With more than 40000 bytes to read at 4096 per step, opening needs about ten steps, enough
    // for the progress checks below.
    AssetBundle::SetBytesPerStep(4096);
    auto request = AssetBundle::LoadFromFileAsync(file);
    std::vector<float> progress{request->progress()};
    // The limit of 1000 samples ends the loop if the request never finishes; the isDone check
    // after it then fails.
    while (!request->isDone() && progress.size() < 1000) {
        engine::BundleOperation::UpdateAll();
        progress.push_back(request->progress());
        // Not listed as open before the step that finishes the request.
        EXPECT_EQ(IsOpen("test/data_b"), request->isDone());
    }
    ASSERT_TRUE(request->isDone());
    ASSERT_EQ(request->error(), "");
    EXPECT_GT(progress.size(), 5u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The last sample before the end is still below 1, so full progress is not reported until the
    // request is done.
    EXPECT_LT(progress[progress.size() - 2], 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);

    AssetBundle* bundle = request->assetBundle().Get();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->bundleName(), "test/data_b");
    auto names = bundle->GetAllAssetNames();
    // Sorted here so that the test does not depend on the order of the names. Capitals sort before
    // small letters, which puts Greeting first.
    std::sort(names.begin(), names.end());
    // Names drop both extension and subfolder: sub/icon.bin is listed as icon.
    EXPECT_EQ(names, (std::vector<std::string>{"Greeting", "icon", "notes", "plain"}));

    // An asset file loads as its type; any other file as its bytes.
    auto* greeting = dynamic_cast<TextAsset*>(bundle->LoadAsset("Greeting", TextType()).value);
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->GetText(), "hello");
    EXPECT_EQ(greeting->GetName(), "Greeting");
    // A load under the base type returns the object already loaded under its own type.
    EXPECT_EQ(bundle->LoadAsset("Greeting", AssetType()).value, greeting) << "one object per asset";
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("icon").value->GetText(), std::string("\x00\x01\xff\x00png", 7));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("plain").value->GetText(), R"({"not":"an asset file"})");

    auto async = bundle->LoadAssetAsync("notes", TextType());
    std::vector<float> assetProgress{async->progress()};
    while (!async->isDone() && assetProgress.size() < 10) {
        // Steps this one request directly, so each sample is exactly one step. Two updates finish
        // it: 0, then 0.5, then 1. The small step size set above does not split an asset's loading
        // any further.
        async->Update();
        assetProgress.push_back(async->progress());
    }
    ASSERT_TRUE(async->isDone());
    EXPECT_EQ(async->error(), "");
    EXPECT_EQ(assetProgress, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    ASSERT_TRUE(async->asset());
    EXPECT_EQ(static_cast<TextAsset*>(async->asset().Get())->GetText(), notes);
    // Direct and asynchronous loads share one object, so the pointers are equal.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes").value, async->asset().Get());
}

TEST_F(BundleTest, MissingAssetsAndWrongTypesReportNotFound) {
    AssetBundle* bundle = Take(AssetBundle::LoadFromFile(file), error);
    ASSERT_NE(bundle, nullptr) << error;

    EXPECT_EQ(Take(bundle->LoadAsset("nothing", TextType()), error), nullptr);
    // An unknown name and a known name of another type give different messages; the second states
    // both the actual and the wanted type.
    EXPECT_EQ(error, "Asset nothing not found in bundle test/data_b");
    EXPECT_EQ(Take(bundle->LoadAsset("Greeting", *TypeRegistry::Of<engine::AssetBundleManifest>()), error), nullptr);
    EXPECT_EQ(error, "Asset Greeting in bundle test/data_b is a engine::TextAsset, not a engine::AssetBundleManifest");
    EXPECT_FALSE(bundle->Contains(".hidden"));
    EXPECT_FALSE(bundle->Contains("bundle"));

    // The call still returns a request for an unknown name; the failure appears in its error once
    // it has been stepped to the end.
    auto async = bundle->LoadAssetAsync("nothing", TextType());
    RunUntilDone(*async);
    EXPECT_TRUE(async->isDone());
    EXPECT_FALSE(async->asset());
    EXPECT_EQ(async->error(), "Asset nothing not found in bundle test/data_b");
}

TEST_F(BundleTest, UnloadingClosesTheBundleWithOrWithoutItsObjects) {
    std::string otherFile = (scratch.path / "out" / "other_b").string();
    // The same folder is packed under a second name, because two open bundles may not share one.
    ASSERT_TRUE(Take(engine::PackBundle(source.string(), "other_b", otherFile), hash, error)) << error;

    AssetBundle* bundle = Take(AssetBundle::LoadFromFile(file), error);
    ASSERT_NE(bundle, nullptr) << error;
    // The clash is judged by the bundle's name, and the bundle that is already open stays usable.
    EXPECT_EQ(Take(AssetBundle::LoadFromFile(file), error), nullptr);
    EXPECT_EQ(error, "Failed to open bundle " + file + ": a bundle named test/data_b is already open");
    AssetBundle* other = Take(AssetBundle::LoadFromFile(otherFile), error);
    ASSERT_NE(other, nullptr) << error;
    // The list is in the order of opening.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<AssetBundle*>{bundle, other}));

    engine::Handle<engine::Asset> kept = bundle->LoadAsset("Greeting", TextType()).value;
    engine::Handle<engine::Asset> destroyed = other->LoadAsset("Greeting", TextType()).value;
    // Not stepped before the bundle goes away, so the request is still waiting when its bundle is
    // unloaded.
    auto pending = other->LoadAssetAsync("notes", TextType());
    // A handle can report that its object was destroyed, whereas the raw pointer must not be used
    // after Unload(true).
    engine::Handle<AssetBundle> otherHandle = other;

    // False closes the bundle but leaves its loaded objects alive; true destroys them along with
    // it. The handles kept and destroyed check one case each.
    bundle->Unload(false);
    other->Unload(true);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(otherHandle.WasDestroyed());
    ASSERT_TRUE(kept);
    EXPECT_EQ(static_cast<TextAsset*>(kept.Get())->GetText(), "hello");
    EXPECT_TRUE(destroyed.WasDestroyed());
    // A request whose bundle is gone still has to finish, with an error, or its caller would wait
    // for ever.
    RunUntilDone(*pending);
    EXPECT_EQ(pending->error(), "The bundle was unloaded before asset notes loaded");

    // Closed bundles can be opened again.
    EXPECT_NE(Take(AssetBundle::LoadFromFile(file), error), nullptr) << error;
}

TEST_F(BundleTest, CorruptBundleFilesReportAnErrorAndNeverCrash) {
    const std::string whole = ReadFile(file);
    std::string flipped = whole;
    // The notes are stored as they are; damaging them breaks only that asset.
    auto at = flipped.find(notes.substr(1000, 64));
    // Finding 64 bytes of the notes in the file confirms that they are stored uncompressed, which
    // the damage below relies on.
    ASSERT_NE(at, std::string::npos);
    // XOR with a non-zero value always changes the byte, and the file keeps its length and layout.
    flipped[at] = static_cast<char>(flipped[at] ^ 0x5a);

    struct Case {
        const char* label;
        std::string bytes;
    };
    // The two truncated copies differ in how much is lost: half of the file, or a single byte at
    // its end. The last case begins like a ZIP entry but has no archive behind it.
    const Case cases[] = {
        {"empty", ""},
        {"garbage", Incompressible(5000, 3)},
        {"first half", whole.substr(0, whole.size() / 2)},
        {"last byte missing", whole.substr(0, whole.size() - 1)},
        {"plain zip text", "PK\x03\x04 not really"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = scratch.path / "corrupt";
        // The same path is rewritten for each case, which works because none of these files may
        // open.
        WriteFile(path, c.bytes);
        EXPECT_EQ(Take(AssetBundle::LoadFromFile(path.string()), error), nullptr);
        // Just the prefix is compared, since the reason after it depends on the kind of damage.
        EXPECT_TRUE(error.starts_with("Failed to open bundle " + path.string() + ": ")) << error;
        auto request = AssetBundle::LoadFromFileAsync(path.string());
        RunUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->assetBundle());
        EXPECT_TRUE(request->error().starts_with("Failed to open bundle " + path.string() + ": "))
            << request->error();
    }

    auto missing = AssetBundle::LoadFromFileAsync((scratch.path / "missing").string());
    RunUntilDone(*missing);
    // The reason is the system's own text for a missing file, and it arrives through the request,
    // not from the call that started it.
    EXPECT_EQ(missing->error(), "Failed to open bundle " + (scratch.path / "missing").string() +
                                    ": No such file or directory");

    WriteFile(scratch.path / "damaged", flipped);
    AssetBundle* damaged = Take(AssetBundle::LoadFromFile((scratch.path / "damaged").string()), error);
    // Opening succeeds because damage inside one entry's data is not noticed until that entry is
    // read.
    ASSERT_NE(damaged, nullptr) << error;
    EXPECT_NE(damaged->LoadAsset<TextAsset>("Greeting").value, nullptr);
    EXPECT_EQ(Take(damaged->LoadAsset("notes", TextType()), error), nullptr);
    // The message names the file inside the archive, notes.txt, and not just the asset name notes.
    EXPECT_NE(error.find("cannot read notes.txt"), std::string::npos) << error;
}

TEST_F(BundleTest, AnAssetIsHandedOutOnlyAsWhatItIs) {
    // An index may claim any type: a raw entry holds bytes, and an asset file read
    // under a wider type than the index names is cached as what it is.
    const std::string index = R"({"format":1,"name":"Linux","assets":[
        {"name":"AssetBundleManifest","type":"engine::AssetBundleManifest","file":"m.json","raw":true},
        {"name":"Text","type":"engine::AssetBundleManifest","file":"t.json","raw":false}]})";
    const auto path = scratch.path / "Linux";
    // Written by hand because the index must claim types its entries do not have. Both assets are
    // listed as manifests, but one is marked raw and the other's file says it is a TextAsset.
    WriteFile(path, ZipOf({{".vurnbundle", index},
                           {"m.json", R"({"bundles":[]})"},
                           {"t.json", R"({"type":"engine::TextAsset","name":"Text","data":{"text":"x"}})"}}));
    AssetBundle* bundle = Take(AssetBundle::LoadFromFile(path.string()), error);
    ASSERT_NE(bundle, nullptr) << error;
    const auto& manifestType = *TypeRegistry::Of<engine::AssetBundleManifest>();

    auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    EXPECT_FALSE(manifest);
    EXPECT_EQ(manifest.value, nullptr);
    // The index agrees with the requested type here, so the refusal has to come from the raw flag.
    EXPECT_EQ(manifest.status.error, engine::ErrorCode::WrongType);
    EXPECT_EQ(manifest.status.message,
              "Asset AssetBundleManifest in bundle Linux is raw data, not a engine::AssetBundleManifest");

    // Loaded wide first, then narrow: the cached object is still checked.
    for (const char* name : {"AssetBundleManifest", "Text"}) {
        SCOPED_TRACE(name);
        // Succeeds for both names and gives a TextAsset, which the bundle then keeps for later
        // loads.
        auto wide = bundle->LoadAsset(name, AssetType());
        ASSERT_TRUE(wide) << wide.status.message;
        EXPECT_NE(dynamic_cast<TextAsset*>(wide.value), nullptr);
        auto narrow = bundle->LoadAsset<engine::AssetBundleManifest>(name);
        EXPECT_FALSE(narrow);
        EXPECT_EQ(narrow.value, nullptr);
        // For AssetBundleManifest the wording has changed from "is raw data" to "is a
        // engine::TextAsset": an object now exists, and its real type is what gets reported.
        EXPECT_EQ(narrow.status.message, "Asset " + std::string(name) +
                                             " in bundle Linux is a engine::TextAsset, not a engine::AssetBundleManifest");
        auto async = bundle->LoadAssetAsync(name, manifestType);
        RunUntilDone(*async);
        EXPECT_FALSE(async->asset());
        EXPECT_EQ(async->error(), narrow.status.message);
    }
}

TEST_F(BundleTest, IndexesAndAssetsNestedTooDeeplyAreRefusedWithTheBound) {
    const auto path = scratch.path / "Deep";
    // Each round puts the nested value first into the index and then into the asset file, with the
    // other part kept shallow, so a refusal can be traced to one of them.
    for (const auto& c : engine::testing::DeepJsonCases(1)) {
        SCOPED_TRACE(c.label);
        const std::string index = R"({"deep":)" + c.value + R"(,"format":1,"name":"Deep","assets":[)"
                                  R"({"name":"T","type":"engine::TextAsset","file":"t.json"}]})";
        const std::string asset = R"({"deep":)" + c.value + R"(,"type":"engine::TextAsset","name":"T","data":{"text":"x"}})";
        WriteFile(path, ZipOf({{".vurnbundle", index}, {"t.json", R"({"type":"engine::TextAsset","name":"T"})"}}));
        AssetBundle* bundle = Take(AssetBundle::LoadFromFile(path.string()), error);
        // Accepted cases must open and the others must not, so a bound that is too strict fails
        // the test as surely as one that is too loose.
        EXPECT_EQ(bundle != nullptr, c.accepted) << error;
        if (bundle) {
            // Frees the name Deep, which the next archive uses as well; while it is open that
            // archive would be refused.
            bundle->Unload(true);
        } else {
            EXPECT_EQ(error, "Failed to open bundle " + path.string() + ": the index is malformed (" +
                                 engine::testing::DeepJsonRefusal() + ")");
        }

        WriteFile(path, ZipOf({{".vurnbundle", R"({"format":1,"name":"Deep","assets":[)"
                                               R"({"name":"T","type":"engine::TextAsset","file":"t.json"}]})"},
                               {"t.json", asset}}));
        bundle = Take(AssetBundle::LoadFromFile(path.string()), error);
        // With the nesting moved to the asset, the bundle opens in every round, and the refusal
        // comes when T is loaded.
        ASSERT_NE(bundle, nullptr) << error;
        const std::string refused =
            "Asset T in bundle Deep cannot be read: asset file: " + engine::testing::DeepJsonRefusal();
        auto loaded = bundle->LoadAsset("T", TextType());
        EXPECT_EQ(loaded.Ok(), c.accepted) << loaded.status.message;
        if (!c.accepted) {
            EXPECT_EQ(loaded.status.message, refused);
        }
        // Unloading also drops the loaded T. Otherwise the request below could return that object
        // without reading the file again.
        bundle->Unload(true);
        // Read on a worker thread.
        bundle = Take(AssetBundle::LoadFromFile(path.string()), error);
        ASSERT_NE(bundle, nullptr) << error;
        auto request = bundle->LoadAssetAsync("T", TextType());
        RunUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->asset() != nullptr, c.accepted) << request->error();
        if (!c.accepted) {
            // The same text as for the direct load, so the bound and its message do not depend on
            // which thread reads the file.
            EXPECT_EQ(request->error(), refused);
        }
        // The next round opens a bundle named Deep again.
        bundle->Unload(true);
    }
}

// Rewrites the uncompressed size that the local and the central header state for `entry`.
void StateEntrySize(std::string& archive, const std::string& entry, std::uint32_t size) {
    // Changes the size in each header that starts with the given signature and carries the entry's
    // name. The other arguments are offsets counted from the signature.
    auto patch = [&](const std::string& signature, std::size_t nameLengthAt, std::size_t nameAt,
                     std::size_t sizeAt) {
        // The search moves on by one byte after each hit, so signature bytes that happen to occur
        // inside data cannot stop it; the name check below skips them.
        for (auto at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 1)) {
            // The cast to unsigned matters: a byte of 0x80 or more in a signed char would turn
            // negative and spoil the length.
            auto byte = [&](std::size_t i) { return static_cast<unsigned char>(archive[at + i]); };
            // Two bytes, low byte first: notes.txt has nine characters, stored as 09 00, which
            // gives 9.
            std::size_t nameLength = byte(nameLengthAt) | (byte(nameLengthAt + 1) << 8);
            // Compares the whole stored name, so a longer name that merely begins with entry does
            // not match.
            if (archive.compare(at + nameAt, nameLength, entry) != 0) continue;
            // Written low byte first, as ZIP requires: a size of 100 becomes 64 00 00 00.
            for (int i = 0; i < 4; ++i) archive[at + sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
    };
    // ZIP places these fields differently in its two headers: the uncompressed size is at 22 in
    // the local one and at 24 in the central one. Both are changed so that they agree with each
    // other.
    patch("PK\x03\x04", 26, 30, 22);
    patch("PK\x01\x02", 28, 46, 24);
}

TEST_F(BundleTest, AnEntryHoldingMoreThanItStatesIsRefused) {
    std::string lying = ReadFile(file);
    // States 100 bytes for an entry that holds 40000, so reading has to stop on the excess and not
    // trust the header.
    StateEntrySize(lying, "notes.txt", 100);
    WriteFile(scratch.path / "lying", lying);
    AssetBundle* bundle = Take(AssetBundle::LoadFromFile((scratch.path / "lying").string()), error);
    ASSERT_NE(bundle, nullptr) << error;
    // Only the altered entry is affected; the bundle opens and its other assets load.
    EXPECT_NE(bundle->LoadAsset<TextAsset>("Greeting").value, nullptr);
    EXPECT_EQ(Take(bundle->LoadAsset("notes", TextType()), error), nullptr);
    EXPECT_NE(error.find("more than the archive states"), std::string::npos) << error;
}

TEST(BundleBuild, PacksEveryBundleFolderAndAManifestOfTheirDependenciesAndHashes) {
    ScratchFolder scratch("build");
    const fs::path assets = scratch.path / "assets", out = scratch.path / "StreamingAssets";
    WriteFile(assets / "common" / "settings_b" / "a.txt", "a");
    WriteFile(assets / "tour" / "scenes_b" / "b.txt", "b");
    // Dependencies form a chain: platform/linux/assetbundle_b needs tour/scenes_b, which needs
    // common/settings_b. That makes direct and full dependencies differ.
    WriteFile(assets / "tour" / "scenes_b" / "bundle.json", R"({"dependencies":["common/settings_b"]})");
    WriteFile(assets / "platform" / "linux" / "assetbundle_b" / "c.txt", "c");
    WriteFile(assets / "platform" / "linux" / "assetbundle_b" / "bundle.json",
              R"({"dependencies":["tour/scenes_b"]})");
    // This folder's name lacks the _b ending of the other three, and it must not appear among the
    // built bundles.
    WriteFile(assets / "resources" / "not-a-bundle.txt", "r");

    std::vector<engine::PackedBundle> built;
    std::string error;
    ASSERT_TRUE(Take(engine::BuildBundles(assets.string(), out.string(), "Linux"), built, error)) << error;
    // The manifest's own bundle, written to out/Linux, is not counted.
    ASSERT_EQ(built.size(), 3u);

    AssetBundle* manifestBundle = Take(AssetBundle::LoadFromFile((out / "Linux").string()), error);
    ASSERT_NE(manifestBundle, nullptr) << error;
    engine::Handle<engine::AssetBundleManifest> manifest =
        manifestBundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest").value;
    // False keeps the manifest object alive, so it can be queried after its bundle is closed.
    manifestBundle->Unload(false);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"common/settings_b", "platform/linux/assetbundle_b", "tour/scenes_b"}));
    EXPECT_EQ(manifest->GetDirectDependencies("platform/linux/assetbundle_b"),
              (std::vector<std::string>{"tour/scenes_b"}));
    // The full list starts with the direct dependency and continues with what that one needs.
    EXPECT_EQ(manifest->GetAllDependencies("platform/linux/assetbundle_b"),
              (std::vector<std::string>{"tour/scenes_b", "common/settings_b"}));
    EXPECT_TRUE(manifest->GetAllDependencies("common/settings_b").empty());
    // An unknown name gives an empty list, the same answer as for a bundle without dependencies.
    EXPECT_TRUE(manifest->GetAllDependencies("unknown_b").empty());
    const Hash128 scenesHash = manifest->GetAssetBundleHash("tour/scenes_b");
    // The version is the hash of the whole packed file, so it can be recomputed from the bytes on
    // disk.
    EXPECT_EQ(scenesHash, Hash128::Compute(ReadFile(out / "tour" / "scenes_b")));
    EXPECT_FALSE(manifest->GetAssetBundleHash("unknown_b").isValid());

    // Rebuilding unchanged folders gives the same bytes, hence the same versions.
    const auto stamp = fs::last_write_time(out / "tour" / "scenes_b");
    ASSERT_TRUE(Take(engine::BuildBundles(assets.string(), out.string(), "Linux"), built, error)) << error;
    // An unchanged time shows that the second build left the file alone and did not write equal
    // bytes over it.
    EXPECT_EQ(fs::last_write_time(out / "tour" / "scenes_b"), stamp);
    EXPECT_EQ(Hash128::Compute(ReadFile(out / "tour" / "scenes_b")), scenesHash);

    // No bundle folders at all still gives a manifest, listing nothing.
    const fs::path emptyOut = scratch.path / "empty";
    // The source folder none is never created, and the build still has to succeed.
    ASSERT_TRUE(Take(engine::BuildBundles((scratch.path / "none").string(), emptyOut.string(), "Linux"), built, error));
    AssetBundle* empty = Take(AssetBundle::LoadFromFile((emptyOut / "Linux").string()), error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_TRUE(empty->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest").value->bundles.empty());
    // These tests have no fixture to unload bundles for them, so each must close what it opens.
    empty->Unload(true);
}

TEST(BundleBuild, RefusesBrokenBundleFolders) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        std::string error;
    };
    // Each entry pairs a folder tree with a fragment of the expected message. In the last case
    // a.txt and a.bin both lose their extension and become raw assets named a, so a lookup could
    // not tell them apart.
    const Case cases[] = {
        {"unknown dependency",
         {{"x_b/bundle.json", R"({"dependencies":["y_b"]})"}},
         "y_b is not another bundle of this build"},
        {"self dependency", {{"x_b/bundle.json", R"({"dependencies":["x_b"]})"}}, "x_b is not another bundle"},
        {"malformed description", {{"x_b/bundle.json", R"({"dependencies":"y_b"})"}}, "expected {\"dependencies\""},
        {"nested bundle folders", {{"x_b/a.txt", "a"}, {"x_b/y_b/b.txt", "b"}}, "lies inside bundle folder x_b"},
        {"two assets of one name and type", {{"x_b/a.txt", "a"}, {"x_b/a.bin", "b"}}, "two assets named a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder per case, so files from one broken tree cannot cause the error expected of
        // the next.
        ScratchFolder scratch("broken");
        for (const auto& [path, text] : c.files) WriteFile(scratch.path / "assets" / path, text);
        std::vector<engine::PackedBundle> built;
        std::string error;
        EXPECT_FALSE(Take(engine::BuildBundles((scratch.path / "assets").string(), (scratch.path / "out").string(),
                                          "Linux"), built, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Hash128, ParsesAndWritesThirtyTwoHexDigits) {
    // Capital digits are accepted, but ToString writes small ones, so the text may differ from the
    // input while the hash stays equal.
    const Hash128 hash = Hash128::Parse("00112233445566778899AABBCCDDEEFF");
    EXPECT_TRUE(hash.isValid());
    EXPECT_EQ(hash.ToString(), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(Hash128::Parse(hash.ToString()), hash);
    // Covers no digits, too few, a letter outside a to f in the last place, and 33 digits. Parse
    // reports each by returning an invalid hash.
    for (const char* bad : {"", "0011", "00112233445566778899aabbccddeefg", "00112233445566778899aabbccddeeff0"})
        EXPECT_FALSE(Hash128::Parse(bad).isValid()) << bad;
    EXPECT_EQ(Hash128::Compute("").ToString(), "d41d8cd98f00b204e9800998ecf8427e");
}

} // namespace
