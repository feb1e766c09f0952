// Tests of the player service registry: preferred providers, facades without services and statistics.
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/PlayerServiceSeams.h"

#include "engine/scene/GameObject.h"
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/tests/Fixture.h"

namespace vurn::testing {
namespace {

using Manager = PlayerServiceManager;

class TestController final : public IPlayerGameController {
public:
    explicit TestController(int player) : player(player) {}
    int GetPlayerId() override { return player; }
    int player;
};

// Fails its start with an exception. The override writes nothing to the journal, which is why the
// expected start-up journal has no entry for it.
class ThrowingProvider final : public TestProvider {
public:
    ThrowingProvider() : TestProvider(5, "Throwing") {}
    bool Init() override { throw std::runtime_error("no network"); }
};

// Fails its start the quiet way, by answering false. It keeps the base Init, so "Refusing.Init"
// does appear in the journal.
class RefusingProvider final : public TestProvider {
public:
    RefusingProvider() : TestProvider(6, "Refusing") { initResult = false; }
};

// Records which providers were registered when the data services start.
class WatchingProvider final : public TestProvider {
public:
    WatchingProvider() : TestProvider(1, "Watching") {}
    // Runs the base version first, so its own "Watching.InitDataService" entry comes before the
    // "seen" entries. A failed provider still registered at this moment would add a "seen" entry
    // of its own and break the expected order.
    void InitDataService() override {
        TestProvider::InitDataService();
        for (IProvider* provider : Manager::Instance()->GetProviders())
            Journal().push_back("seen " + provider->GetUserUID());
    }
};

class TestInputService final : public IPlayerInputService {
public:
    int Priority() const override { return 0; }
    std::string InputServiceName() override { return "TestInput"; }
    void InitInputService() override { Journal().push_back("Input.Init"); }
    void UpdateInput() override { Journal().push_back("Input.Update"); }
    void GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) override {
        // Adds to the caller's list without emptying it, and hands out pointers into owned. That
        // vector must therefore not grow or shrink while someone holds the result.
        for (auto& controller : owned) controllers.push_back(&controller);
    }
    std::vector<TestController> owned{TestController(0), TestController(1)};
};

class TestStatefulService final : public IServiceWithStates {
public:
    int Priority() const override { return 0; }
    void Init() override { Journal().push_back("Stateful.Init"); }
    void UpdateService() override { Journal().push_back("Stateful.Update"); }
    void Shutdown() override { Journal().push_back("Stateful.Shutdown"); }
};

// Registers another service from its first update.
class RegisteringStatefulService final : public IServiceWithStates {
public:
    int Priority() const override { return 0; }
    void Init() override {}
    void UpdateService() override {
        Journal().push_back("Registering.Update");
        // The exchange sets other to null before registering, so this happens in one update and
        // not again in the following frames. The registration arrives while the manager is in the
        // middle of its frame update, which is the case the test is after.
        if (IService* service = std::exchange(other, nullptr)) Manager::Instance()->RegisterService(service);
    }
    void Shutdown() override {}
    // Borrowed: the test owns the service and must keep it alive until it has been deregistered.
    IService* other = nullptr;
};

// A service that lives on a scene object of its own.
class ComponentProvider final : public engine::MonoBehaviour, public TestProvider {
public:
    ComponentProvider() : TestProvider(2, "Component") {}
};

class RefusingComponentProvider final : public engine::MonoBehaviour, public TestProvider {
public:
    RefusingComponentProvider() : TestProvider(3, "RefusingComponent") { initResult = false; }
};

class TestStatistics final : public IStatisticsService {
public:
    explicit TestStatistics(int value) : value(value) {}
    int Priority() const override { return 0; }
    void SetStatValue(const std::string&, int) override {}
    // Answers any statistic name with the same fixed value, so a test decides the outcome purely
    // by which instances it registers.
    bool TryGetStatValue(const std::string&, int& out) override {
        out = value;
        return true;
    }
    int value;
};

TEST_F(PlayerServicesTest, PreferredProviderFollowsPriorityThenCreationOrder) {
    // The first template number is the priority, the second the number in the name. Provider1 and
    // Provider2 tie at 3 and Provider3 has 1, so the tie decides.
    auto& manager = Start({Type<Provider<3, 1>>(), Type<Provider<3, 2>>(), Type<Provider<1, 3>>()});
    // Among equal priorities the one created later wins.
    EXPECT_EQ(manager.GetPreferredServiceProvider<IProvider>()->GetUserUID(), "Provider2");
    EXPECT_EQ(manager.GetProviders().size(), 3u);
    // A type that already has a registered service is not made a second time; the call answers
    // false.
    EXPECT_FALSE((manager.CreateService<Provider<3, 1>>()));

    // One registered afterwards never wins a tie against an earlier one.
    TestProvider late(3, "Late");
    manager.RegisterService(&late);
    EXPECT_EQ(manager.GetPreferredServiceProvider<IProvider>()->GetUserUID(), "Provider2");
    // The service is a local of this test, so it has to leave the registry before it goes out of
    // scope. The same holds for the other locals registered in these tests.
    manager.DeregisterService(&late, false);

    // A provider of the lowest priority is never chosen, not even alone.
    TestProvider lowest(INT_MIN, "Lowest");
    EXPECT_EQ(manager.GetPreferredServiceProvider<IWebService>(), nullptr);
    EXPECT_EQ(manager.GetPreferredServiceProvider<IStatisticsService>(), nullptr);
    // Walks over a copy, because deregistering changes the registry's own list during the loop.
    for (IService* service : std::vector<IService*>(manager.RegisteredServices())) manager.DeregisterService(service, false);
    manager.RegisterService(&lowest);
    EXPECT_EQ(manager.GetProviders().size(), 1u);
    EXPECT_EQ(manager.GetPreferredServiceProvider<IProvider>(), nullptr);
    EXPECT_EQ(manager.GetPreferredServiceProvider<ISmallDataService>(), nullptr);
    manager.DeregisterService(&lowest, false);
}

TEST_F(PlayerServicesTest, FacadesWithoutServicesGiveTheirDefaults) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    EXPECT_EQ(manager.GetDisplayName(), "Anonymous");
    EXPECT_EQ(manager.CurrentLanguage(), SupportedLanguage::Unknown);
    // A provider is registered, but it does not count as signed in, so the stricter query finds
    // nothing.
    EXPECT_EQ(manager.GetPreferredSignedInServiceProvider<IProvider>(), nullptr);
    int value = 7;
    EXPECT_FALSE(manager.TryGetStatValue("Plays", value));
    // A failed lookup must leave the caller's variable alone, so a fallback put there beforehand
    // survives.
    EXPECT_EQ(value, 7);
    // Starts as a success so that the false checked below can come only from the callback. The
    // check follows directly after Login, so the callback has to run before Login returns.
    PSMLoginResult login{true, "", "", ""};
    manager.Login([&](PSMLoginResult result) { login = result; });
    EXPECT_FALSE(login.success);
    EXPECT_EQ(login.result, "Unsupported");
}

