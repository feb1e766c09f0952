// Tests of the menu hints: when they start, how they end and complete, the spotlight's touch filter and chains.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/testing/LogCapture.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/states/GameState.h"
#include "play/Track.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "ui/tutorials/TutorialListLookup.h"
#include "ui/tutorials/TutorialPopupMenu.h"
#include "ui/tutorials/TutorialSeams.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {
namespace {

using Hint = TutorialHintName;
using State = GameStateManager::GameState;

// Drives the hint manager through its real triggers, the static events for a state change and a
// stopped track, as well as by direct calls, and observes it frame by frame. The fake menus decide
// which hints are wanted, while completion is read back from player data kept by a memory
// provider. A hint moves through three stages: it starts and dims the screen, its spotlight closes
// in on the control, and ending it fades the overlay out before completion is stored. Since the
// services, events and player data are shared by the process, the fixture installs and clears them
// around each test.
class FakeMenus : public ITutorialMenuServices {
public:
    // Answers for the item-select state, in turn; the last one repeats.
    std::vector<bool> itemSelect{false};
    // Counts the item-select questions alone; questions about other states return before reaching
    // it.
    std::size_t asked = 0;
    int shields = 0;
    bool careerUnlocked = false;
    bool startsOnSong = true;
    engine::Toggle* toggle = nullptr;
    int uploads = 0;

    bool IsGameStateActive(State state) override {
        if (state != State::ItemSelectMenu) return false;
        // The index stops at the last entry: with {true, false} the first question gets true and
        // later ones false. The list must not be empty, because size() - 1 would wrap round and
        // the lookup would run past the end.
        const bool answer = itemSelect[std::min(asked, itemSelect.size() - 1)];
        ++asked;
        return answer;
    }
    int ShieldCount() override { return shields; }
    bool IsCareerUnlocked() override { return careerUnlocked; }
    bool PlayStartsOnASong() override { return startsOnSong; }
    engine::Toggle* ShieldToggle() override { return toggle; }
    void UploadTutorialDataToServer() override { ++uploads; }
};

class UITutorialManagerTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        engine::ProcessInstance<ITutorialMenuServices>::Install(menus);
        Make("Conductor")->AddComponent<Track>();

        engine::RectTransform* overlay = MakeRect("Overlay");
        mask = overlay->gameObject()->AddComponent<engine::Image>();
        manager = overlay->gameObject()->AddComponent<UITutorialManager>();
        manager->tutorialMask = mask;
        // Shield must stay the first entry, as one test changes its timing through index 0. The
        // radii differ so that a test can tell from the radius whose spotlight is showing.
        manager->hintMaskSettings = {{Hint::Shield, 50, 0, 0.2f, {10, 10}},
                                     {Hint::CareerMode, 30, 0, 0.2f, {}},
                                     {Hint::CareerBlank, 20, 0, 0.2f, {}},
                                     {Hint::CareerPerformMix, 40, 0, 0.2f, {}}};
        // Four entries are needed because Shield shows the text at index 3.
        for (const char* name : {"Text1", "Text2", "Text3", "Text4"})
            manager->tutorialHintTextList.push_back(Make(name, overlay));
        engine::RectTransform* shield = MakeRect("ShieldToggle");
        // The touch test measures its offsets from this point, (100, 50).
        shield->SetPosition({100, 50, 0});
        menus->toggle = shield->gameObject()->AddComponent<engine::Toggle>();
        engine::RectTransform* popup = MakeRect("CareerPopup");
        career = popup->gameObject()->AddComponent<TutorialPopupMenu>();
        career->mover = MakeRect("Mover", popup);
        // The popup starts hidden, so finding it active later proves that a hint opened it.
        popup->gameObject()->SetActive(false);
        manager->careerIntroPanel = career;
        Step();  // Start: the overlay hides itself
    }
    // The services go first because they point at a toggle that belongs to the scene. The provider
    // list is emptied last, so that the next test starts without this one's save provider.
    void TearDown() override {
        engine::ProcessInstance<ITutorialMenuServices>::Clear();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
    // The result of GetValue is dereferenced unchecked, so the key has to be one the player data
    // knows.
    static int Value(const char* key) { return PlayerServiceManager::Instance()->GetValue(key)->Value(); }
    // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
    // frame, so 0.3 s gives 18 frames even if the product comes out just under 18.
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Sets up the conditions for the Shield hint: the item select active at each question and one
    // shield owned.
    void ShieldWanted() {
        menus->itemSelect = {true};
        menus->shields = 1;
    }

    // Shared with the installed service, so a test can change the answers while the manager is
    // using them.
    std::shared_ptr<FakeMenus> menus = std::make_shared<FakeMenus>();
    engine::Image* mask = nullptr;
    UITutorialManager* manager = nullptr;
    TutorialPopupMenu* career = nullptr;
};

