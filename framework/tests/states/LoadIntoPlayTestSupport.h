/*
 * Lets tests drive track loading through the real game, load state and handle pool while the chart
 * setup, handle contents, adverts and energy offer are under their control. A test fills a
 * FakeSetup and starts a request or borrows a handle; FakeTrackServices then gets a FakeHandle
 * from the pool of AssetLoadingSystem and shapes it once, when it is new. The fixture installs the
 * services before it creates the game, steps until the game is initialised and leaves the world
 * menu active. Its teardown takes them out again, because they are members that end with the test.
 */
#pragma once
// Fakes of the playable chart's setup, handle and handle pool, the advert
// front and progression, and a fixture with a game from the built-in bundles and
// the authored state tree, for the track-load request and the load-into-play state.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/EarliestExecutionOrder.h"
#include "framework/game/Game.h"
#include "framework/game/StartupServices.h"
#include "framework/tests/game/StartupTestSupport.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "framework/states/LoadRequestServices.h"
#include "framework/states/PlayableTrackSeams.h"
#include "framework/tests/states/StateTestSupport.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn::testing {

// The references are shared pointers, so copying a segment copies the pointers: both copies refer
// to the same reference objects.
struct FakeSegment {
    std::shared_ptr<AssetReference<>> info;
    std::shared_ptr<AssetReference<>> data;
    std::int32_t mechanics = 0;
};

class FakeSetup : public IPlayableTrackSetup {
public:
    std::vector<FakeSegment> segments;
    bool standard = true;
    bool tweak = false;
    bool edit = false;
    int energy = 0;
    const LoadingHandle* metadata = nullptr;

    int SegmentCount() const override { return static_cast<int>(segments.size()); }
    // An index outside the segments gives null, and the mechanics query below gives 0, so callers
    // may probe past the end. The insert and remove methods have no such check.
    AssetReference<>* SegmentTrackDataRef(int i) const override { return InRange(i) ? segments[i].data.get() : nullptr; }
    AssetReference<>* SegmentTrackInfoRef(int i) const override { return InRange(i) ? segments[i].info.get() : nullptr; }
    // Stores copies of the two references, so the caller keeps its own, and gives the new segment
    // no mechanics. Both pointers must be non-null and the index must lie between 0 and
    // SegmentCount, where the upper end appends.
    void InsertSegment(int i, AssetReference<>* info, AssetReference<>* data) override {
        segments.insert(segments.begin() + i, FakeSegment{std::make_shared<AssetReference<>>(*info),
                                                          std::make_shared<AssetReference<>>(*data), 0});
    }
    void RemoveSegment(int i) override { segments.erase(segments.begin() + i); }
    // The clone has its own segment list, so inserting or removing there leaves this setup alone,
    // though the remaining segments share their reference objects with it.
    std::shared_ptr<IPlayableTrackSetup> Clone() const override { return std::make_shared<FakeSetup>(*this); }
    std::int32_t TutorialMechanicsOfSegment(int i) override { return InRange(i) ? segments[i].mechanics : 0; }
    // Tweak mode overrides the standard flag, so a test that sets tweak need not clear standard
    // too.
    bool IsStandardPlay() const override { return standard && !tweak; }
    bool IsTweakSettingsPlay() const override { return tweak; }
    bool EditMode() const override { return edit; }
    bool EditorLoadInstantly() const override { return false; }
    int GetEnergyCost() const override { return energy; }
    int StartingCheckpoint() const override { return 0; }
    const LoadingHandle* StandardPlayMetadataHandle() const override { return metadata; }

    // The charts' names in order, as setups are told apart.
    std::string Charts() const {
        // Each name is followed by a semicolon, so two charts read "Screen System Settings;Audio
        // System Settings;". Order counts: the same charts swapped are a different string and so
        // different content for a handle.
        std::string names;
        for (const FakeSegment& segment : segments) names += segment.data->AssetName() + ";";
        return names;
    }

private:
    bool InRange(int i) const { return i >= 0 && i < SegmentCount(); }
};

class FakeHandle : public LoadingHandleOf<FakeHandle>, public IPlayableTrackDataHandle {
public:
    static constexpr HandlePoolKind PoolKind = HandlePoolKind::PlayableTrackData;

    // Takes its own copy, so a test that later adds segments or changes flags on its setup does
    // not change what the handle was made for.
    explicit FakeHandle(const FakeSetup* made) : setup(std::make_shared<FakeSetup>(*made)) {}
    // Only charts, tweak and edit are compared. Two setups that differ in energy, standard or
    // mechanics alone match the same handle, which then keeps the values of the setup it was made
    // from.
    bool MatchesContent(const FakeSetup* other) const {
        return other->Charts() == setup->Charts() && other->tweak == setup->tweak && other->edit == setup->edit;
    }

