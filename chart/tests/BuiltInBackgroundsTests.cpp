// The game's own backgrounds as authored under assets/: each loads with the
// templates it names, the built-in charts name them, a play through the
// difficulties changes background at each section, and the build settings
// name the world-select background and the sky material.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chart/FacetedGroundSettings.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "chart/TrackDataAssetReference.h"
#include "chart/TrackInfoAssetReference.h"
#include "chart/WorldReferences.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/tests/bundles/BundleFixture.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

// Packs the authored asset folders into test bundles and loads them through the real bundle
// manager. Some tests load single references through LoadOrFail; others build a
// PlayableTrackDataHandle and step it frame by frame until it is loaded, then inspect the play
// data. The fixture owns the manager and the handle, and the bundles must be built before the
// manager exists. The order of the background names matters, since one test matches them by
// position against the sections of a play.
const char* const kBackgrounds = "common/backgrounds_b";
const char* const kTracks = "common/tracks_b";
const char* const kWorld = "common/world_b";
const char* const kBackgroundNames[] = {"Dusk Dunes", "Neon Grid", "Star Field"};

// Relative to the working directory, so the tests must run from a folder that sits beside assets/,
// for example one whose "../assets/common/tracks_b" exists.
fs::path AssetsFolder(const std::string& bundle) { return fs::path("..") / "assets" / bundle; }

class BuiltInBackgroundsTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        // The templates' meshes and material are built-in resources of the build's streaming folder.
        const char* set = std::getenv("VURN_STREAMING_ASSETS");
        // getenv gives null for an unset variable, which a std::string cannot be built from. The
        // text is copied because a later change to the environment may invalidate the pointer.
        const std::string built = set ? set : "";
        BundleTest::SetUp();
        // A failed assertion here skips the test body but TearDown still runs, so TearDown has to
        // cope with an empty handle and manager.
        ASSERT_FALSE(built.empty());
        fs::copy(fs::path(built) / "resources", root / "streaming" / "resources", fs::copy_options::recursive);
        for (const std::string bundle : {kBackgrounds, kTracks, "tour/settings_b", kWorld}) {
            // Keyed by bare file name, and the folder is listed without its subfolders, so only
            // files directly inside it belong in a bundle.
            std::map<std::string, std::string> files;
            for (const auto& entry : fs::directory_iterator(AssetsFolder(bundle)))
                files[entry.path().filename().string()] = fwtest::ReadFileBytes(entry.path());
            AddBundle(bundle, files);
        }
        // Comes after every AddBundle and before the manager is made, so the manager starts with
        // all four bundles in place.
        Build();
        manager.emplace();
    }
    void TearDown() override {
        // Reverse order of creation: the handle holds asset references, so it goes before the
        // manager, and both go before the base fixture cleans up.
        handle.reset();
        manager.reset();
        BundleTest::TearDown();
    }

    template <class R>
    bool LoadOrFail(R& reference) {
        // Being done is not taken as success: a reference that finishes with no object also counts
        // as a failure.
        return FramesUntil([&] { return reference.isDoneLoading(); }) && reference.loadedObject() != nullptr;
    }

    std::optional<AssetBundleManager> manager;
    std::shared_ptr<PlayableTrackDataHandle> handle;
};