TEST_F(UITutorialManagerTest, AStateChangeIntoTheItemSelectStartsShieldAndOnlyItsToggleOnCompletesIt) {
    ASSERT_FALSE(manager->gameObject()->activeSelf());
    ShieldWanted();
    GameState::OnAnyStateChanged().Raise(nullptr);
    // This is set inside the raise itself, before a frame passes; the current hint name and the
    // text are looked at once the spotlight has settled.
    EXPECT_EQ(manager->currentlyShowingForHint, Hint::Shield);
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(mask->color().a, 0.6f);

    Seconds(0.3);  // the spotlight settles and the hint text shows
    EXPECT_EQ(manager->currentHintName, Hint::Shield);
    EXPECT_TRUE(manager->tutorialHintTextList[3]->activeSelf());
    EXPECT_FALSE(manager->tutorialHintTextList[0]->activeSelf());
    // The first hint after start-up completes nothing, yet asks for an upload.
    EXPECT_EQ(menus->uploads, 1);
    EXPECT_EQ(Value(UITutorialManager::KEY_SHIELD_TUTORIAL), 0);

    // Calls the toggle handler directly, since the toggle is off already and setting it off again
    // would be no change.
    manager->HintToggleChangled(false);  // off: nothing
    Seconds(0.2);
    EXPECT_EQ(manager->currentHintName, Hint::Shield);
    menus->toggle->SetIsOn(true);
    Step(3);  // mid-fade
    // Completion is stored when the fade ends, not when the toggle changes: after 3 frames the
    // value is still 0, and 6 frames later it is 1.
    EXPECT_EQ(Value(UITutorialManager::KEY_SHIELD_TUTORIAL), 0);
    Seconds(0.1);
    EXPECT_EQ(Value(UITutorialManager::KEY_SHIELD_TUTORIAL), 1);
    EXPECT_EQ(manager->currentlyShowingForHint, Hint::None);
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_TRUE(UITutorialManager::IsTutorialCompleted(Hint::Shield));
    // Completed: a later state change starts nothing.
    GameState::OnAnyStateChanged().Raise(nullptr);
    // The item select is still active and a shield is still owned, so the stored completion is
    // what keeps the hint away.
    EXPECT_FALSE(manager->gameObject()->activeSelf());
}

TEST_F(UITutorialManagerTest, HintsAreCheckedInAscendingOrderAndAtMostOneStartsPerCheck) {
    ShieldWanted();
    menus->itemSelect = {true, false};  // the item select is active for Shield's question only
    // With the career unlocked and the item select inactive, CareerBlank has what it needs to
    // open, so its closed popup shows that the check ended at Shield.
    menus->careerUnlocked = true;
    manager->CheckAnyTutorialsWanted(true, true);
    EXPECT_EQ(manager->currentlyShowingForHint, Hint::Shield);
    EXPECT_FALSE(career->gameObject()->activeSelf());  // CareerBlank was never asked
    {
        engine::testing::LogCapture log;
        // A value the manager has no rule for gives false and logs one error instead of failing.
        EXPECT_FALSE(manager->ShouldShowTutorial(static_cast<Hint>(8), true, true));
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "tutorialHintName"), 1);
    }
    EXPECT_FALSE(manager->ShouldShowTutorial(Hint::Upgrade, true, true));  // only started by other hints
}

TEST_F(UITutorialManagerTest, ARestartedPlayVoidsOneCheckThenCareerBlankOpensItsPopup) {
    menus->careerUnlocked = true;
    manager->isReplayStop = true;
    // This stop uses up the replay flag and starts no hint; the next stop finds the flag cleared
    // and runs the check.
    Track::OnStopTrack().Raise();
    EXPECT_FALSE(manager->isReplayStop);
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    Track::OnStopTrack().Raise();
    EXPECT_EQ(manager->currentlyShowingForHint, Hint::CareerBlank);
    EXPECT_TRUE(career->gameObject()->activeSelf());
    // The fixture's entry for this hint holds no 1.0, so starting the hint has rewritten the delay
    // in the stored settings.
    EXPECT_FLOAT_EQ(manager->GetHintMaskSettings(Hint::CareerBlank).delay, 1.0f);  // not from the world menu
}