    std::shared_ptr<FakeSetup> setup;
    // Setting this to false holds the handle in its loading state, since Loading then returns
    // without moving on.
    bool readyToLoad = true;
    // A function and not a flag, so the answer can depend on the moment, for example true only
    // while a certain state is active.
    std::function<bool()> critical = [] { return false; };
    bool song = false;
    float progress = 1.0f;
    bool downloadErrors = false;

    HandleIssue GetIssueTypeForAssetReference(AssetReference<>*) override { return HandleIssue::None; }
    void EnterLoaded() override {}
    void Loading() override {
        if (readyToLoad) SetState(HandleState::Loaded);
    }
    void Destroying() override { SetState(HandleState::Destroyed); }
    void Reloading() override { SetState(HandleState::Loading); }
    void UsedAssetReferenceChanged() override {}

    LoadingHandle& AsLoadingHandle() override { return *this; }
    const LoadingHandle& AsLoadingHandle() const override { return *this; }
    IPlayableTrackSetup* Setup() const override { return setup.get(); }
    bool HasAnyCriticalIssue() const override { return critical(); }
    bool FirstSectionForCheckpointIsSong(int) const override { return song; }
    // The configured progress, 1 by default, counts only once the handle is loaded; until then it
    // reads 0. Download errors are held back in the same way.
    float RequiredReferencesDownloadProgress() const override {
        return State() == HandleState::Loaded ? progress : 0.0f;
    }
    bool HasAnyDownloadErrors() const override { return State() == HandleState::Loaded && downloadErrors; }
};

// Borrows from the game's pool; every new handle is shaped by `configure`.
class FakeTrackServices : public IPlayableTrackServices {
public:
    std::function<void(FakeHandle&)> configure;
    // Keeps every handle alive after its borrowers have let go, so tests can still ask for its
    // borrow count. These pointers are not borrows themselves.
    std::vector<std::shared_ptr<FakeHandle>> made;

    std::shared_ptr<IPlayableTrackDataHandle> BorrowHandle(const IPlayableTrackSetup& setup) override {
        // The cast is unchecked, so each setup passed in must be a FakeSetup. Clone keeps to this
        // by returning one.
        auto handle = AssetLoadingSystem::Instance()->BorrowHandle<FakeHandle>(static_cast<const FakeSetup*>(&setup));
        // The pool may hand back a handle seen before. Shaping it a second time would overwrite
        // what a test has changed on it since, so configure runs only for new ones.
        if (std::find(made.begin(), made.end(), handle) == made.end()) {
            made.push_back(handle);
            if (configure) configure(*handle);
        }
        return handle;
    }
};

// Plays nothing and only stores the callbacks; the test decides the outcome by calling one. They
// are empty until an advert is requested, and a further request replaces them.
class FakeAds : public IAdsManager {
public:
    std::function<void()> success, close, notReady, shown;
    void TryPlayRewardedAd(std::function<void()> onSuccess, std::function<void()> onClose,
                           std::function<void()> onNotReady, std::function<void()> onAdShow) override {
        success = std::move(onSuccess);
        close = std::move(onClose);
        notReady = std::move(onNotReady);
        shown = std::move(onAdShow);
    }
};

// Progression with enough batteries unless a test says otherwise.
class FakeProgression : public ILoadRequestProgression {
public:
    // When true, a user request for a setup that costs energy is turned down, as if the player had
    // been shown the offer instead.
    bool extraEnergyOffer = false;
    bool TryToDisplayExtraEnergyMenu() override { return extraEnergyOffer; }
};

class LoadIntoPlayTest : public StateTest {
protected:
    FakeTrackServices services;
    SceneObjectAssetReference hierarchy{"tour/settings_b", "Game State Heirarchy"};
    // Gets the address of the hierarchy member above, which is built earlier and destroyed later
    // because it is declared first.
    testing::FixedGameplayVariables variables{&hierarchy};
    // Another name for the list in the base fixture's menus, so toasts shown through them appear
    // here.
    std::vector<std::string>& toasts = menus.toasts;
    FakeTrack* track = nullptr;

