// Tests of the HUD: the combo pulse, the difficulty title, the item-selection
// fade, the pause panel's slide, the track details' visibility, the score
// pop-up and the seam the HUD installs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/TranslationProvider.h"
#include "core/debug/DebugOptions.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "play/ITrackHud.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"
#include "render/hud/ComboTextController.h"
#include "render/hud/Hud.h"
#include "render/hud/HudComponents.h"
#include "render/hud/HudSeams.h"
#include "render/hud/InGameTrackDetails.h"
#include "render/hud/PauseMenuInfo.h"
#include "render/hud/TrackInfoSetter.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"

namespace vurn {
namespace {

// Every key translates to "<key>!".
class KeyTranslations : public ITranslationProvider {
public:
    // The provider registers its own address for as long as it lives, which is why it can't be
    // copied and why a test keeps it as a local for its whole body.
    KeyTranslations() { engine::ProcessInstance<ITranslationProvider>::InstallSelf(this); }
    ~KeyTranslations() override { engine::ProcessInstance<ITranslationProvider>::Remove(this); }
    KeyTranslations(const KeyTranslations&) = delete;
    KeyTranslations& operator=(const KeyTranslations&) = delete;

    // Every instance reports the same generation, so a lookup cached under one instance is still
    // accepted under the next. That is correct only because the key list below is static and never
    // shrinks or reorders.
    int GenerationId() const override { return 7001; }
    SupportedLanguage CurrentLanguage() const override { return SupportedLanguage::English; }
    TranslationLookup GetTranslationLookup(const std::string& key, bool) override {
        // A known key returns its old index. A new one is appended to both lists together, so one
        // index serves both: the first key asked for gets 0, and texts[0] is that key with an
        // exclamation mark.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return {0, static_cast<int>(i)};
        keys.push_back(key);
        texts.push_back(key + "!");
        return {0, static_cast<int>(keys.size() - 1)};
    }
    // The reference points into the list, so it holds only until a new key makes the list grow.
    // The index must come from GetTranslationLookup; it isn't checked.
    const std::string& GetTranslation(TranslationLookup lookup, SupportedLanguage) override {
        return texts[static_cast<std::size_t>(lookup.stringIndex)];
    }
    void Format(std::string_view format, std::span<const FormatArgument>, std::string& out) override { out = format; }

private:
    // Shared by every instance, so cached lookups stay right across tests.
    static inline std::vector<std::string> keys, texts;
};

class HudTest : public testing::PlayStateChartTest {
protected:
    // Frames of real time on the game's clock (the fixture's fake) and the engine's.
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            // The game's clock moves before the engine steps, so components updated in that step
            // already see the new time. Both advance by the same amount.
            clock.Advance(seconds);
            Step(1, seconds);
        }
    }
    // A play state of one chart of the play and track type.
    std::unique_ptr<PlayState> MakePlay(PlayType playType, TrackType trackType = TrackType::Song) {
        // This writes to the fixture's shared setup, so the play type stays in force until the
        // next call changes it.
        setup.setupParameters.playType = playType;
        auto handle = std::make_shared<testing::FakeChartHandle>();
        BuildInto(*handle, {Chart({}, TrackData::DifficultyType::Normal, trackType)});
        handle->LoadIfNeeded();
        // The fixture holds a reference too, so the handle outlives the play state, which is a
        // local of the test.
        handles.push_back(handle);
        return std::make_unique<PlayState>(handle);
    }
    std::vector<std::shared_ptr<testing::FakeChartHandle>> handles;
};

TEST_F(HudTest, TheComboPulsesOnceAtEachMultipleOfTheInterval) {
    engine::GameObject* object = MakeRect("Combo")->gameObject();
    auto* number = object->AddComponent<TextNumber>();
    number->distance = -0.05f;
    auto* controller = object->AddComponent<ComboTextController>();
    // The curve lasts 0.1 seconds and ends at -0.05, the number's resting distance, so the pulse
    // finishes without a jump.
    controller->animationCurve = engine::AnimationCurve::Linear(0, -0.2f, 0.1f, -0.05f);
    Step();
    int pulses = 0;
    const auto play = [&](int combo, int frames) {
        number->desiredNumber = combo;
        for (int i = 0; i < frames; ++i) {
            const float before = controller->curveTimeCurrent;
            Frames(1);
            // The curve's time is negative while idle, so a pulse is counted when it goes from
            // below zero to zero or above within one frame. A restart during a running pulse would
            // not be counted.
            if (before < 0 && controller->curveTimeCurrent >= 0) ++pulses;
        }
    };
    play(99, 3);
    EXPECT_EQ(pulses, 0);
    // Thirty frames are half a second, five times the curve's length. A combo that stays at 100
    // must not start a second pulse.
    play(100, 30);  // held well past the curve's end
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(controller->curveTimeCurrent, -1.0f);
    EXPECT_FLOAT_EQ(number->distance, -0.05f);
    play(101, 2);
    play(150, 2);
    EXPECT_EQ(pulses, 2);
    // Two frames are about 0.033 seconds, so the pulse begun at 150 is still inside its 0.1 second
    // curve.
    EXPECT_GT(controller->curveTimeCurrent, 0.0f);
    // Zero is a multiple of any interval, yet a lost combo must not pulse.
    play(0, 30);
    EXPECT_EQ(pulses, 2);
}

