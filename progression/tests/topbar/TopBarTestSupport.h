/*
 * Builds in code the smallest top bar that the reward tests can run against, along with a game
 * whose manager holds the counter states. SetUp announces the game and registers the fake menus. A
 * test then calls MakeBar, changes fields if it needs to, and calls Wake to let the bar start.
 * From there it steps frames with Seconds and reads the results through State, Flying and Shown.
 * State needs the manager that SetUp made, and Flying needs a bar, so the order of these calls
 * matters.
 */
#pragma once
// A tour game with its reward counter states, a top bar with the fields its
// tests read (texts, landing rects, a flying icon template, medal images),
// a fake of the tour menus the bar asks, and a few helpers.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichTextUI.h"
#include "progression/game/DoraRevi.h"
#include "progression/tests/ProgressionFixture.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "progression/topbar/PlayerLevelBarServices.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn::progression_testing {

// Stands in for the tour menus: it records requested tab changes and answers from plain public
// fields, so a test can set up any answer beforehand.
class FakeTopBarMenus : public IPlayerLevelBarServices {
public:
    struct TabChange {
        GameStateManager::GameState type;
        ChangeTabFrom source;
    };
    std::vector<TabChange> tabChanges;
    std::optional<GameStateManager::GameState> activeTab;
    engine::Transform* optionsTabIcon = nullptr;
    std::string dailyTab;

    // Besides recording the request, this makes the tab the active one, so a bar that asks
    // straight afterwards gets the tab it requested.
    void ChangeMenuTab(GameStateManager::GameState type, ChangeTabFrom source) override {
        tabChanges.push_back({type, source});
        activeTab = type;
    }
    std::optional<GameStateManager::GameState> ActiveTabType() const override { return activeTab; }
    engine::Transform* OptionsTabIcon() const override { return optionsTabIcon; }
    // The view points into the string member, so it holds only until a test assigns that string
    // again.
    std::string_view DailyMenuActiveTabName() const override { return dailyTab; }
};

class TopBarTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        engine::GameObject* game = Make("DoraRevi");
        // The counter states come from the game's manager, which exists only after this call. The
        // assertion below stops the setup at once if it is absent, because State would otherwise
        // dereference null.
        DoraRevi::GameSceneInstantiated(game);
        ASSERT_NE(ItemAmountDisplayManager::Instance(), nullptr);
        engine::ProcessInstance<IPlayerLevelBarServices>::InstallSelf(&menus);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture, so it is removed before the
        // base teardown and before the fixture itself goes away.
        engine::ProcessInstance<IPlayerLevelBarServices>::Remove(&menus);
        ProgressionTest::TearDown();
    }

    // Valid only for kinds 1 to 8 and while the game exists. NEW_TRACK and kinds out of range have
    // no state, and the lookup gives null for them.
    static ItemAmountDisplayManager::RewardStateForUnlockType& State(UnlockType type) {
        return *ItemAmountDisplayManager::Instance()->GetRewardState(type);
    }
    // Steps frames until `seconds` have passed (60 a second).
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    static engine::RichTextUI* Text(const std::string& name, engine::Transform* parent) {
        return MakeRect(name, parent)->gameObject()->AddComponent<engine::RichTextUI>();
    }
    static engine::RectTransform* At(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
        engine::RectTransform* rect = MakeRect(name, parent);
        // Set after the rect has its parent, so the given point is where it ends up, whatever the
        // parent's own position.
        rect->SetPosition(position);
        return rect;
    }

    // A top bar with texts, landing rects at (100 × kind, 1000), a flying icon
    // template and three medal containers; made inactive, so a test may change
    // fields before it wakes (`Wake`).
    PlayerLevelBar* MakeBar() {
        engine::GameObject* object = MakeRect("Top Bar")->gameObject();
        // Switched off before the component is added, so the bar does not start with its fields
        // still empty. Wake switches it on once they are filled.
        object->SetActive(false);
        engine::Transform* root = object->transform();
        bar = object->AddComponent<PlayerLevelBar>();
        bar->moverTransform = MakeRect("Mover", root);
        engine::Transform* mover = bar->moverTransform.Get();
        // A straight line from 0 to 1 keeps the drop even, without overshoot.
        bar->levelBarDropCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        bar->crystalAmount = Text("Crystals", mover);
        bar->crystalRequiredAmount = Text("Crystals Required", mover);
        bar->batteriesCount = Text("Batteries", mover);
        bar->energyAmount = Text("Energy", mover);
        bar->countdownUntilNextBattery = Text("Countdown", mover);
        bar->goldAmount = Text("Gold", mover);
        bar->shieldAmount = Text("Shields", mover);
        bar->revialAmount = Text("Revivals", mover);
        bar->maxHpText = Text("Max Hp", mover);
        bar->revivalHpText = Text("Revival Hp", mover);
        bar->coinBonusText = Text("Bonus", mover);
        bar->useBatteryResAnimation.text = Text("Battery Pop", mover);
        bar->useCoinsResAnimation.text = Text("Coin Pop", mover);
        // Each landing rect has a place of its own, so the position of a landed icon tells which
        // kind it went to. Shields, for example, end at x = 600.
        bar->maxHealthIconPosition = At("Max Health Icon", mover, {100, 1000, 0});
        bar->revivalPercentIconPosition = At("Revival Percent Icon", mover, {200, 1000, 0});
        bar->goldBonusIconPosition = At("Bonus Icon", mover, {300, 1000, 0});
        bar->getEnergyIconPosition = At("Energy Icon", mover, {400, 1000, 0});
        bar->getRevivalIconPosition = At("Revival Icon", mover, {500, 1000, 0});
        bar->getShieldIconPosition = At("Shield Icon", mover, {600, 1000, 0});
        bar->getGoldIconPosition = At("Gold Icon", mover, {700, 1000, 0});
        bar->getCrystalIconPosition = At("Crystal Icon", mover, {800, 1000, 0});

        engine::GameObject* iconTemplate = MakeRect("Fly Icon Template", root)->gameObject();
        // The template stays inactive and is never in the list that Flying reads, so it is not
        // counted as an icon.
        iconTemplate->SetActive(false);
        auto* icon = iconTemplate->AddComponent<RewardFlyAnimationIcon>();
        icon->increaseMark = MakeRect("Increase Mark", iconTemplate->transform())->gameObject();
        bar->rewardFlyAnimationTemplate = icon;
        bar->rewardFlyContainer = MakeRect("Fly Container", root);

        bar->medalsContainersContainer = MakeRect("Medal Containers", mover)->gameObject();
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* container =
                MakeRect("Medal " + std::to_string(i), bar->medalsContainersContainer->transform());
            // Each container needs a count text and an icon rect that carries the raw image
            // component. The icons stand at x = 1000, 1050 and 1100, so medals can be told apart
            // by place.
            Text("Count", container);
            engine::RectTransform* iconRect = At("Icon", container, {1000.0f + 50.0f * i, 1000, 0});
            iconRect->gameObject()->AddComponent<SetRawImageFromRenderTexture>();
            bar->medalContainers.push_back(container->gameObject());
        }
        bar->getMedalUIsContainer = MakeRect("Flying Medals", root);
        engine::GameObject* medalTemplate = MakeRect("Flying Medal", root)->gameObject();
        medalTemplate->SetActive(false);
        bar->getMedalUI = medalTemplate->AddComponent<engine::RawImage>();
        // Kept low on purpose of the pool test: a third medal in the air already forces the pool
        // to grow.
        bar->getMedalUIStartNum = 2;
        // Placed outside the bar and away from the landing rects, so an icon that was redirected
        // here cannot be mistaken for one that landed normally. Tests may set it to null.
        menus.optionsTabIcon = At("Options Tab Icon", nullptr, {1200, 50, 0});
        return bar;
    }
    void Wake() { bar->gameObject()->SetActive(true); }

    // The active flying icons.
    std::vector<RewardFlyAnimationIcon*> Flying() const {
        std::vector<RewardFlyAnimationIcon*> icons;
        // The bar's list also keeps icons that have landed and been switched off, and a handle may
        // be empty, so both are skipped. The order of the list is kept, which lets a test take the
        // first entry as its only icon.
        for (const auto& icon : bar->rewardFlyAnimObjList)
            if (icon && icon->gameObject()->activeSelf()) icons.push_back(icon.Get());
        return icons;
    }
    // An empty handle reads as an empty string, so a lost reference shows up as a failed
    // comparison and not as a crash.
    static std::string Shown(const engine::Handle<engine::RichTextUI>& text) { return text ? text->text() : ""; }

    FakeTopBarMenus menus;
    // Null until MakeBar runs or a test assigns a bar of its own. Wake and Flying dereference it
    // without a check.
    PlayerLevelBar* bar = nullptr;
};

} // namespace vurn::progression_testing