    void SetUp() override {
        StateTest::SetUp();
        EarliestExecutionOrder::InitializeBeforeSceneLoad();
        AssetReference<>::InitializeBeforeSceneLoad();
        // These services must be in place before Game::Create, so that startup and the states it
        // makes find the fakes from their first use.
        engine::ProcessInstance<IPlayableTrackServices>::InstallSelf(&services);
        engine::ProcessInstance<IStartupGameplayVariables>::InstallSelf(&variables);
        engine::ProcessInstance<ILoadRequestProgression>::InstallSelf(&progression);
        PlayerServiceManager::CreateInstance();
        ASSERT_NE(Game::Create(), nullptr);
        // The limit turns a startup that never finishes into a failed assertion on the next line,
        // where an open loop would hang the run.
        for (int frame = 0; frame < 600 && Game::Instance()->State() != Game::GameState::Initialised; ++frame) Step();
        ASSERT_EQ(Game::Instance()->State(), Game::GameState::Initialised);
        ASSERT_NE(GameStates::LoadIntoPlayingGameState.Get(), nullptr);
        track = Make("Track")->AddComponent<FakeTrack>();
        engine::ProcessInstance<ITrack>::Install(track);
        LoadScenesAndSettle();
        GameStates::WorldMenu->BecomeActive();
        // Gives a covered root switch time to finish, so every test starts with the world menu
        // active and no switch under way.
        Step(3);
        ASSERT_TRUE(GameStates::IsActive(GameStates::WorldMenu.Get()));
    }
    void TearDown() override {
        // The base teardown runs while the services are still installed; they are removed only
        // afterwards.
        StateTest::TearDown();
        engine::ProcessInstance<IPlayableTrackServices>::Remove(&services);
        // SetUp installs no adverts manager. This clears one that a test installed itself, so that
        // test need not tidy up.
        engine::ProcessInstance<IAdsManager>::Clear();
        engine::ProcessInstance<IStartupGameplayVariables>::Remove(&variables);
        engine::ProcessInstance<ILoadRequestProgression>::Remove(&progression);
    }

public:
    // Public for the cases that shape a request from outside the fixture.
    FakeProgression progression;

    // Each call makes a new reference object. Setups still match when their charts have the same
    // names, because content is compared by asset name.
    static std::shared_ptr<AssetReference<>> Chart(const std::string& name) {
        return std::make_shared<AssetReference<>>("tour/settings_b", name);
    }

protected:
    static LoadIntoPlayingGameState* LoadState() { return GameStates::LoadIntoPlayingGameState.Get(); }
    // A setup of these charts (stand-ins from the settings bundle), each with its mechanics.
    static std::shared_ptr<FakeSetup> Setup(std::vector<std::pair<std::string, std::int32_t>> charts) {
        auto setup = std::make_shared<FakeSetup>();
        // All segments share the same info asset; only the chart name and the mechanics set them
        // apart.
        for (auto& [name, mechanics] : charts) setup->segments.push_back({Chart("Build Settings"), Chart(name), mechanics});
        return setup;
    }
    // Loads every chart of the setup, as earlier plays would have.
    static void LoadCharts(const FakeSetup& setup) {
        for (int frame = 0; frame < 120; ++frame) {
            bool all = true;
            // The call stands to the left of && so that it runs for every segment, even after one
            // was found not loaded. With the operands swapped, charts would be asked for one after
            // another and could use up the frame limit.
            for (const FakeSegment& segment : setup.segments) all = AssetReferenceHelpers::IsLoaded(segment.data.get(), true) && all;
            if (all) return;
            Step();
        }
        // Marks the test as failed but returns only from this helper; the calling test carries on.
        FAIL() << "charts did not load";
    }
    static LoadTrackRequest::Options Options(std::shared_ptr<FakeSetup> setup) {
        LoadTrackRequest::Options options;
        options.setup = std::move(setup);
        return options;
    }
    std::shared_ptr<LoadTrackRequest> Begin(const LoadTrackRequest::Options& options) {
        LoadState()->BeginLoadTrackRequest(options);
        return LoadState()->ActiveRequest();
    }
    // Checks the condition before each step, so it takes none if it already holds. Running out of
    // frames is silent, so the caller has to assert the condition afterwards.
    static void StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int frame = 0; frame < frames && !done(); ++frame) Step();
    }
    static std::int32_t Borrows(const std::shared_ptr<FakeHandle>& handle) {
        return AssetLoadingSystem::Instance()->BorrowCount(handle.get());
    }
    // This is the list held by the build settings and not a copy, so edits made by a test are seen
    // by the code under test.
    static TutorialList* Tutorials() { return BuildSettingsTour::Instance()->TutorialList(); }
};

} // namespace vurn::testing
