/*
 * Sets up what a reward card reads while it loads a grant, and records what the card does in
 * return. SetUp fills process-wide slots with a clock, fakes, colours and sounds; a test then
 * chooses a level table with UseTable, may load tracks with UseLevelUpTracks, and builds a card
 * with MakeCard. The card finds its data through those slots and static pointers, so they must be
 * filled before a grant is loaded. TearDown empties them before the objects behind them are
 * destroyed.
 */
#pragma once
// Reward cards made in code as their template has them, on a booted engine
// with the tour data, tour build settings with their colours, a recording
// sound-effect player and a primary track list whose level-up tracks the
// cards show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/metadata/MetadataHandleServices.h"
#include "chart/tests/TrackListTestSupport.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffectAssets.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/ProgressionServices.h"
#include "progression/TourData.h"
#include "progression/cards/UnlockCardSeams.h"
#include "progression/cards/UnlockItemObject.h"
#include "render/colors/BuildSettingsTourRendering.h"
#include "progression/tests/ProgressionFixture.h"
#include "render/gradients/GradientMeshEffect.h"
#include "text/components/TranslatedRichTextUI.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn::card_testing {

// Records the first clip of each effect played.
class CardSounds : public ISoundEffectPlayerMaker, public ISoundEffectPlayer {
public:
    std::vector<std::string> played;
    ISoundEffectPlayer* MakeSoundEffectPlayer() override { return this; }
    // An effect without clips leaves no entry in played, so a count of zero does not prove that no
    // call came.
    engine::AudioSource* PlayOneShot(const SoundEffect& effect, float) override {
        if (!effect.clips.empty()) played.push_back(effect.clips.front());
        return nullptr;
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const auto& name : played) n += name == clip;
        return n;
    }
};

// A test sets coinTrackUnlock before it loads a card. Clicks on a play button arrive as track
// indices, in click order; the handle and the flag passed with them are dropped.
class FakeCardMenus : public IUnlockCardMenus {
public:
    bool coinTrackUnlock = false;
    std::vector<int> playedTrackIndices;
    bool IsPerformingCoinTrackUnlock() const override { return coinTrackUnlock; }
    void CloseLevelUpUnlockMenuAndPlayTrack(MetadataHandle*, int trackIndex, bool) override {
        playedTrackIndices.push_back(trackIndex);
    }
};

inline const engine::Color kTrackColor{0.9f, 0.1f, 0.1f, 1.0f};
inline const engine::Color kItemColor{0.1f, 0.9f, 0.1f, 1.0f};
inline const engine::Color kIncreaseColor{0.1f, 0.1f, 0.9f, 1.0f};