TEST_F(BuiltInBackgroundsTest, EachBackgroundLoadsWithItsTemplatesMeshesAndSky) {
    for (const char* name : kBackgroundNames) {
        SCOPED_TRACE(name);
        BackgroundAssetReference reference(kBackgrounds, name);
        ASSERT_TRUE(LoadOrFail(reference)) << reference.ToString();
        Background* background = reference.asset();
        ASSERT_NE(background, nullptr);
        EXPECT_GT(background->chunkLength, 0.0f);
        EXPECT_FALSE(background->chunks.empty());
        EXPECT_FALSE(background->globalObjects.empty());

        std::vector<AssetReference<>*> dependants;
        background->GetDependantAssets(dependants);
        // Without this an empty list would skip the loop below and the test would pass with
        // nothing checked.
        ASSERT_FALSE(dependants.empty());
        for (AssetReference<>* dependant : dependants) {
            // The background lists its dependants untyped, so the cast also checks that each one
            // is a scene object template.
            auto* templateReference = dynamic_cast<SceneObjectAssetReference*>(dependant);
            ASSERT_NE(templateReference, nullptr);
            ASSERT_TRUE(LoadOrFail(*templateReference)) << dependant->ToString();
            // Hides the fixture's `root` folder of the same name until the end of this loop body.
            engine::GameObject* root = templateReference->asset()->Root();
            ASSERT_NE(root, nullptr);
            // Every renderer of a template shows the generated mesh it is named after, in vertex colours.
            const auto renderers = root->GetComponentsInChildren<engine::MeshRenderer>(true);
            ASSERT_FALSE(renderers.empty()) << dependant->ToString();
            for (engine::MeshRenderer* renderer : renderers) {
                const std::string& object = renderer->gameObject()->name();
                engine::Mesh* mesh = renderer->mesh.Get();
                ASSERT_NE(mesh, nullptr) << object;
                // The object carries the suffix and the resource does not: an object "Rock Mesh"
                // must show the resource "Meshes/Backgrounds/Rock".
                EXPECT_EQ(mesh->GetResourceName() + " Mesh", "Meshes/Backgrounds/" + object);
                EXPECT_GT(mesh->triangles().size(), 0u) << object;
                // One colour per vertex; a mesh without colours would have a count of 0 and fail
                // here.
                EXPECT_EQ(mesh->colors().size(), static_cast<std::size_t>(mesh->vertexCount())) << object;
                ASSERT_NE(renderer->sharedMaterial(), nullptr) << object;
                EXPECT_EQ(renderer->sharedMaterial()->GetResourceName(), "Materials/Backgrounds/Vertex Colour");
            }
        }

        // The sky: six square faces side by side.
        const std::string sky = fwtest::ReadFileBytes(AssetsFolder(kBackgrounds) / (std::string(name) + " Sky.png"));
        // A PNG's 8-byte signature, the 8-byte header of its first chunk, then width and height of
        // 4 bytes each: 24 bytes must be there before they are read.
        ASSERT_GE(sky.size(), 24u);
        // Reads a big-endian number, as PNG stores them. The casts to unsigned char stop a byte of
        // 0x80 or more from being sign-extended into the higher bits.
        auto be32 = [&](std::size_t at) {
            return (static_cast<unsigned char>(sky[at]) << 24) | (static_cast<unsigned char>(sky[at + 1]) << 16) |
                   (static_cast<unsigned char>(sky[at + 2]) << 8) | static_cast<unsigned char>(sky[at + 3]);
        };
        // Starts at 1 because the first signature byte is not a letter.
        EXPECT_EQ(sky.substr(1, 3), "PNG");
        // Width is at offset 16 and height at 20: faces 256 high need an image 1536 wide.
        EXPECT_EQ(be32(16), 6 * be32(20));
    }
}

TEST_F(BuiltInBackgroundsTest, EveryBuiltInChartNamesOneOfTheBackgrounds) {
    const std::set<std::string> known(std::begin(kBackgroundNames), std::end(kBackgroundNames));
    for (const char* difficulty : {"Easy", "Normal", "Hard", "Expert"}) {
        SCOPED_TRACE(difficulty);
        TrackDataAssetReference chartReference(kTracks, std::string("Built In Song ") + difficulty);
        ASSERT_TRUE(LoadOrFail(chartReference));
        TrackData* chart = chartReference.asset();
        ASSERT_NE(chart->background, nullptr);
        EXPECT_EQ(chart->background->Bundle(), kBackgrounds);
        EXPECT_EQ(known.count(chart->background->AssetName()), 1u) << chart->background->AssetName();
        // Loads through the chart's own reference, so what is proved is the link stored in the
        // chart and not just the name.
        ASSERT_TRUE(LoadOrFail(*chart->background));
    }
}

