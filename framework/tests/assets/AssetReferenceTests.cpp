// Tests of asset references: shared loads, completions before and after initialisation, and errors.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <thread>

#include "engine/content/Json.h"
#include "engine/scene/Engine.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/Results.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/AssetReference.h"
#include "core/debug/DebugOptions.h"
#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/GlobalReferences.h"

namespace {

using engine::testing::Take;

namespace fs = std::filesystem;
using vurn::AssetBundleManager;
using State = vurn::AssetReference<>::AssetLoadState;
using TextReference = vurn::AssetReference<engine::TextAsset>;

// Counts its hooks.
class CountingReference : public TextReference {
public:
    using TextReference::TextReference;
    // For a shared load, `firstLoads` rises in just one of its holders and `loads` in each of
    // them; `lastUnloads` rises in the holder whose Unload ends it.
    int firstLoads = 0;
    int loads = 0;
    int lastUnloads = 0;

protected:
    // Runs the base hook first, so counting doesn't replace what the base does on a first load.
    void OnFirstLoad() override {
        TextReference::OnFirstLoad();
        ++firstLoads;
    }
    void OnLoaded() override { ++loads; }
    void OnBeforeLastUnload() override { ++lastUnloads; }
};

// A custom file holding objects by key.
class FakeCustomFile : public vurn::IMultiAssetSaveFile {
public:
    explicit FakeCustomFile(std::string name) : name(std::move(name)) {}
    void MarkDirty() override { ++dirtyMarks; }
    std::string FileNameNoExtension() const override { return name; }
    // Gives null for an unknown key, for a null type and for an object whose type is neither the
    // one asked for nor derived from it. The file keeps ownership of what it returns.
    engine::Object* GetAsset(const engine::TypeInfo* type, std::string_view key) override {
        auto found = objects.find(std::string(key));
        if (found == objects.end() || !type) return nullptr;
        const engine::TypeInfo* actual = found->second->GetAssetType();
        return actual && actual->IsA(*type) ? found->second.get() : nullptr;
    }
    // Stores the asset and returns a plain pointer for later comparison. Adding the same key again
    // destroys the earlier object, so pointers to it end there.
    engine::TextAsset* Add(const std::string& key, const std::string& text) {
        auto asset = std::make_unique<engine::TextAsset>(key, text);
        // Taken before the move, which leaves `asset` empty.
        auto* raw = asset.get();
        objects[key] = std::move(asset);
        return raw;
    }

    std::string name;
    // Counts MarkDirty calls instead of keeping a flag, so a test can tell one change from two.
    int dirtyMarks = 0;
    std::map<std::string, std::unique_ptr<engine::Asset>> objects;
};

std::shared_ptr<FakeCustomFile> MakeFile(const std::string& name) { return std::make_shared<FakeCustomFile>(name); }

class AssetReferenceTest : public fwtest::BundleTest {
protected:
    // The order matters: the bundles are built first, then the manager is created, then the
    // mapping table is emptied.
    void SetUp() override {
        BundleTest::SetUp();
        AddBundle("things_b", {{"a.txt", "alpha"}, {"b.txt", "beta"}});
        Build();
        manager.emplace();
        vurn::AssetReferenceMappings::InitialiseFrom(nullptr);
    }
    void TearDown() override {
        // The flag is static and shared by all references. Left set, it would put the later tests
        // under the per-frame completion limit.
        vurn::AssetReference<>::GameIsInitialised = false;
        BundleTest::TearDown();
    }
    // Polls every reference each frame until all are done loading.
    template <class R>
    bool PollUntilDone(std::vector<R*> references) {
        return FramesUntil([&] {
            bool all = true;
            // The call stands to the left of `&&` so that it runs for every reference. With `all`
            // first, one unfinished reference would keep the ones after it from being polled that
            // frame, and polling is what moves them on.
            for (R* reference : references) all = reference->isDoneLoading() && all;
            return all;
        });
    }
    // Runs frames without polling until the shared load's bundle operation is done.
    bool OperationDone(vurn::AssetReference<>& reference) {
        // Looks only at the bundle operation and never calls AttemptLoad, so the reference itself
        // is still Loading when its operation is done. The first check covers a reference that has
        // no operation.
        return FramesUntil([&] { return reference.loadOperation() && reference.loadOperation()->IsDone(); });
    }