class CardTest : public chart_testing::TrackListTest {
protected:
    // The clock goes in before the base SetUp and comes out after the base TearDown, so whatever
    // the base class boots has it for its whole life.
    void SetUp() override {
        TourData::CurrentCalendarDay = 0;
        engine::ProcessInstance<ITamperResistantClock>::Install(clock);
        TrackListTest::SetUp();
        ASSERT_NE(TourData::Instance, nullptr);
        // The slots get the addresses of fixture members, which die with the fixture, so TearDown
        // must remove these same two addresses.
        engine::ProcessInstance<ISoundEffectPlayerMaker>::InstallSelf(&sounds);
        engine::ProcessInstance<IUnlockCardMenus>::InstallSelf(&menus);
        // The level-up view lists tracks by the level table's track count.
        engine::ProcessInstance<ITourProgress>::Install(std::static_pointer_cast<ITourProgress>(progress));
        settingsRoot = engine::GameObject::CreateDetached("Build Settings");
        tour = settingsRoot->AddComponent<BuildSettingsTour>();
        // The position in this list is the colour group: 0 for tracks, 1 for items, 2 for
        // increases. Another order would give cards the wrong colours, and a shorter list leaves
        // the later groups without an entry.
        BuildSettingsTourRendering::SetGradients(tour->unlockTypeColors,
                                                 {Corners(kTrackColor), Corners(kItemColor), Corners(kIncreaseColor)});
        engine::ProcessInstance<BuildSettingsTour>::Install(tour);
        soundRoot = engine::GameObject::CreateDetached("Sound Effect Assets");
        auto* effects = soundRoot->AddComponent<SoundEffectAssets>();
        effects->getMaxHpSound = SoundEffect{0.0f, "", {"max hp"}};
        effects->levelRewardChangeSound = SoundEffect{0.0f, "", {"reward change"}};
        SoundEffectAssets::SetInstance(effects);
        // Gives both clips half a second of length, so that a state clip started by LoadSetting is
        // still running when a test asks for it.
        for (engine::AnimationClip* clip : {&lockedClip, &unlockedClip})
            clip->SetCurve("", "Transform", "localPosition.z", engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
    }
    void TearDown() override {
        // The static pointer would outlive the table, which is a fixture member, so it is cleared
        // by hand.
        LevelUpUnlockManager::Instance = nullptr;
        engine::ProcessInstance<SoundEffectAssets>::Clear();
        engine::ProcessInstance<BuildSettingsTour>::Clear();
        engine::ProcessInstance<IUnlockCardMenus>::Remove(&menus);
        engine::ProcessInstance<ITourProgress>::Clear();
        engine::ProcessInstance<ISoundEffectPlayerMaker>::Remove(&sounds);
        // The two roots are held by raw pointers and destroyed here by hand, after the slots for
        // their components are empty.
        engine::DestroyImmediate(settingsRoot);
        engine::DestroyImmediate(soundRoot);
        TrackListTest::TearDown();
        engine::ProcessInstance<ITamperResistantClock>::Clear();
        TourData::CurrentCalendarDay = 0;
    }

    static GradientEffectColors Corners(engine::Color color) { return {color, color, color, color}; }
    // The pointer to member picks which value to write: &TourData::Gold with 50 sets the gold of
    // the current instance, which must exist.
    static void SetTourValue(const PlayerValuePtr TourData::*value, int amount) {
        PlayerValueHelper::SetValue((TourData::Instance->*value).get(), amount);
    }
    // Level and shown level together.
    static void SetLevels(int level, int displayLevel) {
        // The two can differ: SetLevels(3, 2) is a player at level 3 whose shown level is still 2,
        // so a level 3 track card is locked.
        SetTourValue(&TourData::Level, level);
        SetTourValue(&TourData::DisplayLevel, displayLevel);
    }

    void UseTable(std::unique_ptr<LevelUpUnlockManager> made) {
        // A second call destroys the earlier table here, and the next line moves the static
        // pointer on. A raw pointer to the old table is then dangling.
        table = std::move(made);
        LevelUpUnlockManager::Instance = table.get();
    }
    // Loaded level-up tracks "Song 0" .. in the primary list, index i titled "Title i".
    void UseLevelUpTracks(int count) {
        for (int i = 0; i < count; ++i)
            AddTrack(*primary, "Song " + std::to_string(i), 100 + i, i, "Title " + std::to_string(i));
        InstallPrimary();
        // The primary list's build settings carry no tour settings: ours stay.
        engine::ProcessInstance<BuildSettingsTour>::Install(tour);
        TrackListManager::AddTrackList(primary.get());
        // Loading takes some frames. The limit of 30 turns a track that never loads into a failed
        // assertion instead of an endless loop.
        for (int frame = 0; frame < 30 && !LevelUpTracksLoaded(count); ++frame) Step();
        ASSERT_TRUE(LevelUpTracksLoaded(count));
    }
    static bool LevelUpTracksLoaded(int count) {
        for (int i = 0; i < count; ++i) {
            // Uses the card's own lookup, so the wait ends when a card would find the tracks. A
            // missing handle counts as not loaded.
            std::shared_ptr<MetadataHandle> handle = UnlockItemObject::GetMetadataForIndex(i);
            if (!handle || handle->State() != HandleState::Loaded) return false;
        }
        return true;
    }

    static engine::RichTextUI* CardText(const std::string& name, engine::Transform* parent, bool gradient = false) {
        engine::GameObject* object = MakeRect(name, parent)->gameObject();
        auto* text = object->AddComponent<engine::RichTextUI>();
        if (gradient) object->AddComponent<GradientMeshEffect>();
        return text;
    }
    static TranslatedRichTextUI* CardAmount(const std::string& name, engine::Transform* parent) {
        engine::RichTextUI* text = CardText(name, parent, true);
        auto* translated = text->gameObject()->AddComponent<TranslatedRichTextUI>();
        translated->text = text;
        return translated;
    }
    static GradientMeshEffect* CardShadow(const std::string& name, engine::Transform* parent) {
        engine::GameObject* object = MakeRect(name, parent)->gameObject();
        object->AddComponent<engine::Image>();
        return object->AddComponent<GradientMeshEffect>();
    }

    // A card with every part its template has.
    UnlockItemObject* MakeCard(engine::Transform* parent = nullptr) {
        engine::GameObject* root = MakeRect("Unlock Item", parent)->gameObject();
        auto* card = root->AddComponent<UnlockItemObject>();
        card->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        // The component is put on the card's root, but trackUnlockAnimation is not assigned here;
        // the card has to find it by itself.
        auto* animation = root->AddComponent<engine::Animation>();
        // If a clip started on its own, a test could see a state playing that LoadSetting never
        // chose.
        animation->playAutomatically = false;
        animation->AddClip(&lockedClip, UnlockItemObject::LockedStateClip);
        animation->AddClip(&unlockedClip, UnlockItemObject::UnlockedStateClip);
        engine::Transform* track = MakeRect("New Track", root->transform());
        card->newTrackItemObject = track->gameObject();
        card->trackShadow = CardShadow("Track Shadow", track);
        card->trackTitle = CardText("Title", track, true);
        card->trackRewardDescription = CardText("Description", track, true);
        card->trackCover = MakeRect("Cover", track)->gameObject()->AddComponent<SetRawImageFromRenderTexture>();
        card->playButton = MakeRect("Play", track)->gameObject()->AddComponent<engine::Button>();
        engine::Transform* other = MakeRect("Other Reward", root->transform());
        card->otherRewardObject = other->gameObject();
        card->itemShadow = CardShadow("Item Shadow", other);
        engine::Transform* amounts = MakeRect("Amounts", other);
        card->amountTextContainer = amounts->gameObject();
        card->oldAmountText = CardAmount("Old", amounts);
        card->changeIcon = MakeRect("Change Icon", amounts)->gameObject();
        card->amountText = CardAmount("New", amounts);
        card->changeAmountText = CardAmount("Change", amounts);
        card->otherRewardName = CardText("Name", other, true);
        card->rewardIcon3d = MakeRect("Icon", other)->gameObject()->AddComponent<SetRawImageFromRenderTexture>();
        return card;
    }

    // Reads the object's own flag and not its parents', so a part can count as shown inside a
    // hidden half of the card. Null counts as not shown, so an expectation of false also holds for
    // a part that is missing.
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    template <class C>
    static bool Shown(const engine::Handle<C>& part) {
        return part && part->gameObject()->activeSelf();
    }
    // One corner is enough because Corners makes all four equal. A part without the effect gives a
    // default colour.
    static engine::Color GradientOf(const engine::Component* part) {
        const auto* effect = part->gameObject()->GetComponent<GradientMeshEffect>();
        return effect ? effect->colorTopLeft : engine::Color{};
    }

    std::shared_ptr<progression_testing::FakeClock> clock = std::make_shared<progression_testing::FakeClock>();
    std::shared_ptr<ProgressionServices> progress = std::make_shared<ProgressionServices>();
    CardSounds sounds;
    FakeCardMenus menus;
    engine::GameObject* settingsRoot = nullptr;
    engine::GameObject* soundRoot = nullptr;
    BuildSettingsTour* tour = nullptr;
    std::unique_ptr<LevelUpUnlockManager> table;
    engine::AnimationClip lockedClip{"Locked"}, unlockedClip{"Unlocked"};
};

} // namespace vurn::card_testing