// A segment of each difficulty in turn: three background entries, one per
// section, each loaded by the handle with every template it names.
TEST_F(BuiltInBackgroundsTest, APlayThroughTheDifficultiesChangesBackgroundAtEachSection) {
    std::vector<TrackDataSegment> segments;
    const std::pair<const char*, int> parts[] = {{"Easy", 0}, {"Normal", 12}, {"Hard", 24}};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        TrackDataSegment segment;
        segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>(kTracks, "Built In Song Track Info");
        segment.trackDataRef =
            std::make_shared<TrackDataAssetReference>(kTracks, std::string("Built In Song ") + parts[i].first);
        segment.startingBar = parts[i].second;
        // A segment ends where the next one starts, giving bars 0 to 12, 12 to 24 and 24 to 34;
        // the last has no successor and takes the fixed end.
        segment.endBar = i + 1 < std::size(parts) ? parts[i + 1].second : 34;
        segments.push_back(segment);
    }
    handle = std::make_shared<PlayableTrackDataHandle>(PlayableTrackDataSetup(segments, SetupParameters{}));
    handle->LoadIfNeeded();
    ASSERT_TRUE(FramesUntil([&] {
        // The test made this handle itself, so it also has to step it on each frame.
        handle->UpdateHandle();
        return handle->State() == HandleState::Loaded;
    }));
    EXPECT_EQ(handle->Issues(), HandleIssue::None);
    const PlayableTrackData* play = handle->Data();
    ASSERT_NE(play, nullptr);

    const auto& entries = play->BackgroundsAtTime();
    const auto& sections = play->TrackDataSections();
    // Both sizes are asserted first because the loop indexes entries, sections and names with the
    // same `i`.
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_EQ(sections.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(entries[i].background.Get(), nullptr);
        // Easy, Normal and Hard must therefore name Dusk Dunes, Neon Grid and Star Field in that
        // order.
        EXPECT_EQ(entries[i].background->GetName(), kBackgroundNames[i]);
        EXPECT_FLOAT_EQ(entries[i].startTime, sections[i].startTime);
        // Asked one second into the section, so the answer does not hang on how a time exactly on
        // the boundary is treated.
        EXPECT_EQ(play->GetBackgroundIndexForTime(sections[i].startTime + 1.0f), static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(entries[i].startTime, entries[i - 1].startTime);
        }
    }

    // The handle holds every template the three backgrounds name, loaded.
    std::set<std::string> held;
    // References not yet loaded are left out, so a template that is merely listed by the handle
    // fails the check below. Matching is by asset name alone, without the bundle.
    for (const auto& used : handle->UsedAssetReferences())
        if (used.assetReference->assetLoadState() == AssetReference<>::AssetLoadState::Loaded)
            held.insert(used.assetReference->AssetName());
    for (const BackgroundAtTime& entry : entries) {
        std::vector<AssetReference<>*> dependants;
        entry.background->GetDependantAssets(dependants);
        for (AssetReference<>* dependant : dependants)
            EXPECT_EQ(held.count(dependant->AssetName()), 1u) << dependant->AssetName();
    }
}

TEST_F(BuiltInBackgroundsTest, TheBuildSettingsNameTheWorldSelectBackgroundAndTheSkyMaterial) {
    SceneObjectAssetReference settingsReference("tour/settings_b", "Build Settings");
    ASSERT_TRUE(LoadOrFail(settingsReference));
    auto* settings = settingsReference.asset()->Root()->GetComponent<BuildSettingsAsset>();
    ASSERT_NE(settings, nullptr);

    // The fields are untyped (the framework sits below the world's types): they
    // load whatever asset they name, and typed copies load the same.
    ASSERT_TRUE(LoadOrFail(settings->worldSelectBackground)) << settings->worldSelectBackground.ToString();
    // The untyped field loads any kind of asset, so only a cast of the loaded object shows that it
    // is a background.
    EXPECT_NE(dynamic_cast<Background*>(settings->worldSelectBackground.loadedObject()), nullptr);
    BackgroundAssetReference worldSelect;
    worldSelect.CopyFrom(&settings->worldSelectBackground);
    ASSERT_TRUE(LoadOrFail(worldSelect)) << worldSelect.ToString();
    EXPECT_NE(worldSelect.asset(), nullptr);
    AssetReference<engine::Material> skyMaterial;
    skyMaterial.CopyFrom(&settings->backgroundSkyboxMaterial);
    ASSERT_TRUE(LoadOrFail(skyMaterial)) << skyMaterial.ToString();
    EXPECT_NE(skyMaterial.asset(), nullptr);
    // Quality levels that turn repeated elements off show the default background in every chart's place.
    BackgroundAssetReference defaultBackground;
    defaultBackground.CopyFrom(&settings->defaultBackground);
    ASSERT_TRUE(LoadOrFail(defaultBackground)) << defaultBackground.ToString();
    EXPECT_NE(defaultBackground.asset(), nullptr);
}