TEST_F(PlayerServicesTest, StatisticTakesTheLargestValueIncludingTheOnePassedIn) {
    auto& manager = Start({});
    TestStatistics five(5), nine(9);
    manager.RegisterService(&five);
    manager.RegisterService(&nine);
    // The 7 passed in lies between the two answers, 5 and 9; the largest of the three is expected.
    int value = 7;
    EXPECT_TRUE(manager.TryGetStatValue("Plays", value));
    EXPECT_EQ(value, 9);
    manager.DeregisterService(&five, false);
    manager.DeregisterService(&nine, false);
}

TEST_F(PlayerServicesTest, AFailingProviderIsRemovedAndTheOtherServicesStillStart) {
    // Has to be set before Start, which creates the manager at once and fills in the platform list
    // alone. The fixture empties both lists afterwards, so they don't leak into the next test.
    Manager::CommonServiceTypes() = {Type<TestInputService>(), Type<TestStatefulService>()};
    auto& manager = Start({Type<ThrowingProvider>(), Type<RefusingProvider>(), Type<WatchingProvider>()});

    // One error for each failure: the exception's own text for the throwing provider, and a
    // message about the answer for the refusing one.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no network"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "answered false"), 1);
    ASSERT_EQ(manager.GetProviders().size(), 1u);
    EXPECT_EQ(manager.GetProviders()[0]->GetUserUID(), "Watching");
    // Both were gone before any data service started; the rest started in order.
    const std::vector<std::string> expected{"Refusing.Init", "Watching.Init", "Watching.InitDataService",
                                            "seen Watching", "Input.Init", "Stateful.Init"};
    EXPECT_EQ(Journal(), expected);
    // The settings store is made even though two of the three providers failed.
    EXPECT_NE(Manager::Settings, nullptr);

    // A second creation makes and starts nothing.
    Journal().clear();
    Manager::CreateInstance();
    EXPECT_EQ(Manager::Instance(), &manager);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(PlayerServicesTest, EachFrameUpdatesInputThenDataThenStatefulAndPauseAndQuitForceTheWrites) {
    Manager::CommonServiceTypes() = {Type<TestInputService>(), Type<TestStatefulService>()};
    Start({Type<Provider<0, 1>>()});
    // Drops the start-up entries, so the comparison below sees a single frame.
    Journal().clear();
    Step();
    const std::vector<std::string> frame{"Input.Update", "Provider1.UpdateDataService", "Stateful.Update"};
    EXPECT_EQ(Journal(), frame);

    auto& manager = *Manager::Instance();
    EXPECT_EQ(manager.GetAllGameControllers().size(), 2u);
    std::vector<IPlayerGameController*> second;
    manager.GetAllControllersForPlayerId(second, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->GetPlayerId(), 1);
    // No controller belongs to player 7, and the entry found for player 1 is still there: results
    // are added to the caller's vector, which is not emptied first.
    manager.GetAllControllersForPlayerId(second, 7);
    EXPECT_EQ(second.size(), 1u);
    struct MappingOff : IInputMappingSwitch {
        bool InputMappingIsEnabled() override { return false; }
    };
    auto off = std::make_shared<MappingOff>();
    // While the switch answers false, the manager reports no controllers at all, although the
    // input service still owns two. The switch is installed for the whole process and has to be
    // cleared again, or later tests would run without controllers.
    engine::ProcessInstance<IInputMappingSwitch>::Install(off);
    EXPECT_TRUE(manager.GetAllGameControllers().empty());
    engine::ProcessInstance<IInputMappingSwitch>::Clear();

    // Pausing forces the data writes too (the application may never come back).
    Journal().clear();
    engine::Engine::SetApplicationPaused(true);
    // Pausing reaches the data service but not the stateful one, whose Shutdown is kept for
    // quitting.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Provider1.ShutDownDataService"});
    engine::Engine::SetApplicationPaused(false);
    // The journal was not cleared in between, so the unchanged single entry shows that resuming
    // triggers no further write.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Provider1.ShutDownDataService"});

    Journal().clear();
    engine::Engine::Quit();
    // Data is written before the stateful services shut down, and the earlier pause does not make
    // quitting skip the write.
    const std::vector<std::string> quit{"Provider1.ShutDownDataService", "Stateful.Shutdown"};
    EXPECT_EQ(Journal(), quit);
}

TEST_F(PlayerServicesTest, TheFrameUpdateFollowsServicesRegisteredAndRemovedBeforeIt) {
    auto& manager = Start({});
    TestStatefulService stateful;
    RegisteringStatefulService registering;
    registering.other = &stateful;
    manager.RegisterService(&registering);
    using Calls = std::vector<std::string>;
    // Runs one frame and returns a copy of what it recorded. Clearing first keeps entries of
    // earlier frames out of the result.
    const auto frame = [this] {
        Journal().clear();
        Step();
        return Journal();
    };
    // One registered during the update is called from the next frame on.
    EXPECT_EQ(frame(), Calls{"Registering.Update"});
    // Services of equal priority are updated in the order they were registered here, so the
    // newcomer comes second.
    EXPECT_EQ(frame(), (Calls{"Registering.Update", "Stateful.Update"}));
    manager.DeregisterService(&registering, false);
    EXPECT_EQ(frame(), Calls{"Stateful.Update"});
    manager.DeregisterService(&stateful, false);
    // With both services gone a frame records nothing, which also shows that no pointer to the
    // removed locals is still being called.
    EXPECT_EQ(frame(), Calls{});
}

TEST_F(PlayerServicesTest, ManagerLivesOnAHiddenObjectThatSurvivesSceneLoads) {
    auto& manager = Start({});
    ASSERT_NE(manager.gameObject(), nullptr);
    EXPECT_EQ(manager.gameObject()->name(), "@Player Service Manager");
    // DontSave keeps the object out of saved scenes, and living in the engine's scene for
    // persistent objects, checked next, keeps it alive when another scene loads.
    EXPECT_TRUE(engine::HasFlag(manager.gameObject()->hideFlags(), engine::HideFlags::DontSave));
    EXPECT_EQ(manager.gameObject()->scene().name(), engine::SceneManager::kDontDestroyOnLoadName);
}

TEST_F(PlayerServicesTest, ComponentServicesLiveUnderTheManagerAndARefusedOneIsDestroyed) {
    auto& manager = Start({Type<ComponentProvider>(), Type<RefusingComponentProvider>()});
    ASSERT_EQ(manager.GetProviders().size(), 1u);
    // The registry lists services by interface, so a cast across to the concrete component is
    // needed to reach its scene object.
    auto* component = dynamic_cast<ComponentProvider*>(manager.GetProviders()[0]);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->gameObject()->transform()->parent(), manager.gameObject()->transform());
    // Searching backwards from position 0 can match nowhere but at the start, so this tests for a
    // leading "@".
    EXPECT_EQ(component->gameObject()->name().rfind("@", 0), 0u);
    // Two component services were made. A count of 1 shows that the refused one's scene object
    // went too, not just its registration; otherwise an idle child would stay under the manager.
    EXPECT_EQ(manager.gameObject()->transform()->childCount(), 1);
}