    std::optional<AssetBundleManager> manager;
};

TEST_F(AssetReferenceTest, TenReferencesShareOneLoadAndAllArriveOnceTheFirstHas) {
    // Turns on the per-frame completion limit, which the tenfold arrival below has to get past.
    vurn::AssetReference<>::GameIsInitialised = true;
    std::vector<std::unique_ptr<CountingReference>> references;
    for (int i = 0; i < 10; ++i) references.push_back(std::make_unique<CountingReference>("things_b", "a"));
    // Ten attempts make one shared load: its counter holds 10, but the bundle is referenced only
    // once.
    for (auto& reference : references) EXPECT_FALSE(reference->AttemptLoad());
    EXPECT_EQ(vurn::AssetReference<>::SharedLoadCount(), 1u);
    EXPECT_EQ(references[0]->counter()->count, 10);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("things_b"), 1);

    // Only the first reference is polled here; the other nine still have to notice that the asset
    // is there.
    ASSERT_TRUE(FramesUntil([&] { return references[0]->AttemptLoad(); }));
    // The frame's budget is spent, yet the others share an arrived load.
    engine::Engine::AdvanceRealtime(0.5);
    int firstLoads = 0;
    for (auto& reference : references) {
        EXPECT_TRUE(reference->AttemptLoad());
        ASSERT_NE(reference->assetWithoutLoading(), nullptr);
        EXPECT_EQ(reference->assetWithoutLoading()->GetText(), "alpha");
        EXPECT_EQ(reference->loads, 1);
        // Summed over all holders, because the rule is one first load for the shared load and not
        // one for each reference.
        firstLoads += reference->firstLoads;
    }
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(references[0]->counter()->loadedAsset.Get(), references[9]->assetWithoutLoading());
}

TEST_F(AssetReferenceTest, TheOtherEditionsSettingsLoadTheirAdditionalTrackListsWhenInstalled) {
    // Without installed settings the static getter gives null instead of failing.
    EXPECT_EQ(vurn::BuildSettingsQZ::AdditionalArcadeTrackList(), nullptr);
    engine::GameObject* root = engine::GameObject::CreateDetached("Build Settings");
    auto* settings = root->AddComponent<vurn::BuildSettingsAsset>();
    auto* qz = root->AddComponent<vurn::BuildSettingsQZ>();
    qz->additionalArcadeTrackList = vurn::AssetReference<>("things_b", "a");
    qz->additionalRadioTrackList = vurn::AssetReference<>("things_b", "b");
    // Installing the base settings also makes the QZ component on the same object the current
    // instance, as the next check shows.
    vurn::BuildSettingsAsset::SetInstance(settings);
    EXPECT_EQ(vurn::BuildSettingsQZ::Instance(), qz);
    // Their loads began with the settings.
    EXPECT_EQ(vurn::AssetReference<>::SharedLoadCount(), 2u);
    ASSERT_TRUE(FramesUntil([] { return vurn::BuildSettingsQZ::AdditionalRadioTrackList() != nullptr; }));
    auto* arcade = dynamic_cast<engine::TextAsset*>(vurn::BuildSettingsQZ::AdditionalArcadeTrackList());
    ASSERT_NE(arcade, nullptr);
    EXPECT_EQ(arcade->GetText(), "alpha");
    // These two lists were never given a source, so they stay null even though the settings are
    // installed.
    EXPECT_EQ(vurn::BuildSettingsQZ::AdditionalCompetitionTrackList(), nullptr);
    EXPECT_EQ(vurn::BuildSettingsQZ::AdditionalCustomTrackList(), nullptr);
    // Settings without the lists let them go.
    vurn::BuildSettingsQZ().OnCreated();
    EXPECT_EQ(vurn::BuildSettingsQZ::AdditionalArcadeTrackList(), nullptr);
    // The instances are process-wide and point at components of `root`, so they are cleared before
    // that object is destroyed.
    engine::ProcessInstance<vurn::BuildSettingsQZ>::Clear();
    engine::ProcessInstance<vurn::BuildSettingsTour>::Clear();
    engine::ProcessInstance<vurn::BuildSettingsAsset>::Clear();
    engine::DestroyImmediate(root);
}

