// Tests of loading handles: state transitions, arrival callbacks and used references.
#include <gtest/gtest.h>

#include "engine/content/AssetCodec.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/LoadingHandleAsset.h"
#include "framework/tests/assets/LoadingHandleTestSupport.h"
#include "engine/testing/Results.h"

namespace vurn {
namespace {

using engine::testing::Take;

using HS = HandleState;

TEST(LoadingHandleTest, TransitionsFollowTheTable) {
    // Rows: new state; columns: from Unloaded, Loading, Loaded, Destroying, Destroyed, Reloading.
    const bool allowed[6][6] = {
        {false, true, true, true, true, true},     // Unloaded
        {true, false, false, true, true, true},    // Loading
        {false, true, false, false, false, false}, // Loaded
        {true, true, true, false, true, true},     // Destroying
        {false, false, false, true, false, false}, // Destroyed
        {false, false, true, false, false, false}, // Reloading
    };
    // The casts rely on HandleState numbering its states 0 to 5 in the order of the row comments.
    // For example, to = 2 and from = 1 reads row Loaded, column Loading, which is true. Loaded,
    // Destroyed and Reloading each have a single way in: from Loading, Destroying and Loaded
    // respectively.
    for (int to = 0; to < 6; ++to)
        for (int from = 0; from < 6; ++from)
            EXPECT_EQ(LoadingHandle::IsTransitionSupported(static_cast<HS>(from), static_cast<HS>(to)), allowed[to][from])
                << "from " << from << " to " << to;
}

TEST(LoadingHandleTest, StateChangesStepTheNewStateAtOnceAndRefuseWhatTheTableForbids) {
    auto handle = std::make_shared<ScriptedHandle>();
    handle->readyToLoad = false;
    // Reloading can be entered only from Loaded, so an Unloaded handle ignores the request.
    handle->ReloadIfPossible();
    EXPECT_EQ(handle->State(), HS::Unloaded);

    // The first Loading step runs inside this call, before any UpdateHandle, so the counter is
    // already 1.
    handle->LoadIfNeeded();
    EXPECT_EQ(handle->State(), HS::Loading);
    EXPECT_EQ(handle->loadingSteps, 1);
    handle->ReloadIfPossible();
    EXPECT_EQ(handle->State(), HS::Loading);

    // Setting the flag changes nothing by itself; the UpdateHandle below gives the second Loading
    // step, which sees it and moves on to Loaded.
    handle->readyToLoad = true;
    handle->UpdateHandle();
    EXPECT_EQ(handle->State(), HS::Loaded);
    EXPECT_EQ(handle->enterLoadedCalls, 1);
    EXPECT_TRUE(LoadingHandleHelpers::IsLoaded(handle));

    // From Loaded the table forbids both Loading and Destroyed, and LoadIfNeeded has nothing to
    // do. The state stays Loaded and no third Loading step is taken.
    handle->SetState(HS::Loading);
    handle->LoadIfNeeded();
    handle->SetState(HS::Destroyed);
    EXPECT_EQ(handle->State(), HS::Loaded);
    EXPECT_EQ(handle->loadingSteps, 2);

    // With the handle held in Destroying, the second DestroyIfNeeded must not step it again, so
    // the counter stays at 1.
    handle->finishesDestroying = false;
    handle->DestroyIfNeeded();
    handle->DestroyIfNeeded();
    EXPECT_EQ(handle->State(), HS::Destroying);
    EXPECT_EQ(handle->destroyingSteps, 1);
    EXPECT_FALSE(LoadingHandleHelpers::IsLoaded(handle));
    EXPECT_FALSE(LoadingHandleHelpers::IsLoaded(static_cast<LoadingHandle*>(nullptr)));
}

TEST(LoadingHandleTest, CallWhenLoadedHearsOneArrivalWhileOnLoadedHearsEveryReload) {
    auto handle = std::make_shared<ScriptedHandle>();
    handle->readyToLoad = false;
    int onLoaded = 0;
    int called = 0;
    handle->OnLoaded.Subscribe([&](ScriptedHandle& loaded) {
        EXPECT_EQ(&loaded, handle.get());
        ++onLoaded;
    });
    // The callback is kept while the handle is not loaded, and asking for it also starts the load.
    handle->CallWhenLoaded([&](ScriptedHandle&) { ++called; });
    EXPECT_EQ(handle->State(), HS::Loading);
    EXPECT_EQ(called, 0);

    handle->readyToLoad = true;
    handle->UpdateHandle();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(onLoaded, 1);

    // readyToLoad is still set, so this one call passes through Reloading and Loading back to
    // Loaded. The subscriber hears it as a second arrival, while the earlier CallWhenLoaded
    // callback was used up by the first.
    handle->ReloadIfPossible();
    EXPECT_EQ(handle->State(), HS::Loaded);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(onLoaded, 2);
    EXPECT_EQ(handle->enterLoadedCalls, 2);

    int immediate = 0;
    // On a loaded handle the callback runs inside the call and is then spent, so the reload that
    // follows leaves the count at 1.
    handle->CallWhenLoaded([&](ScriptedHandle&) { ++immediate; });
    EXPECT_EQ(immediate, 1);
    handle->ReloadIfPossible();
    EXPECT_EQ(immediate, 1);
}

class LoadingHandleReferencesTest : public engine::testing::SceneTest {};

TEST_F(LoadingHandleReferencesTest, UsedReferencesAreOwnCopiesRecordedOnceAndOnlyWhileLoading) {
    auto file = std::make_shared<FakeCustomFile>();
    AssetReference<> first("tour/a_b", "First");
    // A separate object with the same bundle and asset name as first, so it counts as a duplicate
    // by name and not by address.
    AssetReference<> sameAsFirst("tour/a_b", "First");
    AssetReference<> custom("CUSTOM", "TrackInfo");
    custom.SetCustomFile(file);

    auto handle = std::make_shared<ScriptedHandle>();
    handle->readyToLoad = false;
    handle->referencesToRecord = {&first, &sameAsFirst, &custom};
    // This call and the next give one Loading step each, and each step offers three references.
    // Out of six offers two entries remain: First and the custom one.
    handle->LoadIfNeeded();
    handle->UpdateHandle();
    ASSERT_EQ(handle->UsedAssetReferences().size(), 2u);
    EXPECT_NE(handle->UsedAssetReferences()[0].assetReference.get(), &first);
    EXPECT_EQ(handle->UsedAssetReferences()[0].assetReference->AssetName(), "First");
    EXPECT_FALSE(handle->UsedAssetReferences()[0].isDoneLoading);
    EXPECT_TRUE(handle->IsUsingCustomFile(file.get()));
    // Null must not match the entry for first, which was given no custom file.
    EXPECT_FALSE(handle->IsUsingCustomFile(nullptr));
    EXPECT_EQ(handle->RequiredReferencesDownloadProgress(), 0.0f);

    // Recorded in the very step that ends the load, because Loading adds its references before it
    // changes state. That makes three entries.
    AssetReference<> late("tour/a_b", "Late");
    handle->referencesToRecord.push_back(&late);
    handle->readyToLoad = true;
    handle->UpdateHandle();
    EXPECT_EQ(handle->State(), HS::Loaded);
    EXPECT_EQ(handle->UsedAssetReferences().size(), 3u);
    // Once Loaded, neither a reference already held nor a new one changes the list.
    handle->AddUsedAssetReference(&late);
    AssetReference<> afterLoad("tour/a_b", "After");
    handle->AddUsedAssetReference(&afterLoad);
    EXPECT_EQ(handle->UsedAssetReferences().size(), 3u);
    EXPECT_EQ(handle->RequiredReferencesDownloadProgress(), 1.0f);
    EXPECT_FALSE(handle->HasAnyDownloadErrors());

    handle->DestroyIfNeeded();
    EXPECT_EQ(handle->State(), HS::Destroyed);
    EXPECT_TRUE(handle->UsedAssetReferences().empty());
}

class ChangeCountedAsset : public LoadingHandleAsset {
public:
    int value = 0;
    static void DescribeFields(engine::FieldList<ChangeCountedAsset>& f) {
        f.Base<LoadingHandleAsset>();
        f.Add("value", &ChangeCountedAsset::value);
    }
};
// The registered name is the one the JSON in the test below gives as its type.
const engine::RegisterType<ChangeCountedAsset, LoadingHandleAsset> changeCountedAssetRegistration{
    "vurn::ChangeCountedAsset"};

TEST(LoadingHandleAssetTest, ChangesCountOnlyOnceTheAssetHasBeenLoaded) {
    // A null asset gives -1, which keeps it apart from a loaded asset with no changes yet, whose
    // count is 0.
    EXPECT_EQ(LoadingHandleAssetHelper::GetChangeCount(nullptr), -1);
    EXPECT_FALSE(LoadingHandleAsset::SignalChange(nullptr));

    std::string error;
    auto asset = Take(engine::ReadAssetJson<ChangeCountedAsset>(R"({"type":"vurn::ChangeCountedAsset","name":"Clip","data":{"value":3}})"), error);
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_TRUE(asset->HasBeenLoaded());
    EXPECT_EQ(LoadingHandleAssetHelper::GetChangeCount(asset.get()), 0);
    // SetDirty and SignalChange add one each, taking the count from 0 to 2; OnAfterDeserialize on
    // the loaded asset then makes it 3.
    asset->SetDirty();
    EXPECT_TRUE(LoadingHandleAsset::SignalChange(asset.get()));
    EXPECT_EQ(asset->ChangeCount(), 2);
    asset->OnAfterDeserialize();
    EXPECT_EQ(asset->ChangeCount(), 3);

    // Built directly instead of read from JSON, so it does not count as loaded and its first
    // SetDirty is ignored. OnCreated opens the counting without adding to it, and the next
    // SetDirty gives 1.
    ChangeCountedAsset fresh;
    fresh.SetDirty();
    EXPECT_EQ(fresh.ChangeCount(), 0);
    fresh.OnCreated();
    fresh.SetDirty();
    EXPECT_EQ(fresh.ChangeCount(), 1);
}

} // namespace
} // namespace vurn
