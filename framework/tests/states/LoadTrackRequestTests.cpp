// Tests of the track-load request: reaching the play, failures and unfinished downloads.
#include <gtest/gtest.h>

#include "framework/bundles/AnalyticsFront.h"
#include "framework/tests/states/LoadIntoPlayTestSupport.h"

namespace vurn::testing {
namespace {

using Step_ = LoadTrackRequest::PrepareState;
using Reason = LoadTrackRequest::FailureReason;

// Adds nothing to its base: the tests take Setup, LoadCharts, Begin and the stepping helpers from
// there, and the separate class gives the failure cases below something to derive from.
class LoadTrackRequestTest : public LoadIntoPlayTest {};

TEST_F(LoadTrackRequestTest, ReadyContentReachesWaitingForGameInOneUpdateAndThenThePlay) {
    auto setup = Setup({{"Audio System Settings", 0}});
    setup->standard = false;  // no tutorials to consider
    LoadCharts(*setup);
    // An earlier play left the pooled handle loaded with its downloads done.
    auto earlier = std::static_pointer_cast<FakeHandle>(services.BorrowHandle(*setup));
    earlier->LoadIfNeeded();
    ASSERT_EQ(earlier->State(), HandleState::Loaded);

    // No stepping stands between this call and the state check below, so preparation must already
    // have run through to the wait for the game by the time Begin returns.
    auto request = Begin(Options(setup));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->prepareState(), Step_::WaitingForGame);
    // The pool has to give back the handle borrowed above, not a new one; only that one is already
    // loaded.
    EXPECT_EQ(request->handle(), earlier);
    EXPECT_FALSE(InputMapping::IsEnabled());  // the rest of the loading frame and the next
    EXPECT_EQ(LoadState()->Handle(), earlier);

    // Waits for any change, not for PlayingGame, so a request that goes to Failed ends the wait
    // too and shows up in the next check.
    StepUntil([&] { return request->prepareState() != Step_::WaitingForGame; });
    EXPECT_EQ(request->prepareState(), Step_::PlayingGame);
    EXPECT_EQ(track->playHandle, earlier);
    StepUntil([] { return GameStates::IsActive(GameStates::PlayingTrack.Get()); });
    EXPECT_TRUE(GameStates::IsActive(GameStates::PlayingTrack.Get()));
    // Handed over: neither the request nor the state holds it any longer.
    EXPECT_EQ(request->handle(), nullptr);
    EXPECT_EQ(LoadState()->Handle(), nullptr);
    // The test's own BorrowHandle call above is not given back, so a count of 1 means that the
    // request's borrow has ended.
    EXPECT_EQ(Borrows(earlier), 1);
    EXPECT_TRUE(toasts.empty());
}

// Each case shapes the request or its handle; all end Failed with their reason (and toast).
struct FailureCase {
    const char* name;
    // Runs twice per case, first on a scratch handle and then on each handle the services make, so
    // a shape should set values outright and not add to them.
    std::function<void(LoadIntoPlayTest&, LoadTrackRequest::Options&, FakeHandle&)> shape;
    Reason reason;
    // Null means that no toast may appear at all, not that toasts go unchecked.
    const char* toast;
};

class LoadTrackRequestFailureTest : public LoadTrackRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadTrackRequestFailureTest, EndsFailedWithItsReason) {
    const FailureCase& c = GetParam();
    auto setup = Setup({{"Audio System Settings", 0}});
    LoadTrackRequest::Options options = Options(setup);
    FakeHandle* shaped = nullptr;
    // The real handle does not exist yet, so its part of the shape is applied from this hook when
    // the services make it.
    services.configure = [&](FakeHandle& handle) {
        shaped = &handle;
        c.shape(*this, options, handle);
    };
    {  // options are shaped before the request starts
        FakeSetup probe;
        // Takes the handle half of the shape and is thrown away; this call matters for what it
        // does to the options.
        FakeHandle scratch(&probe);
        c.shape(*this, options, scratch);
    }
    auto request = Begin(options);
    ASSERT_NE(request, nullptr);
    StepUntil([&] { return request->prepareState() == Step_::Failed; });
    EXPECT_EQ(request->prepareState(), Step_::Failed);
    EXPECT_EQ(request->failureReason(), c.reason);
    // Compares the whole list, so a second toast, or one in a case that names none, fails the test
    // as well.
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    // A failed request lets the next one start.
    EXPECT_FALSE(request->BlockOtherRequests());
    EXPECT_FALSE(LoadState()->IsAttemptingLoadTrackRequest());
}