TEST_F(AssetReferenceTest, OnceTheGameIsInitialisedLateCompletionsWaitForTheNextFrame) {
    auto file = MakeFile("Custom");
    file->Add("TrackInfo", "custom");
    TextReference a("things_b", "a");
    TextReference b("things_b", "b");
    a.AttemptLoad();
    b.AttemptLoad();
    // Both operations end without either reference being polled, which leaves two completions
    // waiting to be accepted in one frame.
    ASSERT_TRUE(OperationDone(a));
    ASSERT_TRUE(OperationDone(b));

    vurn::AssetReference<>::GameIsInitialised = true;
    // Begins a new frame and with it a fresh time budget.
    Frame();
    EXPECT_TRUE(a.AttemptLoad()); // the first completion of a frame is always allowed
    // About 17.7 ms of real time, just over one sixtieth of a second, uses up the frame's budget.
    // So `b` is refused and stays Loading although its operation is done.
    engine::Engine::AdvanceRealtime(1.0 / 60.0 + 0.001);
    EXPECT_FALSE(b.AttemptLoad());
    EXPECT_EQ(b.assetLoadState(), State::Loading);

    // Past the budget: a load another holder finished, and a custom-file load, still arrive.
    TextReference sharedA("things_b", "a");
    // Joins the load that `a` has already completed, so no new completion has to be paid for.
    EXPECT_TRUE(sharedA.AttemptLoad());
    TextReference custom(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "TrackInfo");
    custom.SetCustomFile(file);
    EXPECT_TRUE(custom.AttemptLoad());

    // The next frame has its own budget, so the refused completion is now accepted.
    Frame();
    EXPECT_TRUE(b.AttemptLoad());
}

TEST_F(AssetReferenceTest, BeforeTheGameIsInitialisedEveryCompletionIsAccepted) {
    TextReference a("things_b", "a");
    TextReference b("things_b", "b");
    a.AttemptLoad();
    b.AttemptLoad();
    ASSERT_TRUE(OperationDone(a) && OperationDone(b));
    Frame();
    // A whole second passes within the frame, far more than the budget in the test above, and both
    // completions are still accepted because the flag is off.
    engine::Engine::AdvanceRealtime(1.0);
    EXPECT_TRUE(a.AttemptLoad());
    EXPECT_TRUE(b.AttemptLoad());
}

TEST_F(AssetReferenceTest, AnArtificialLoadTimeHoldsBackLoadsStartedAfterTheFirstFiveSeconds) {
    // Restores the static option in a destructor, since a failing ASSERT returns from the test
    // early and would skip a plain reset at the end.
    struct ResetOption {
        ~ResetOption() { vurn::DebugOptions::ArtificialLoadTimes = 0.0f; }
    } reset;
    vurn::DebugOptions::ArtificialLoadTimes = 2.0f;
    TextReference early("things_b", "a");
    early.AttemptLoad();
    ASSERT_TRUE(OperationDone(early));
    // Started within the first five seconds, this load is not held back in spite of the option
    // being set.
    EXPECT_TRUE(early.AttemptLoad());

    // Takes the clock past the five seconds, so the next load falls under the artificial time.
    clock.Advance(6.0f);
    TextReference late("things_b", "b");
    late.AttemptLoad();
    ASSERT_TRUE(OperationDone(late));
    // The operation is done, but the load counts as unfinished until its two seconds have passed.
    // Meanwhile the progress lies strictly between 0 and 1, and it becomes 1 only on arrival.
    EXPECT_FALSE(late.AttemptLoad());
    EXPECT_GT(late.loadingProgress(), 0.0f);
    EXPECT_LT(late.loadingProgress(), 1.0f);
    clock.Advance(2.0f);
    EXPECT_TRUE(late.AttemptLoad());
    EXPECT_EQ(late.loadingProgress(), 1.0f);
}

TEST_F(AssetReferenceTest, CustomFileReferencesAreEqualOnlyWithinTheSameFile) {
    auto first = MakeFile("First");
    auto second = MakeFile("Second");
    engine::TextAsset* inFirst = first->Add("TrackInfo", "one");
    engine::TextAsset* inSecond = second->Add("TrackInfo", "two");
    TextReference a(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "TrackInfo");
    TextReference b(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "TrackInfo");
    TextReference c(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "TrackInfo");
    a.SetCustomFile(first);
    b.SetCustomFile(second);
    c.SetCustomFile(first);

    // The bundle and asset names are the same for all three references, so only the file separates
    // `a` from `b`.
    EXPECT_FALSE(vurn::AssetReference<>::Equals(&a, &b));
    EXPECT_TRUE(vurn::AssetReference<>::Equals(&a, &c));
    EXPECT_EQ(a.ToString(), "CUSTOM/TrackInfo(First)");

    // A custom-file load completes within the first attempt. It makes no shared load either, which
    // is why the count below stays 0.
    EXPECT_TRUE(a.AttemptLoad());
    EXPECT_TRUE(b.AttemptLoad());
    EXPECT_EQ(a.assetWithoutLoading(), inFirst);
    EXPECT_EQ(b.assetWithoutLoading(), inSecond);
    EXPECT_EQ(vurn::AssetReference<>::SharedLoadCount(), 0u);

    TextReference missing(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "Nothing");
    missing.SetCustomFile(first);
    // A key the file doesn't hold fails on the first attempt, with no Loading state left to wait
    // in.
    EXPECT_FALSE(missing.AttemptLoad());
    EXPECT_EQ(missing.assetLoadState(), State::FailedAssetNotFound);
}