TEST_F(HudTest, TheDifficultyTitleFollowsTheCheckpointOutsideCareerPlays) {
    KeyTranslations translations;
    std::unique_ptr<PlayState> practice = MakePlay(PlayType::Practice);
    struct Case {
        int checkpoint;
        const char* title;
    };
    // Checkpoints 0 to 2 have titles; 3 and -1 lie just outside and give an empty text.
    for (const Case& c : {Case{0, "DifficultyEasy!"}, Case{1, "DifficultyNormal!"}, Case{2, "DifficultyHard!"},
                          Case{3, ""}, Case{-1, ""}}) {
        practice->currentCheckpoint = c.checkpoint;
        EXPECT_EQ(Hud::DifficultyTitleFor(practice.get()), c.title) << c.checkpoint;
    }
    // A career play without a set list's user data has no title.
    std::unique_ptr<PlayState> career = MakePlay(PlayType::Career);
    // Checkpoint 1 has a title in the practice play, so the empty result comes from the career
    // play and not from the checkpoint.
    career->currentCheckpoint = 1;
    EXPECT_EQ(Hud::DifficultyTitleFor(career.get()), "");
    EXPECT_EQ(Hud::DifficultyTitleFor(nullptr), "");
}

TEST_F(HudTest, ItemSelectionFadesScoreAndProgressOnRealTimeAndTheHudAnswersTheSeam) {
    engine::GameObject* object = MakeRect("Hud")->gameObject();
    auto* group = MakeRect("Score", object->transform())->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* hud = object->AddComponent<Hud>();
    hud->scoreAndProgressGroup = group;
    // Adding the component is enough to install it; no frame has been stepped yet.
    EXPECT_EQ(engine::ProcessInstance<ITrackHud>::Get(), hud);
    EXPECT_EQ(Hud::Instance(), hud);
    EXPECT_EQ(hud->screenEffectScale, engine::Vector3(5.5f, 5.5f, 5.5f));

    hud->currentScoreAndProgressShowAmount = 1.0f;
    // With game time stopped, only a fade that runs on real time can move the amount.
    clock.SetTimeScale(0.0f);
    Frames(1);  // one sixtieth of a second of real time
    hud->ToggleObjectsForItemSelection(true, true);
    EXPECT_NEAR(hud->currentScoreAndProgressShowAmount, 0.8f, 1e-4f);
    Frames(1, 2.0f / 60.0f);
    hud->ToggleObjectsForItemSelection(true, true);
    // Each sixtieth of a second keeps 0.8 of the remaining distance, so a frame of two sixtieths
    // keeps 0.8 * 0.8 = 0.64, and 0.8 * 0.64 = 0.512. The fade thus doesn't depend on the frame
    // rate.
    EXPECT_NEAR(hud->currentScoreAndProgressShowAmount, 0.8f * 0.64f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.512f, 1e-4f);
    Frames(1);
    hud->ToggleObjectsForItemSelection(false, true);
    // On the way back the gap to one shrinks by the same factor: 0.488 * 0.8 = 0.3904, which
    // leaves about 0.61.
    EXPECT_NEAR(hud->currentScoreAndProgressShowAmount, 1.0f - 0.8f * (1.0f - 0.512f), 1e-4f);

    object->SetActive(false);
    engine::DestroyImmediate(object);
    EXPECT_EQ(engine::ProcessInstance<ITrackHud>::Get(), nullptr);
}