TEST_F(UITutorialManagerTest, WhileClosingEveryTouchIsCaughtThenOnlyTheSpotlightLetsTouchesThrough) {
    // Gives the distance from a point to a box of the given half size, with signs ignored. For (5,
    // 6) and (2, 2) the overshoot is (3, 4), so the distance is 5; (-1, 1.5) lies inside and gives
    // 0.
    EXPECT_FLOAT_EQ(UITutorialManager::udRoundBox({5, 6}, {2, 2}), 5.0f);
    EXPECT_FLOAT_EQ(UITutorialManager::udRoundBox({-1, 1.5f}, {2, 2}), 0.0f);
    ShieldWanted();
    manager->ShowTutorialMask(Hint::Shield);
    const engine::Vector2 center = manager->currentCenter;
    // True means that the overlay takes the touch, false that it falls through to the control
    // below.
    EXPECT_TRUE(manager->IsRaycastLocationValid(center, nullptr));  // closing: caught even at the centre
    Seconds(0.3);
    ASSERT_FLOAT_EQ(manager->currentRadius, 50.0f);
    // A touch passes while its distance to a box of half size (10, 10) is less than the radius 50.
    // Offset (59, 9) overshoots by (49, 0) and passes; (60, 0) is exactly 50 away and is caught;
    // (50, 50) overshoots by (40, 40), about 56.6, and is caught although neither coordinate
    // reaches 60.
    const struct {
        engine::Vector2 offset;
        bool caught;
    } cases[] = {{{0, 0}, false}, {{55, 0}, false}, {{59, 9}, false}, {{60, 0}, true}, {{50, 50}, true}};
    for (const auto& c : cases) {
        const engine::Vector2 screen = engine::Vector2(100, 50) + c.offset;
        EXPECT_EQ(manager->IsRaycastLocationValid(screen, nullptr), c.caught) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(UITutorialManagerTest, ANewHintStopsTheEarlierSpotlightSoItCannotTakeTheTextBack) {
    manager->hintMaskSettings[0].delay = 0.5f;
    manager->hintMaskSettings[0].duration = 1.0f;
    manager->ShowTutorialMask(Hint::Shield);
    Step(6);
    manager->ShowTutorialMask(Hint::CareerMode);
    // Shield was replaced after 6 frames, 0.1 s into its 0.5 s delay. Left running, it would have
    // finished about 1.4 s into this wait and put back its own name and radius 50.
    Seconds(2.0);
    EXPECT_EQ(manager->currentHintName, Hint::CareerMode);
    EXPECT_FLOAT_EQ(manager->_maskRadius, 30.0f);
    ASSERT_NE(manager->maskMaterial, nullptr);
    EXPECT_FLOAT_EQ(manager->maskMaterial->GetFloat("_Radius"), 30.0f);
}

// Ending the hint takes a fade, after which its completion is stored and the next hint of the
// chain starts by itself. The overlay therefore ends up active again instead of hidden.
TEST_F(UITutorialManagerTest, EndingCareerModeCompletesItAndStartsThePerformMixHint) {
    manager->ShowTutorialMask(Hint::CareerMode);
    Seconds(0.3);
    manager->ClosePopupPanel();
    Seconds(0.2);
    EXPECT_EQ(Value(UITutorialManager::KEY_CAREER_MODE_TUTORIAL), 1);
    EXPECT_EQ(manager->currentlyShowingForHint, Hint::CareerPerformMix);
    EXPECT_TRUE(manager->gameObject()->activeSelf());
}

// Mechanics are bit flags, and an entry matches when it shares a bit with the request. Asking for
// Spins and Taps together gives Taps because it stands earlier in the list, whatever the order in
// the request. None has no bit to share and Checkpoint is not listed, so both give null.
TEST(TutorialListLookup, FindsTheFirstTutorialSharingAMechanic) {
    TutorialList list;
    for (auto [mechanic, name] : {std::pair{TutorialMechanic::Beats, "Beats"}, std::pair{TutorialMechanic::Taps, "Taps"},
                                  std::pair{TutorialMechanic::Spins, "Spins"}}) {
        TutorialList::TutorialReference reference;
        reference.tutorialMechanic = static_cast<std::int32_t>(mechanic);
        reference.tutorialName = name;
        list.tutorials.push_back(reference);
    }
    const auto both = static_cast<TutorialMechanic>(static_cast<int>(TutorialMechanic::Spins) |
                                                    static_cast<int>(TutorialMechanic::Taps));
    ASSERT_NE(GetTutorialReferenceForMechanic(list, both), nullptr);
    EXPECT_EQ(GetTutorialReferenceForMechanic(list, both)->tutorialName, "Taps");
    EXPECT_EQ(GetTutorialReferenceForMechanic(list, TutorialMechanic::None), nullptr);
    EXPECT_EQ(GetTutorialReferenceForMechanic(list, TutorialMechanic::Checkpoint), nullptr);
}

} // namespace
} // namespace vurn
