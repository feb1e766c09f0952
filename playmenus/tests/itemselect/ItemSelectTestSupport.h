/*
 * Builds a play parked in the item select state and puts recording fakes in place of the services
 * around it. SetUp installs the fakes on top of the base fixture and keeps plain pointers to them.
 * A test then calls PlayAt and MakeMenu, moves time with Frames, and reads back what the fakes
 * stored. Shield counts go through the player service under the same key that the selector is
 * given. The menu, selector and toggle pointers stay null until MakeMenu runs.
 */
#pragma once
// A conductor over songs made in memory, waiting in the item select state,
// with the menu, a shield selector, the player's values, the tour's values
// and an advert front the test answers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Toggle.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffect.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/LoadRequestServices.h"
#include "judging/Wheel.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackRulesTestSupport.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "playmenus/itemselect/ItemSelectMenu.h"
#include "playmenus/itemselect/ItemSelector.h"

namespace vurn::testing {

// Answers come straight from public fields, so a test can change one between frames and the next
// call sees it.
class FakeTour : public ITrackTour {
public:
    // Reading a name that was never set inserts it with 0, so TourValue cannot tell an unset value
    // from a zero.
    std::map<std::string, int> values;
    bool offersManager = true, tempMaxHpMenu = true, ignored = false, ready = true, offerOpen = false;
    int interval = 2;
    // One delay per ShowTempMaxHpMenu call, in call order, so the size is also the number of times
    // the menu was requested.
    std::vector<float> shownAfter;