TEST_F(AssetReferenceTest, EqualityByIdentifierOrByNames) {
    vurn::AssetReference<> byId;
    vurn::AssetReference<> sameId;
    byId.guid("g1");
    sameId.guid("g1");
    vurn::AssetReference<> named("things_b", "a");
    vurn::AssetReference<> sameNames("things_b", "a");
    vurn::AssetReference<> otherName("things_b", "b");
    EXPECT_TRUE(vurn::AssetReference<>::Equals(&byId, &sameId));
    EXPECT_TRUE(vurn::AssetReference<>::Equals(&named, &sameNames));
    EXPECT_FALSE(vurn::AssetReference<>::Equals(&named, &otherName));
    // Equals is static so that either side may be null: one null side is unequal, two null sides
    // are equal.
    EXPECT_FALSE(vurn::AssetReference<>::Equals(&named, nullptr));
    EXPECT_TRUE(vurn::AssetReference<>::Equals(nullptr, nullptr));
}

TEST_F(AssetReferenceTest, TheSameAssetAskedAsTwoTypesMakesTwoLoads) {
    TextReference asText("things_b", "a");
    vurn::AssetReference<> asObject("things_b", "a");
    asText.AttemptLoad();
    asObject.AttemptLoad();
    // The requested type is part of the key of a shared load, as the ":TextAsset" in the
    // identifier shows. Two types therefore mean two loads and two counters, even for one asset.
    EXPECT_EQ(vurn::AssetReference<>::SharedLoadCount(), 2u);
    EXPECT_NE(asText.counter(), asObject.counter());
    EXPECT_EQ(asText.GenerateAssetReferenceIdentifier().ToString(), "things_b/a:TextAsset");
    // The type is spelled out so that both references are handled as their common untyped base.
    ASSERT_TRUE(PollUntilDone<vurn::AssetReference<>>({&asText, &asObject}));
    // Separate loads still end in the same object.
    EXPECT_EQ(asText.loadedObject(), asObject.loadedObject());
}

// The shared count goes from 3 through 2 and 1 to 0. The bundle's count stays at 1 until the last
// step, because the three holders share one load.
TEST_F(AssetReferenceTest, TheLastOfThreeHoldersToUnloadRaisesBeforeLastUnloadOnceAndReleasesTheBundle) {
    CountingReference first("things_b", "a");
    CountingReference second("things_b", "a");
    CountingReference third("things_b", "a");
    ASSERT_TRUE(PollUntilDone<CountingReference>({&first, &second, &third}));
    first.Unload();
    second.Unload();
    EXPECT_EQ(first.lastUnloads + second.lastUnloads, 0);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("things_b"), 1);
    third.Unload();
    EXPECT_EQ(third.lastUnloads, 1);
    EXPECT_EQ(third.assetLoadState(), State::None);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("things_b"), 0);
    EXPECT_EQ(vurn::AssetReference<>::SharedLoadCount(), 0u);
    Frame();
    // The bundle's count was already 0 before the frame; that the bundle itself is gone is checked
    // only once a frame has run.
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleLoaded("things_b"));
}