TEST_F(HudTest, ThePausePanelSlidesUpFromOneAndAHalfScreensBelow) {
    engine::RectTransform* canvas = MakeRect("Canvas");
    engine::GameObject* object = MakeRect("Pause", canvas)->gameObject();
    auto* panel = object->AddComponent<PauseMenuInfo>();
    ASSERT_NE(panel->setter.Get(), nullptr);
    struct Case {
        float in, minY, maxY;
    };
    auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
    // The lower anchor is -1.5 * (1 - in), so half in gives -0.75. The upper anchor stays one
    // above it, which keeps the panel one canvas high while it slides.
    for (const Case& c : {Case{0.5f, -0.75f, 0.25f}, Case{0.0f, -1.5f, -0.5f}, Case{1.0f, 0.0f, 1.0f}}) {
        panel->SetInAmount(c.in);
        panel->PlaceForInAmount();
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, c.minY)) << c.in;
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, c.maxY)) << c.in;
    }
    // Eased by 0.8 per sixtieth on real time; hidden once out.
    panel->SetInAmount(1.0f);
    // SetInAmount takes effect at once, while the desired amount is approached frame by frame.
    panel->SetDesiredInAmount(0.0f);
    clock.SetTimeScale(0.0f);
    Frames(1);
    EXPECT_NEAR(panel->InAmount(), 0.8f, 1e-4f);
    Frames(60);
    // After 61 frames easing alone leaves about a millionth, not zero, so hiding the panel can't
    // wait for the eased value to become exactly zero.
    EXPECT_FALSE(object->activeSelf());
    // The part of a second is dropped, not rounded: 65.9 becomes 65 seconds, or 01:05.
    EXPECT_EQ(TrackInfoSetter::TimeText(65.9f, 200.0f), "01:05 / 03:20");
}

TEST_F(HudTest, TutorialsNeverShowTheirDetailsAndTheDebugOptionHidesThemAll) {
    auto* details = Make("Details")->AddComponent<InGameTrackDetails>();
    std::unique_ptr<PlayState> song = MakePlay(PlayType::Standard);
    std::unique_ptr<PlayState> tutorial = MakePlay(PlayType::Standard, TrackType::Tutorial);
    details->_fadeTime = 0.0f;
    EXPECT_FLOAT_EQ(details->Alpha(song.get()), 1.0f);
    EXPECT_FLOAT_EQ(details->Alpha(tutorial.get()), 0.0f);
    details->_fadeTime = 2.0f;
    EXPECT_NEAR(details->Alpha(song.get()), 0.2f, 1e-5f);
    DebugOptions::HideTrackDetails = true;
    // Back at zero the song would be fully visible, as shown above, so an alpha of zero can only
    // come from the option.
    details->_fadeTime = 0.0f;
    EXPECT_FLOAT_EQ(details->Alpha(song.get()), 0.0f);
    // The option is static and would leak into later tests. The expectation above doesn't end the
    // test when it fails, so this line is still reached.
    DebugOptions::HideTrackDetails = false;
}

TEST_F(HudTest, TheScorePopUpRebuildsItsCountOnlyWhenItChanges) {
    engine::GameObject* object = MakeRect("PopUp")->gameObject();
    auto* text = Make("Text", object->transform())->AddComponent<TextCharacter>();
    auto* popUp = object->AddComponent<ScoreOverTimeEffect>();
    popUp->scoreText = text;
    popUp->rectTransform = dynamic_cast<engine::RectTransform*>(object->transform());
    popUp->SetCount(7);
    const std::string shown = text->text;
    EXPECT_NE(shown.find('7'), std::string::npos);
    // A marker that any rebuild would overwrite: if it survives the second SetCount(7), the text
    // was left alone.
    text->text = "touched";
    popUp->SetCount(7);
    EXPECT_EQ(text->text, "touched");
    popUp->SetScore(40);
    EXPECT_TRUE(popUp->hasSetScore);
    EXPECT_NE(text->text.find("+"), std::string::npos);
    popUp->SetColor(engine::Color(1, 0, 0, 1));
    // SetScore raises this flag and SetColor lowers it again, so the order of the two calls
    // matters.
    EXPECT_FALSE(popUp->hasSetScore);
    EXPECT_EQ(text->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(0, -12, 0));
}

TEST_F(HudTest, TheTimingWordsShowTheirTranslations) {
    KeyTranslations translations;
    engine::GameObject* object = Make("Accuracy");
    // The object is inactive while the component is added, so it doesn't start up before its four
    // words are assigned.
    object->SetActive(false);
    auto* effect = object->AddComponent<AccuracyEffect>();
    TextCharacter* words[4];
    for (auto*& word : words) word = Make("Word", object->transform())->AddComponent<TextCharacter>();
    effect->failed = words[0];
    effect->early = words[1];
    effect->late = words[2];
    effect->perfect = words[3];
    // Activation alone fills in the texts, as no frame is stepped before they are checked. The
    // provider must already be installed by then.
    object->SetActive(true);
    EXPECT_EQ(words[0]->text, "Miss!");
    EXPECT_EQ(words[1]->text, "NoteHitEarly!");
    EXPECT_EQ(words[2]->text, "NoteHitLate!");
    EXPECT_EQ(words[3]->text, "Perfect!");
}

} // namespace
} // namespace vurn
