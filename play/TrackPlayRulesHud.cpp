// The conductor's HUD steps: overlay and HUD easing, the HUD's numbers, the medal row and the percentage.
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/CheckpointSection.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSection.h"
#include "chart/PlayableTrackDataSetup.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/GlobalReferences.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/MenuSeams.h"
#include "play/ITrackHud.h"
#include "play/ITrackItemSelect.h"
#include "play/ITrackJudgingRules.h"
#include "play/JudgingStates.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/TrackPlayRules.h"
#include "play/TrackShared.h"

namespace vurn {

using trackshared::Layer;
using S = Track::TrackGameState;

namespace {

// Called here with the target as a and the current value as b, so k is the share of the old value
// that stays: k = 1 changes nothing and k = 0 jumps to the target.
float Lerp(float a, float b, float k) { return a + (b - a) * k; }

// Pulls an index outside the list to its nearest end, so -1 gives the first entry. An empty list
// gives nullptr, which callers have to check. The pointer refers into the list and is valid only
// as long as the list is unchanged.
template <class T>
const T* Clamped(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

} // namespace

// Share of an eased value kept this frame, independent of the frame rate: a frame of 1/60 s keeps
// 0.8, and one of 1/30 s keeps 0.64, the same as two short ones. Unscaled time keeps the easing
// going while a paused game has time scale 0. With musicPaused set, the result 1 holds every eased
// amount still.
float TrackPlayRules::UiKeep() const {
    if (m_track.debugState.musicPaused) return 1.0f;
    return std::pow(0.8f, 60.0f * Time::unscaledDeltaTime());
}

// HideHud overrules everything else. With a chart, the section at the current audio time must also
// be a song, so tutorial sections show no HUD; without a play state or chart the first test alone
// decides.
bool TrackPlayRules::HudWanted() const {
    if (DebugOptions::HideHud) return false;
    bool show = Track::IsPlaying() && !m_track.IsDemonstrating();
    if (const PlayState* p = m_track.FirstPlayState())
        if (const PlayableTrackData* chart = p->trackData())
            show = show && chart->GetTrackDataSectionForTime(m_track.currentAudioTrackTime).trackType == TrackType::Song;
    return show;
}

void TrackPlayRules::UpdateUI() {
    const float k = UiKeep();
    const bool worldMenu = m_track.IsInGameState(S::WorldMenu);
    const bool itemSelect = m_track.IsInGameState(S::ItemSelectMenu);
    const bool songCompleted = m_track.IsInGameState(S::SongCompleted);
    const bool levelComplete = m_track.IsInGameState(S::LevelComplete);

    // The overlay amounts run from -1 to 0. The top one eases to 0 in the world menu and to -1
    // elsewhere, while the bottom one eases to -1 in every state.
    topOverlayInAmount = Lerp(worldMenu ? 0.0f : -1.0f, topOverlayInAmount, k);
    bottomOverlayInAmount = Lerp(-1.0f, bottomOverlayInAmount, k);
    logoInAmount = Lerp(0.0f, logoInAmount, k);

    // Zeroing the amount before the easing makes the HUD vanish at once instead of fading out.
    if (DebugOptions::HideHud) hudInAmount = 0.0f;
    const bool show = HudWanted();
    // Item select skips the easing and wins over both HudWanted and the zero set above.
    hudInAmount = itemSelect ? 1.0f : Lerp(show ? 1.0f : 0.0f, hudInAmount, k);
    const float h = hudInAmount;

    ITrackHud::HudLayout layout;
    layout.hudInAmount = h;
    // Easing only creeps towards 0, so a small threshold decides when the containers go off. From
    // 1 at 60 frames per second, that takes 21 frames (0.8^21 is about 0.009).
    layout.hudContainer = h > 0.01f;
    layout.hudBottomContainer = h > 0.01f && !songCompleted && !itemSelect;
    layout.hudTopContainer = h > 0.01f && !songCompleted;
    // The overlay that is further in sets the backing: amounts of -0.25 and -1 give 0.75 and 0, so
    // the alpha is 0.75.
    const float o = std::max(MathUtils::InverseLerp(-1.0f, 0.0f, topOverlayInAmount),
                             MathUtils::InverseLerp(-1.0f, 0.0f, bottomOverlayInAmount));
    layout.backingOverlayAlpha = levelComplete ? 0.0f : o;

    // The letterbox is made on first use: touch it only when the wish changes.
    layout.letterbox = m_track.IsDemonstrating();
    if (layout.letterbox != m_letterboxOn) {
        m_letterboxOn = layout.letterbox;
        if (GameStateManager* manager = GameStateManager::Instance())
            if (IScreenLetterbox* letterbox = manager->screenLetterbox()) letterbox->SetIsOn(layout.letterbox);
    }

    const PlayState* p = m_track.FirstPlayState();
    if (p) {
        layout.multiplier = p->multiplier();
        layout.score = p->totalScore();
        layout.combo = p->combo();
        // Multiplier 1 uses the first colour, and multipliers beyond the list share the last one.
        // With no colours at all, the layout's default stays.
        if (const GlobalReferences* references = GlobalReferences::Instance())
            if (const engine::Color* c = Clamped(references->multiplierTextColors, layout.multiplier - 1))
                layout.multiplierColor = *c;
    }
    // Null when there is no play state or it has no checkpoint states; the medal result then
    // counts as None, which leaves the gameplay part on outside item select.
    const CheckpointSectionState* last =
        p && !p->checkpointSectionStates().empty() ? &p->checkpointSectionStates().back() : nullptr;
    const PlayableTrackDataSetup* setup = p ? p->TrackDataSetup() : nullptr;
    layout.standard = !p || !setup || setup->setupParameters.playType == PlayType::Standard;
    layout.itemSelection = itemSelect && layout.standard;
    layout.gameplay = !itemSelect && (last ? last->medalResultState : CheckpointSectionState::MedalResultState::None) !=
                                         CheckpointSectionState::MedalResultState::Done;
    ITrackHud& hud = Layer<ITrackHud>();
    // The layout goes out before the check for a play state, so the containers and overlay still
    // follow the game state when nothing is being played.
    hud.UpdateLayout(layout);
    if (!p) return;
    PlaceMedals(*p, itemSelect);
}

void TrackPlayRules::PlaceMedals(const PlayState& p, bool itemSelect) {
    ITrackHud& hud = Layer<ITrackHud>();
    const int count = hud.MedalCount();
    if (count <= 0) return;
    int i = p.currentCheckpoint;
    const int desired = engine::ProcessInstance<ITrackItemSelect>::GetOrBase().DesiredCheckpoint();
    // In item select a desired checkpoint of 0 or more replaces the current one; a negative value
    // means there is no such wish.
    if (itemSelect && desired >= 0) i = desired;
    const PlayableTrackData* chart = p.trackData();
    // Stays default-constructed when the index lies outside the chart's checkpoints, so the loop
    // below can use it without another check.
    CheckpointSection section;
    if (chart && i >= 0 && i < static_cast<int>(chart->CheckpointSections().size()))
        section = chart->CheckpointSections()[static_cast<std::size_t>(i)];
    const auto& states = p.checkpointSectionStates();
    const int earned = i >= 0 && i < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(i)].medals : 0;
    for (int a = 0; a < count; ++a) {
        ITrackHud::MedalPose pose;
        pose.colourCheckpoint = p.currentCheckpoint;
        // In item select no time is running: an earned medal gets the largest float, as if reached
        // long ago, and the others get 0. During play it is the time since the medal's completion
        // time, negative while that is still ahead.
        const float e = itemSelect ? (a < earned ? std::numeric_limits<float>::max() : 0.0f)
                                   : m_track.currentAudioTrackTime - section.GetCompleteTimeForMedal(a);
        pose.medalTime = e;
        pose.waiting = !itemSelect && e < 0.0f;
        // Falls from 1 to 0 between 0.5 and 0.7 seconds after completion; at 0.6 seconds it is
        // 0.5.
        pose.fade = pose.waiting ? 1.0f : MathUtils::LinearMap(e, 0.7f, 0.5f, 0.0f, 1.0f);
        hud.PlaceMedal(a, pose);
    }
}

void TrackPlayRules::ResetHudMedals() {
    const PlayState* p = m_track.FirstPlayState();
    Layer<ITrackHud>().ResetMedals(p ? p->currentCheckpoint : 0);
}

void TrackPlayRules::UpdateHudMedals() {
    PlayState* p = m_track.FirstPlayState();
    // With health below 1 nothing is updated, so the HUD and currentPercentage keep their last
    // values.
    if (!p || p->health() < 1) return;
    const PlayableTrackData* chart = p->trackData();
    const float t = m_track.currentAudioTrackTime;
    const int cp = p->currentCheckpoint;
    const CheckpointSection* sectionIn = chart ? Clamped(chart->CheckpointSections(), cp) : nullptr;
    const CheckpointSection section = sectionIn ? *sectionIn : CheckpointSection{};
    const CheckpointSectionState* state = Clamped(p->checkpointSectionStates(), cp);
    const int earned = state ? state->medals : 0;
    const bool scoredAll = Layer<ITrackJudgingRules>().HasScoredNoteRange(*p, section.lastScorableNoteIndices.min,
                                                                         section.lastScorableNoteIndices.max);
    ITrackHud& hud = Layer<ITrackHud>();
    float sum = 0.0f;
    const int count = hud.MedalCount();
    for (int i = 0; i < count; ++i) {
        const float fill = section.GetProgressTowardsMedalForTime(i, t);
        hud.MedalFill(i, fill);
        sum += fill;
        // The burst is due once bonusTime plus the animation offset has passed. The last argument
        // is true only with more than three medals earned.
        if (i < earned) hud.MedalEarned(i, cp, t >= section.bonusTime + medalBurstAnimationOffset, earned > 3);
    }
    float v = 0.0f;
    const PlayableTrackDataSetup* setup = p->TrackDataSetup();
    const PlayType type = setup ? setup->setupParameters.playType : PlayType::Standard;
    // The average fill of three medals: fills of 1, 1 and 0.5 give 2.5 / 3, shown as 83. Career
    // uses the share of the gameplay time instead, and other play types stay at 0.
    if (type == PlayType::Standard) v = sum / 3.0f;
    else if (type == PlayType::Career && chart) v = MathUtils::LinearMap(t, 0.0f, chart->GameplayEndTime(), 0.0f, 1.0f);
    // Rounded down and held at 99 until the section's scorable notes have all been scored, so 100
    // can't appear on time alone. The clamp also covers a sum above 3 when the HUD has more
    // medals.
    p->currentPercentage =
        std::min(static_cast<int>(std::floor(MathUtils::Clamp01(v) * 100.0f)), scoredAll ? 100 : 99);
    hud.ChangeProgressText(p->currentPercentage);
}

} // namespace vurn