TEST_F(AssetReferenceTest, FailedStatesAndNothingToLoad) {
    struct Case {
        std::string bundle;
        std::string asset;
        State expected;
    };
    // An empty bundle or asset name gives NothingToLoad, which is not a failure. A known bundle
    // without the asset and an unknown bundle end in two different failure states.
    const std::vector<Case> cases = {
        {"things_b", "nothing", State::FailedAssetNotFound},
        {"", "a", State::NothingToLoad},
        {"things_b", "", State::NothingToLoad},
        {"missing_b", "a", State::FailedBundle},
    };
    for (const auto& c : cases) {
        TextReference reference(c.bundle, c.asset);
        // Failures and NothingToLoad count as done, so the wait ends for each case.
        ASSERT_TRUE(PollUntilDone<TextReference>({&reference})) << c.bundle << "/" << c.asset;
        EXPECT_EQ(reference.assetLoadState(), c.expected) << c.bundle << "/" << c.asset;
        // Unload takes a reference back to None from failed states as well, not just from Loaded.
        reference.Unload();
        EXPECT_EQ(reference.assetLoadState(), State::None);
    }
    // An object of another type is not the asset asked for.
    vurn::AssetReference<vurn::AssetReferenceMappings> wrongType("things_b", "a");
    // The asset exists under that name but has another type, so the result is the same as for a
    // missing name.
    ASSERT_TRUE(PollUntilDone<vurn::AssetReference<>>({&wrongType}));
    EXPECT_EQ(wrongType.assetLoadState(), State::FailedAssetNotFound);
}

TEST_F(AssetReferenceTest, AFailedBundleIsRetriedOnceItsErrorIsCleared) {
    AddBundle("late_b", {{"x.txt", "late"}});
    Build();
    const std::string path = BundlePath("late_b");
    // Moves the built file away, so the load fails at the bundle and not at the asset.
    fs::rename(path, path + ".away");
    TextReference reference("late_b", "x");
    ASSERT_TRUE(PollUntilDone<TextReference>({&reference}));
    ASSERT_EQ(reference.assetLoadState(), State::FailedBundle);
    // The failed load no longer sits in the manager's update list.
    EXPECT_EQ(AssetBundleManager::InProgressOperationCount(), 0);
    // Another attempt while the bundle's error stands keeps the reference in FailedBundle.
    reference.AttemptLoad();
    EXPECT_EQ(reference.assetLoadState(), State::FailedBundle);

    fs::rename(path + ".away", path);
    // Comes after the file is back, so the attempt that this allows can find it.
    AssetBundleManager::ClearErrorForBundle("late_b");
    EXPECT_TRUE(FramesUntil([&] { return reference.AttemptLoad(); }));
    EXPECT_EQ(reference.assetWithoutLoading()->GetText(), "late");
    // The reference was already counted before the failure. The retry must not count it again, or
    // one Unload could no longer release the bundle.
    EXPECT_EQ(reference.counter()->count, 1);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("late_b"), 1);
}

TEST_F(AssetReferenceTest, AnEndedReferenceIsReleasedByTheLoadingSystemItWasLoadedWith) {
    // A game whose only system is the loading system; its own settings are not in these bundles.
    vurn::Game::SetSystemsInstallerForTests([](vurn::Game& game) { game.AddGameSystem<vurn::AssetLoadingSystem>(); });
    engine::testing::LogCapture log;
    vurn::Game* game = vurn::Game::Create();
    // The installer is static, so it is taken away once this game is created and later games don't
    // get it.
    vurn::Game::SetSystemsInstallerForTests({});
    vurn::AssetLoadingSystem* system = vurn::AssetLoadingSystem::Instance();
    ASSERT_NE(system, nullptr);

    auto reference = std::make_unique<TextReference>("things_b", "a");
    ASSERT_TRUE(PollUntilDone<TextReference>({reference.get()}));
    // Held here so that the count can still be read after the reference is gone.
    std::shared_ptr<vurn::AssetReference<>::Counter> counter = reference->counter();
    TextReference other("things_b", "a");
    ASSERT_TRUE(other.AttemptLoad());
    EXPECT_EQ(counter->count, 2);

    // The reference ends on another thread, so its destructor only queues the release: the count
    // stays at 2 until Update on this thread takes it to 1.
    std::thread([&] { reference.reset(); }).join();
    EXPECT_EQ(system->QueuedUnloadCount(), 1u);
    EXPECT_EQ(counter->count, 2);
    system->Update();
    EXPECT_EQ(counter->count, 1);

    // A copy names the same asset but holds nothing; a moved-from reference holds nothing either.
    TextReference copy(other);
    EXPECT_EQ(copy.assetLoadState(), State::None);
    // The move takes over the hold and leaves `other` without a counter, so the count doesn't
    // change and `other` has nothing to release later.
    TextReference moved(std::move(other));
    EXPECT_EQ(moved.assetLoadState(), State::Loaded);
    EXPECT_EQ(other.counter(), nullptr);
    // Assigning over a loaded reference queues its old hold. The temporary was never loaded and
    // adds nothing, so one entry is queued, and Update takes the count from 1 to 0 and frees the
    // bundle.
    moved = TextReference("things_b", "b");
    EXPECT_EQ(system->QueuedUnloadCount(), 1u);
    system->Update();
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("things_b"), 0);
    engine::DestroyImmediate(game->gameObject());
}

