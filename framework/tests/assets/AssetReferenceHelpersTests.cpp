// Tests of the asset reference helpers: absent references, copies, unique adds and getters.
#include <gtest/gtest.h>

#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/tests/bundles/BundleFixture.h"

namespace {

using vurn::AssetReferenceHelpers;
using State = vurn::AssetReference<>::AssetLoadState;
using TextReference = vurn::AssetReference<engine::TextAsset>;

// A custom file without assets, used for its identity only. All instances report the same name, so
// a test that tells two files apart proves that the file objects are compared and not their names.
class NoFile : public vurn::IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "NoFile"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view) override { return nullptr; }
};

class AssetReferenceHelpersTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The bundle has to be added before Build writes it, and the manager is created after
        // that. Passing null to InitialiseFrom starts the test without a mapping table.
        AddBundle("things_b", {{"a.txt", "alpha"}});
        Build();
        manager.emplace();
        vurn::AssetReferenceMappings::InitialiseFrom(nullptr);
    }
    // Optional so that it can be created in SetUp, once the bundles exist, and not with the
    // fixture. It is destroyed after TearDown but before the base fixture.
    std::optional<vurn::AssetBundleManager> manager;
};

// A null reference counts as empty and as done loading, but not as loaded or failed. So
// IsEmptyOrLoadedAsset and HasErrorOrNoAsset are both true for it, while HasError is false.
TEST_F(AssetReferenceHelpersTest, AbsentReferences) {
    // Starts the out parameter off as non-null, so the null check below proves that a failed
    // TryGetLoadedAsset clears it.
    engine::TextAsset sentinel;
    engine::Object* object = &sentinel;
    EXPECT_FALSE(AssetReferenceHelpers::HasAsset(nullptr));
    EXPECT_FALSE(AssetReferenceHelpers::IsLoaded(nullptr, true));
    EXPECT_TRUE(AssetReferenceHelpers::IsDoneLoading(nullptr));
    EXPECT_EQ(AssetReferenceHelpers::GetLoadedAssetInstanceId(nullptr), 0);
    EXPECT_FALSE(AssetReferenceHelpers::TryGetLoadedAsset(nullptr, object, true));
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(AssetReferenceHelpers::IsEmptyOrLoadedAsset(nullptr));
    EXPECT_FALSE(AssetReferenceHelpers::HasError(nullptr));
    EXPECT_TRUE(AssetReferenceHelpers::HasErrorOrNoAsset(nullptr));
    EXPECT_EQ(AssetReferenceHelpers::CreateCopySameType(nullptr), nullptr);
    EXPECT_EQ(AssetReferenceHelpers::GetLoadedAsset<engine::TextAsset>(nullptr), nullptr);
}

TEST_F(AssetReferenceHelpersTest, EmptyOrLoadedAndErrors) {
    TextReference empty;
    engine::TextAsset* asset = nullptr;
    // True with a null asset is the answer for an empty reference; callers can't take success to
    // mean that there is an object.
    EXPECT_TRUE(AssetReferenceHelpers::TryGetEmptyOrLoadedAsset(&empty, asset));
    EXPECT_EQ(asset, nullptr);

    TextReference loading("things_b", "a");
    // False while the load is under way, unlike the empty reference above. Once IsLoaded has
    // polled it to its end, the same call gives the asset.
    EXPECT_FALSE(AssetReferenceHelpers::TryGetEmptyOrLoadedAsset(&loading, asset));
    ASSERT_TRUE(FramesUntil([&] { return AssetReferenceHelpers::IsLoaded(&loading, true); }));
    EXPECT_TRUE(AssetReferenceHelpers::TryGetEmptyOrLoadedAsset(&loading, asset));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetText(), "alpha");
    // Through the untyped base the helper checks the type of the loaded object itself: TextAsset
    // matches, while an unrelated type gives false and null.
    vurn::AssetReference<>* untyped = &loading;
    engine::TextAsset* typed = nullptr;
    EXPECT_TRUE(AssetReferenceHelpers::TryGetLoadedAsset(untyped, typed, false));
    EXPECT_EQ(typed, asset);
    vurn::AssetReferenceMappings* wrong = nullptr;
    EXPECT_FALSE(AssetReferenceHelpers::TryGetLoadedAsset(untyped, wrong, false));
    EXPECT_EQ(wrong, nullptr);

    // The bundle exists but has no such asset, so loading ends in an error. Done loading therefore
    // doesn't imply loaded.
    TextReference missing("things_b", "nothing");
    ASSERT_TRUE(FramesUntil([&] { return AssetReferenceHelpers::IsDoneLoading(&missing); }));
    EXPECT_TRUE(AssetReferenceHelpers::HasError(&missing));
    EXPECT_TRUE(AssetReferenceHelpers::HasErrorOrNoAsset(&missing));
    EXPECT_FALSE(AssetReferenceHelpers::HasErrorOrNoAsset(&loading));
    // After an attempt, the empty reference has no asset but also no error, which is what
    // separates the two helpers.
    empty.AttemptLoad();
    EXPECT_TRUE(AssetReferenceHelpers::HasErrorOrNoAsset(&empty));
    EXPECT_FALSE(AssetReferenceHelpers::HasError(&empty));
}