    int TourValue(const std::string& name) override { return values[name]; }
    void SetTourValue(const std::string& name, int value) override { values[name] = value; }
    bool NetWorkAndAdIsReady() override { return ready; }
    bool HasOffersManager() override { return offersManager; }
    // While ignored is set the answer is 4 and interval is not consulted. ClearTempMaxHpIgnored
    // brings interval back, which is 2 unless a test changes it.
    int TempMaxHpMenuDisplayInterval() override { return ignored ? 4 : interval; }
    bool HasTempMaxHpMenu() override { return tempMaxHpMenu; }
    void ShowTempMaxHpMenu(float delay) override { shownAfter.push_back(delay); }
    void ClearTempMaxHpIgnored() override { ignored = false; }
    bool AnyOfferMenusOpen() override { return offerOpen; }
};

// Keeps the advert's callbacks for the test to answer.
class FakeAds : public IAdsManager {
public:
    // Empty until the first request. Calling an empty std::function throws std::bad_function_call,
    // so asked must be above 0 before a test answers.
    std::function<void()> success, close, notReady;
    int asked = 0;
    // Returns without answering, which leaves the request pending until the test calls a stored
    // callback. A second request overwrites the callbacks of the first, and the fourth callback is
    // dropped.
    void TryPlayRewardedAd(std::function<void()> onSuccess, std::function<void()> onClose,
                           std::function<void()> onNotReady, std::function<void()>) override {
        ++asked;
        success = std::move(onSuccess);
        close = std::move(onClose);
        notReady = std::move(onNotReady);
    }
};

// Names the first clip of every effect played.
class RecordingSoundPlayer : public ISoundEffectPlayer, public ISoundEffectPlayerMaker {
public:
    std::vector<std::string> played;
    engine::AudioSource* PlayOneShot(const SoundEffect& effect, float) override {
        // An effect without clips is recorded as an empty string, so the list still counts the
        // call and front() is not used on an empty list.
        played.push_back(effect.clips.empty() ? "" : effect.clips.front());
        // No audio source exists here, so code under test has to cope with a null result.
        return nullptr;
    }
    // Maker and player are one object, so sounds requested through separately made players land in
    // one list in play order. The pointer is borrowed and must not be deleted.
    ISoundEffectPlayer* MakeSoundEffectPlayer() override { return this; }
};

class ItemSelectTest : public TrackRulesTest {
protected:
    // The base SetUp runs first because the track and the seams used below belong to the base
    // fixture.
    void SetUp() override {
        TrackRulesTest::SetUp();
        engine::ProcessInstance<ITrack>::Install(track.get());
        // The memory provider is listed before CreateInstance so that it is already there when the
        // service manager is built.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        tour = &seams.Install<ITrackTour, FakeTour>();
        ads = &seams.Install<IAdsManager, FakeAds>();
        sounds = &seams.Install<ISoundEffectPlayerMaker, RecordingSoundPlayer>();
        engine::GameObject* owner = engine::GameObject::CreateDetached("Sound Effect Assets");
        soundAssets = owner->AddComponent<SoundEffectAssets>();
        // These clip names are what the recording player stores, so a test recognises the shield
        // sounds as "on" and "off".
        soundAssets->turnOnShield.clips = {"on"};
        soundAssets->turnOffShield.clips = {"off"};
        SoundEffectAssets::SetInstance(soundAssets);
        wheel = engine::GameObject::Create("Wheel")->AddComponent<Wheel>();
        // The track gets the same wheel that TurnWheel stamps, so a simulated turn reaches code
        // that asks the track for its wheel.
        track->mainWheel = wheel;
    }
    // The shared sound assets pointer is cleared before the base teardown, so it cannot dangle
    // while the scene goes away. The provider list is static and would otherwise carry over into
    // the next test.
    void TearDown() override {
        SoundEffectAssets::SetInstance(nullptr);
        TrackRulesTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // Three songs of 60 s (so three checkpoints), the play at `checkpoint`,
    // waiting in the item select state.
    PlayState& PlayAt(int checkpoint, bool career = false) {
        // The career data has to be in the setup before PlaySongs starts the play from it.
        if (career) setup.userData = std::make_shared<PlayableTrackSetupUserData>(3);
        PlayState& playState = PlaySongs({{5.0f, 10.0f}, {5.0f, 10.0f}, {5.0f, 10.0f}});
        playState.currentCheckpoint = checkpoint;
        // Replaces the whole set of active states, leaving item select as the only one.
        track->active = {Track::TrackGameState::ItemSelectMenu};
        return playState;
    }

    // The menu with its buttons, texts and one shield selector; not yet opened.
    ItemSelectMenu& MakeMenu() {
        engine::GameObject* object = engine::GameObject::Create("Item Select Menu", nullptr, engine::TransformKind::Rect);
        object->AddComponent<engine::CanvasGroup>();
        engine::GameObject* selectorObject = engine::GameObject::Create("Shield Selector", object->transform(), engine::TransformKind::Rect);
        // The selector's creation step needs its toggle: it runs once the object is active.
        selectorObject->SetActive(false);
        selector = selectorObject->AddComponent<ItemSelector>();
        selector->itemType = ItemSelectorType::Shield;
        selector->playerValueKey = "Shield";
        toggle = engine::GameObject::Create("Toggle", selectorObject->transform(), engine::TransformKind::Rect)->AddComponent<engine::Toggle>();
        selector->selectorToggle = toggle;
        selector->amountText =
            engine::GameObject::Create("Amount", selectorObject->transform(), engine::TransformKind::Rect)->AddComponent<engine::RichTextUI>();
        selector->watchAdIcon =
            engine::GameObject::Create("Advert", selectorObject->transform(), engine::TransformKind::Rect)->AddComponent<engine::Image>();
        selectorObject->SetActive(true);
        // The menu's object is already active here, so the fields below are filled in after the
        // component is added, whereas the selector was wired while inactive.
        menu = object->AddComponent<ItemSelectMenu>();
        menu->itemSelectors = {selector};
        menu->previousSectionButton =
            engine::GameObject::Create("Previous", object->transform(), engine::TransformKind::Rect)->AddComponent<engine::Button>();
        menu->nextSectionButton = engine::GameObject::Create("Next", object->transform(), engine::TransformKind::Rect)->AddComponent<engine::Button>();
        menu->multiplierText =
            engine::GameObject::Create("Multiplier", object->transform(), engine::TransformKind::Rect)->AddComponent<engine::RichTextUI>();
        menu->selectionsCanvasGroup =
            engine::GameObject::Create("Selections", object->transform(), engine::TransformKind::Rect)->AddComponent<engine::CanvasGroup>();
        return *menu;
    }

    // One frame of real time.
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            fakeTime.Advance(seconds);
            Tick(1, seconds);
        }
    }
    // The player turns the wheel now.
    void TurnWheel() { wheel->inputState._lastInputMadeAtUnscaledTime = Time::unscaledTime(); }

    // Writes to the service manager's value rather than to the selector, so it works before
    // MakeMenu but needs the instance made in SetUp.
    void SetShields(int count) {
        PlayerValueHelper::SetValue(PlayerServiceManager::Instance()->GetValue("Shield").get(), count);
    }
    int Shields() { return PlayerValueHelper::GetValue(PlayerServiceManager::Instance()->GetValue("Shield").get(), -1); }

    FakeTour* tour = nullptr;
    FakeAds* ads = nullptr;
    RecordingSoundPlayer* sounds = nullptr;
    SoundEffectAssets* soundAssets = nullptr;
    Wheel* wheel = nullptr;
    ItemSelectMenu* menu = nullptr;
    ItemSelector* selector = nullptr;
    engine::Toggle* toggle = nullptr;
};

} // namespace vurn::testing