TEST_F(AssetReferenceTest, AnEndedReferenceWithNoLoadingSystemReleasesNothing) {
    // Loaded while no game (and so no loading system) exists.
    auto reference = std::make_unique<TextReference>("things_b", "a");
    ASSERT_TRUE(PollUntilDone<TextReference>({reference.get()}));
    std::shared_ptr<vurn::AssetReference<>::Counter> counter = reference->counter();
    // The count to compare with after the reference has ended.
    const int bundleCount = AssetBundleManager::ReferenceCount("things_b");
    reference.reset();
    // Gives a delayed release the chance to show itself. With no loading system to queue to, both
    // counts stay as they were.
    Step();
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("things_b"), bundleCount);
}

TEST_F(AssetReferenceTest, IdentifiersResolveThroughTheMappingTable) {
    vurn::AssetReferenceMappings table;
    // "g1" appears twice. That logs one error and the first entry wins, so it resolves to
    // things_b/a and not to other_b/z.
    table.mappings = {{"g1", "things_b", "a"}, {"g2", "things_b", "b"}, {"g1", "other_b", "z"}};
    engine::testing::LogCapture log;
    vurn::AssetReferenceMappings::InitialiseFrom(&table);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "g1"), 1);

    TextReference byId;
    byId.guid("g1");
    EXPECT_EQ(byId.Bundle(), "things_b");
    EXPECT_EQ(byId.AssetName(), "a");
    ASSERT_TRUE(PollUntilDone<TextReference>({&byId}));
    EXPECT_EQ(byId.assetWithoutLoading()->GetText(), "alpha");

    // Setting names clears the identifier and the other way round.
    byId.Unload();
    byId.AssetName("b");
    EXPECT_EQ(byId.guid(), "");
    byId.guid("g2");
    // A known identifier prints as the names it maps to; an unknown one, further down, prints as
    // itself.
    EXPECT_EQ(byId.ToString(), "things_b/b");

    auto unknown = vurn::AssetReferenceMappings::GetMappingForGUID("nope");
    // An unknown identifier gives a mapping with empty names, and asking again gives the same one.
    // A reference that uses it therefore ends in NothingToLoad and not in a failure.
    EXPECT_EQ(vurn::AssetReferenceMappings::GetMappingForGUID("nope"), unknown);
    EXPECT_TRUE(unknown->bundle.empty() && unknown->assetName.empty());
    TextReference unknownRef;
    unknownRef.guid("nope");
    EXPECT_FALSE(unknownRef.AttemptLoad());
    EXPECT_EQ(unknownRef.assetLoadState(), State::NothingToLoad);
    EXPECT_EQ(unknownRef.ToString(), "nope");
}

TEST_F(AssetReferenceTest, ChangeAssetSourceLoadsTheNewAssetOnlyWhenTheOldOneWasAskedFor) {
    auto file = MakeFile("File");
    TextReference idle("things_b", "a");
    // Never asked to load, so a new source only changes the names and the state stays None.
    idle.ChangeAssetSource("things_b", "b");
    EXPECT_EQ(idle.assetLoadState(), State::None);

    TextReference loaded("things_b", "a");
    ASSERT_TRUE(PollUntilDone<TextReference>({&loaded}));
    auto counterBefore = loaded.counter();
    // Naming the source it already has keeps the counter, so the loaded asset isn't dropped and
    // loaded again.
    loaded.ChangeAssetSource("things_b", "a");
    EXPECT_EQ(loaded.counter(), counterBefore);
    // The reference was loaded, so the change starts the new load by itself, without another
    // AttemptLoad.
    loaded.ChangeAssetSource("things_b", "b");
    EXPECT_EQ(loaded.assetLoadState(), State::Loading);
    EXPECT_EQ(loaded.AssetName(), "b");

    file->Add("One", "1");
    file->Add("Two", "2");
    TextReference custom(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "One");
    custom.SetCustomFile(file);
    ASSERT_TRUE(custom.AttemptLoad());
    // With a custom file the new asset is there as soon as the call returns.
    custom.ChangeAssetSource(vurn::AssetReference<>::CUSTOM_BUNDLE_NAME, "Two");
    EXPECT_EQ(custom.assetWithoutLoading()->GetText(), "2");
    // Exactly one mark: changing the source is a change to the file, while binding and loading the
    // reference are not.
    EXPECT_EQ(file->dirtyMarks, 1);
}