// Covers the three ways of naming an asset: by identifier, by custom file, and by bundle and asset
// name.
TEST_F(AssetReferenceHelpersTest, CopiesKeepOnlyTheNamingAndShareNoLoad) {
    TextReference byId;
    byId.guid("g1");
    auto copy = AssetReferenceHelpers::CreateCopy<TextReference>(&byId);
    EXPECT_EQ(copy->guid(), "g1");

    auto file = std::make_shared<NoFile>();
    TextReference custom(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "TrackInfo");
    custom.SetCustomFile(file);
    auto customCopy = AssetReferenceHelpers::CreateCopy<TextReference>(&custom);
    EXPECT_EQ(customCopy->Bundle(), "CUSTOM");
    EXPECT_EQ(customCopy->AssetName(), "TrackInfo");
    // The copy points at the same file object; the bundle and asset names alone would not say
    // which file is meant.
    EXPECT_EQ(customCopy->CustomFile(), file);

    vurn::AssetReference<> loaded("things_b", "a");
    ASSERT_TRUE(FramesUntil([&] { return loaded.AttemptLoad(); }));
    auto sameType = AssetReferenceHelpers::CreateCopySameType(&loaded);
    ASSERT_NE(sameType, nullptr);
    // The copy starts at None although its source is loaded, yet the two are equal, since equality
    // looks at what is named and not at the load.
    EXPECT_EQ(sameType->assetLoadState(), State::None);
    EXPECT_TRUE(vurn::AssetReference<>::Equals(sameType.get(), &loaded));
    // The static type is the untyped base here, so the cast below shows that the copy was made
    // from the source's dynamic type.
    auto typedCopy = AssetReferenceHelpers::CreateCopySameType(&custom);
    ASSERT_NE(dynamic_cast<TextReference*>(typedCopy.get()), nullptr);
    EXPECT_EQ(typedCopy->CustomFile(), file);
    // A type the registry cannot make gives none.
    struct Unregistered : TextReference {};
    Unregistered unregistered;
    EXPECT_EQ(AssetReferenceHelpers::CreateCopySameType(&unregistered), nullptr);
}

// Traced: `a` goes in, its twin is refused, `inFirst` goes in, its twin is refused, and `inSecond`
// goes in because its file differs although its names match. That makes three entries. The list
// holds plain pointers to references the test owns.
TEST_F(AssetReferenceHelpersTest, AddUniqueAssetReference) {
    auto first = std::make_shared<NoFile>();
    auto second = std::make_shared<NoFile>();
    vurn::AssetReference<> a("things_b", "a");
    vurn::AssetReference<> sameAsA("things_b", "a");
    vurn::AssetReference<> inFirst("CUSTOM", "TrackInfo");
    vurn::AssetReference<> alsoInFirst("CUSTOM", "TrackInfo");
    vurn::AssetReference<> inSecond("CUSTOM", "TrackInfo");
    inFirst.SetCustomFile(first);
    alsoInFirst.SetCustomFile(first);
    inSecond.SetCustomFile(second);
    std::vector<vurn::AssetReference<>*> list;
    EXPECT_TRUE(AssetReferenceHelpers::AddUniqueAssetReference(list, &a));
    EXPECT_FALSE(AssetReferenceHelpers::AddUniqueAssetReference(list, &sameAsA));
    EXPECT_TRUE(AssetReferenceHelpers::AddUniqueAssetReference(list, &inFirst));
    EXPECT_FALSE(AssetReferenceHelpers::AddUniqueAssetReference(list, &alsoInFirst));
    EXPECT_TRUE(AssetReferenceHelpers::AddUniqueAssetReference(list, &inSecond));
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(AssetReferenceHelpersTest, AGetterAnnouncesItsAssetOnce) {
    TextReference reference("things_b", "a");
    vurn::AssetReferenceGetter<engine::TextAsset> getter;
    int announced = 0;
    // Subscribed before the reference is set, so the announcement can't be missed.
    getter.OnLoad->Subscribe([&](engine::TextAsset* asset) {
        ++announced;
        EXPECT_EQ(asset->GetText(), "alpha");
    });
    getter.SetAssetReference(&reference);
    // Asset() does the polling: it gives null until the load arrives, and the call that first
    // finds the asset raises OnLoad. The two extra calls below must not raise it again.
    EXPECT_EQ(getter.Asset(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return getter.Asset() != nullptr; }));
    getter.Asset();
    getter.Asset();
    EXPECT_EQ(announced, 1);
}

TEST_F(AssetReferenceHelpersTest, AnUnknownNameInACollectionAddsOneEmptyEntry) {
    vurn::AssetReferenceCollection collection;
    collection.namedAssets.push_back({"Known", std::make_shared<vurn::AssetReference<>>("things_b", "a")});
    EXPECT_EQ(collection.GetAssetReferenceByName("Known"), collection.namedAssets[0].reference.get());
    EXPECT_EQ(collection.GetAssetReferenceByName("Unknown"), nullptr);
    EXPECT_EQ(collection.GetAssetReferenceByName("Unknown"), nullptr);
    // The first failed lookup appended "Unknown" with a null reference; the second found that
    // entry, so the size is 2 and not 3.
    ASSERT_EQ(collection.namedAssets.size(), 2u);
    EXPECT_EQ(collection.namedAssets[1].name, "Unknown");
    EXPECT_EQ(collection.namedAssets[1].reference, nullptr);
}

} // namespace