TEST_F(PlayerServicesTest, CustomPlayerIdIsMadeOnceAsALowerCaseGuid) {
    auto& manager = Start({});
    // Removes any id stored by an earlier run, so that the first call really has to make one. The
    // key is deleted again at the end to leave the preferences as other tests expect them.
    engine::PlayerPrefs::DeleteKey("localPlayerCustomID");
    const std::string id = manager.GetCustomPlayerId();
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The groups are 8, 4, 4, 4 and 12 digits long, which puts the dashes at 8, 13, 18 and 23
        // and gives 32 digits plus 4 dashes, 36 characters.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) && !std::isupper(id[i])) << id;
    }
    // The second call must return the stored id; a fresh one would make the same player look like
    // a new one.
    EXPECT_EQ(manager.GetCustomPlayerId(), id);
    engine::PlayerPrefs::DeleteKey("localPlayerCustomID");
}

TEST_F(PlayerServicesTest, ClearCacheRaisesTheGenerationByOne) {
    Start({});
    // Both numbers are static and may have been raised before, so the test compares with readings
    // taken first instead of fixed values.
    const int generation = Manager::CurrentGenerationId();
    const int changes = Manager::CurrentGenerationChangeCounter()->ChangeCount();
    Manager::ClearCache();
    EXPECT_EQ(Manager::CurrentGenerationId(), generation + 1);
    // One clearing counts as exactly one change, so code watching the counter reacts once.
    EXPECT_EQ(Manager::CurrentGenerationChangeCounter()->ChangeCount(), changes + 1);
}

} // namespace
} // namespace vurn::testing