// The last argument turns the name field into the test's suffix, so names must be unique and hold
// only letters and digits. Several cases share a reason on purpose of the table's form: each
// reaches it by a different route, such as InvalidSetup from a null setup and from a critical
// handle.
INSTANTIATE_TEST_SUITE_P(
    Reasons, LoadTrackRequestFailureTest,
    ::testing::Values(
        FailureCase{"NoSetup", [](auto&, auto& o, auto&) { o.setup = nullptr; }, Reason::InvalidSetup, nullptr},
        FailureCase{"MissingChart",
                    [](auto&, auto& o, auto&) { static_cast<FakeSetup&>(*o.setup).segments[0].data = LoadIntoPlayTest::Chart("No Such Chart"); },
                    Reason::InvalidTrackData, nullptr},
        FailureCase{"CriticalWhileLoadingHandle",
                    [](auto&, auto&, auto& h) { h.critical = [] { return true; }; }, Reason::InvalidSetup, nullptr},
        FailureCase{"DownloadError", [](auto&, auto&, auto& h) { h.downloadErrors = true; }, Reason::DownloadFailed,
                    "DownloadingError"},
        FailureCase{"NotEnoughEnergy",
                    [](auto& test, auto& o, auto&) {
                        // The offer of extra energy is switched on as well, and the request must
                        // still fail for energy and show no toast.
                        static_cast<FakeSetup&>(*o.setup).energy = 1;
                        test.progression.extraEnergyOffer = true;
                    },
                    Reason::InsufficientEnergy, nullptr},
        FailureCase{"TrialAdWithoutAdverts", [](auto&, auto& o, auto&) { o.showTrialAdFirst = true; },
                    Reason::DownloadFailed, "DownloadingError"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTrackRequestTest, DownloadsUnfinishedHalfASecondAfterTheRequestFailItAnEarlierFinishPasses) {
    for (const bool finishesEarly : {false, true}) {
        SCOPED_TRACE(finishesEarly);
        toasts.clear();
        // Each pass uses another chart, so the second one does not meet the handle pooled by the
        // first and the configure hook runs again.
        auto setup = Setup({{finishesEarly ? "Screen System Settings" : "Audio System Settings", 0}});
        setup->standard = false;
        LoadCharts(*setup);
        FakeHandle* handle = nullptr;
        services.configure = [&](FakeHandle& made) {
            handle = &made;
            // Half done keeps the request in LoadingHandle until the test finishes the download or
            // time runs out.
            made.progress = 0.5f;
        };
        auto request = Begin(Options(setup));
        // Stops here if no handle was made, because the pointer is used below to finish the
        // download.
        ASSERT_NE(handle, nullptr);
        Step(24);  // 0.4 s
        EXPECT_EQ(request->prepareState(), Step_::LoadingHandle);
        if (finishesEarly) handle->progress = 1.0f;
        // 24 + 8 = 32 frames, which at 60 frames a second is about 0.53 s, just over the limit;
        // the early finish came at 0.4 s.
        Step(8);  // past 0.5 s
        if (finishesEarly) {
            EXPECT_NE(request->prepareState(), Step_::Failed);
            EXPECT_TRUE(toasts.empty());
        } else {
            EXPECT_EQ(request->failureReason(), Reason::DownloadTooSlow);
            EXPECT_EQ(toasts, std::vector<std::string>{"NewTrackLoading"});
        }
        // The request must stop blocking before the next pass, or Begin would hand back this one
        // instead of starting another.
        StepUntil([&] { return !request->BlockOtherRequests(); });
        Step(10);
    }
}

TEST_F(LoadTrackRequestTest, TutorialsAreInsertedOnceBeforeTheFirstSegmentThatNeedsThemCompletedOnesNever) {
    // Separate bits, so one segment can ask for several mechanics: Spins | Slides is 6 and Spins |
    // Taps is 10.
    constexpr std::int32_t Spins = 2, Slides = 4, Taps = 8;
    TutorialList* list = Tutorials();
    ASSERT_NE(list, nullptr);
    list->tutorials.resize(3);
    list->tutorials[0].tutorialMechanic = Spins;
    list->tutorials[0].tutorialName = "Spins";
    list->tutorials[0].trackData = AssetReference<>("tour/settings_b", "Screen System Settings");
    list->tutorials[1].tutorialMechanic = Taps;
    list->tutorials[1].tutorialName = "Taps";
    list->tutorials[1].trackData = AssetReference<>("tour/settings_b", "Font Asset System Settings");
    list->tutorials[2].tutorialMechanic = Slides;
    list->tutorials[2].tutorialName = "Slides";
    list->tutorials[2].trackData = AssetReference<>("tour/settings_b", "Hardware Settings");
    list->tutorials[2].HasCompletedTutorial(true);

    // The first segment (6) brings in the Spins tutorial, while Slides is completed and skipped.
    // The second (10) needs Spins again, which is already in, so only Taps is added: two segments
    // become four. The setup's standard flag is left alone here, since clearing it turns tutorials
    // off.
    auto setup = Setup({{"Audio System Settings", Spins | Slides}, {"Career References", Spins | Taps}});
    LoadCharts(*setup);
    auto request = Begin(Options(setup));
    // Relies on the declared order of the states: the list must be final once CreateHandle is
    // reached, and a later state ends the wait too.
    StepUntil([&] { return request->prepareState() >= Step_::CreateHandle; });
    EXPECT_EQ(setup->Charts(), "Screen System Settings;Audio System Settings;Font Asset System Settings;Career References;");
    // Index 2 is the inserted Taps tutorial, which must carry track info as well as a chart.
    EXPECT_EQ(setup->segments[2].info->AssetName(), "Build Settings");
}

TEST_F(LoadTrackRequestTest, AnAdvertNotReadyFailsOnlyWhileItIsWatched) {
    auto ads = std::make_shared<FakeAds>();
    // With an adverts manager installed the request can reach WatchingTrialAd; the failure table
    // covers the same option without one.
    engine::ProcessInstance<IAdsManager>::Install(ads);
    auto setup = Setup({{"Audio System Settings", 0}});
    setup->standard = false;
    LoadCharts(*setup);
    LoadTrackRequest::Options options = Options(setup);
    options.showTrialAdFirst = true;
    auto request = Begin(options);
    StepUntil([&] { return request->prepareState() == Step_::WatchingTrialAd; });
    ASSERT_EQ(request->prepareState(), Step_::WatchingTrialAd);
    EXPECT_EQ(IAnalyticsFront::CurrentWatchAdPlacement, IAnalyticsFront::WatchAdPlacement::trial_main_song);
    ads->success();
    StepUntil([&] { return request->prepareState() == Step_::PlayingGame; });
    ASSERT_EQ(request->prepareState(), Step_::PlayingGame);
    // Late callbacks change nothing of an ended request.
    ads->notReady();
    ads->success();
    ads->close();
    EXPECT_EQ(request->prepareState(), Step_::PlayingGame);
    EXPECT_EQ(request->failureReason(), Reason::None);
    EXPECT_TRUE(toasts.empty());

    // While watched, not ready fails with the downloading error.
    StepUntil([] { return !GameStates::ShouldBeActive(GameStates::LoadIntoPlayingGameState.Get()); });
    // The first request ended in a play, so the test goes back to the world menu before it begins
    // another.
    GameStates::WorldMenu->BecomeActive();
    StepUntil([] { return GameStates::IsActive(GameStates::WorldMenu.Get()); });
    auto second = Begin(options);
    StepUntil([&] { return second->prepareState() == Step_::WatchingTrialAd; });
    ads->notReady();
    // Read with no frame stepped after the callback, so the callback itself must fail the request.
    EXPECT_EQ(second->failureReason(), Reason::DownloadFailed);
    EXPECT_EQ(toasts, std::vector<std::string>{"DownloadingError"});
}

TEST_F(LoadTrackRequestTest, APreMadeHandleIsBorrowedOnceAfterCreateHandle) {
    auto setup = Setup({{"Audio System Settings", 0}});
    setup->standard = false;
    LoadCharts(*setup);
    // Set before the borrow below so that it applies to this handle; being unready, it holds the
    // request in LoadingHandle, where the borrows can be counted.
    services.configure = [](FakeHandle& made) { made.readyToLoad = false; };
    auto mine = std::static_pointer_cast<FakeHandle>(services.BorrowHandle(*setup));
    LoadTrackRequest::Options options = Options(setup);
    options.preMadeHandle = mine;
    auto request = Begin(options);
    ASSERT_EQ(request->prepareState(), Step_::LoadingHandle);
    EXPECT_EQ(request->handle(), mine);
    EXPECT_EQ(Borrows(mine), 2);  // mine and the request's
}

TEST_F(LoadTrackRequestTest, ARequestBegunAfterTheTreeSettledIsSteppedEveryFrame) {
    auto setup = Setup({{"Audio System Settings", 0}});
    setup->standard = false;
    LoadCharts(*setup);
    bool broken = false;
    services.configure = [&](FakeHandle& made) {
        made.readyToLoad = false;
        // Reads the flag by reference, so the test can break the handle later, in a frame of its
        // choosing.
        made.critical = [&broken] { return broken; };
    };
    // Frames with nothing to do: the closed load-into-play state is found settled.
    Step(10);
    auto request = Begin(Options(setup));
    ASSERT_EQ(request->prepareState(), Step_::LoadingHandle);
    Step(3);
    broken = true;
    // One frame must be enough: a request that is no longer stepped would keep its reason at None.
    Step();
    EXPECT_EQ(request->failureReason(), Reason::InvalidSetup);
}

TEST_F(LoadTrackRequestTest, ASecondRequestIsIgnoredWhileTheFirstPreparesAndReplacesItOnceFailed) {
    auto setup = Setup({{"Audio System Settings", 0}});
    setup->standard = false;
    LoadCharts(*setup);
    bool broken = false;
    services.configure = [&](FakeHandle& made) {
        made.readyToLoad = false;
        made.critical = [&broken] { return broken; };
    };
    auto first = Begin(Options(setup));
    ASSERT_EQ(first->prepareState(), Step_::LoadingHandle);
    std::shared_ptr<FakeHandle> firstHandle = services.made.at(0);
    // Begin returns the request in charge, so getting the first one back shows that the new setup
    // was ignored.
    EXPECT_EQ(Begin(Options(Setup({{"Career References", 0}}))), first);

    broken = true;
    Step();
    ASSERT_EQ(first->failureReason(), Reason::InvalidSetup);
    EXPECT_EQ(Borrows(firstHandle), 1);  // the failed request still holds it
    auto second = Begin(Options(Setup({{"Career References", 0}})));
    EXPECT_NE(second, first);
    // The failed request kept its handle until now; being replaced is what makes it let go.
    EXPECT_EQ(first->handle(), nullptr);
}

} // namespace
} // namespace vurn::testing