// A record that holds a reference, as settings and custom files do.
struct Holder {
    TextReference reference;
    // Gives the JSON key under which the reference is read; it has to match the "reference" key in
    // the text below.
    static void DescribeFields(engine::FieldList<Holder>& f) { f.Add("reference", &Holder::reference); }
};

TEST_F(AssetReferenceTest, AReferenceReadWhileACustomFileIsReadIsBoundToThatFile) {
    auto file = MakeFile("Custom");
    file->Add("TrackInfo", "custom");
    engine::Json json;
    std::string error;
    ASSERT_TRUE(Take(engine::ParseJson(R"({"reference":{"bundle":"CUSTOM","assetName":"TrackInfo","m_guid":""}})"), json, error));

    Holder inside;
    // The JSON names only the bundle CUSTOM and can't say which file is meant, so the file being
    // read is set in a static for the length of the read. It is cleared afterwards, so that later
    // reads aren't bound to it.
    vurn::AssetReference<>::SetCurrentDeserialisingCustomFile(file);
    engine::JsonReadContext context;
    ASSERT_TRUE(engine::FromJsonOverwrite(json, inside, context)) << context.FullError();
    vurn::AssetReference<>::SetCurrentDeserialisingCustomFile({});
    EXPECT_TRUE(inside.reference.IsCustomFile());
    EXPECT_TRUE(inside.reference.AttemptLoad());

    Holder outside;
    engine::JsonReadContext outsideContext;
    ASSERT_TRUE(engine::FromJsonOverwrite(json, outside, outsideContext));
    // The name CUSTOM alone doesn't make a custom-file reference; a bound file is needed. The
    // names are still kept and written back unchanged.
    EXPECT_FALSE(outside.reference.IsCustomFile());
    EXPECT_EQ(outside.reference.Bundle(), "CUSTOM");
    EXPECT_EQ(engine::ToJson(outside.reference), R"({"bundle":"CUSTOM","assetName":"TrackInfo","m_guid":""})");
}

// The global references install themselves as soon as their asset first
// arrives, before any loading system hands them on.
class GlobalReferencesReferenceTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        AddBundle("refs_b", {{"Global References.json",
                              R"({"type":"vurn::GlobalReferences","name":"Global References","data":{}})"}});
        Build();
        manager.emplace();
        vurn::AssetReferenceMappings::InitialiseFrom(nullptr);
        // The instance is process-wide, so one left by an earlier test would make the check for no
        // instance fail.
        engine::ProcessInstance<vurn::GlobalReferences>::Clear();
    }
    void TearDown() override {
        // Cleared before the base fixture tears down, since the instance is an asset that came
        // from this fixture's bundle.
        engine::ProcessInstance<vurn::GlobalReferences>::Clear();
        BundleTest::TearDown();
    }
    std::optional<AssetBundleManager> manager;
};

TEST_F(GlobalReferencesReferenceTest, TheFirstArrivalInstallsTheAssetAndALaterHolderChangesNothing) {
    vurn::GlobalReferencesAssetReference first;
    first.ChangeAssetSource("refs_b", "Global References");
    // Setting the source loads nothing, so nothing is installed before the first AttemptLoad.
    EXPECT_FALSE(vurn::GlobalReferences::HasInstance());
    ASSERT_TRUE(FramesUntil([&] { return first.AttemptLoad(); }));
    ASSERT_NE(first.assetWithoutLoading(), nullptr);
    EXPECT_EQ(vurn::GlobalReferences::Instance(), first.assetWithoutLoading());

    vurn::GlobalReferencesAssetReference second;
    second.ChangeAssetSource("refs_b", "Global References");
    // The second holder arrives through the same source; the installed instance must still be the
    // object the first one brought.
    ASSERT_TRUE(FramesUntil([&] { return second.AttemptLoad(); }));
    EXPECT_EQ(vurn::GlobalReferences::Instance(), first.assetWithoutLoading()) << "installed once";
}

} // namespace