// The built-in charts light the world with the world's three looks, dawn to dusk along the chart.
TEST_F(BuiltInBackgroundsTest, ABuiltInPlayGetsTheWorldsGroundLooksOverTime) {
    TrackDataSegment segment;
    segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>(kTracks, "Built In Song Track Info");
    segment.trackDataRef = std::make_shared<TrackDataAssetReference>(kTracks, "Built In Song Expert");
    // Kept in the fixture rather than in a local, so the handle stays alive while its play data is
    // read below.
    handle = std::make_shared<PlayableTrackDataHandle>(PlayableTrackDataSetup({segment}, SetupParameters{}));
    handle->LoadIfNeeded();
    ASSERT_TRUE(FramesUntil([&] {
        handle->UpdateHandle();
        return handle->State() == HandleState::Loaded;
    }));
    const PlayableTrackData* play = handle->Data();
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->TrackDataSections().size(), 1u);
    const std::vector<FacetedGroundSettingsAtTime>& looks = play->TrackDataSections()[0].facetedGroundSettings;
    std::vector<std::string> names;
    for (const FacetedGroundSettingsAtTime& look : looks) {
        ASSERT_NE(look.groundSettings.Get(), nullptr) << "the collection's entries name their looks";
        names.push_back(look.groundSettings->GetName());
    }
    // Comparing the whole list checks the number of looks and their order in time as well as their
    // names.
    EXPECT_EQ(names, (std::vector<std::string>{"Dawn Ground", "Noon Ground", "Dusk Ground"}));
}

TEST_F(BuiltInBackgroundsTest, CollectionEntriesFindTheirLooksByNameOnlyInALoadedBundle) {
    AssetReference<FacetedGroundSettingsCollection> world(kWorld, "World Ground Settings");
    // Loading one asset brings its bundle in, and `world` stays in scope so that the lookup by
    // name further down can use it.
    ASSERT_TRUE(LoadOrFail(world));
    FacetedGroundSettings own;
    FacetedGroundSettingsCollection collection;
    collection.colletion.resize(3);
    collection.colletion[0].name = "Noon";
    collection.colletion[1].name = "Nowhere";
    collection.colletion[2].name = "Dawn";
    // Filled in beforehand with a local object, so a lookup that replaced existing settings would
    // show up as a different pointer.
    collection.colletion[2].groundSettings.Set(&own);
    collection.ResolveEntriesByName("common/no_such_b");
    // The third entry already has settings, yet the default must still be null: it is not simply
    // whichever entry is filled.
    EXPECT_EQ(collection.GetDefault(), nullptr) << "no such bundle";
    collection.ResolveEntriesByName(kWorld);
    ASSERT_NE(collection.GetDefault(), nullptr);
    // The entry's name is shorter than the look's own: "Noon" has to find "Noon Ground".
    EXPECT_EQ(collection.GetDefault()->GetName(), "Noon Ground");
    EXPECT_EQ(collection.GetSettingsForName("Nowhere"), nullptr) << "no look of that name";
    EXPECT_EQ(collection.GetSettingsForName("Dawn"), &own) << "an entry with settings keeps them";
}

}  // namespace
}  // namespace vurn
