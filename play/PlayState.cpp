// PlayState: borrowing the chart, sizing the records, and the setup, section and difficulty queries.
#include "play/PlayState.h"

#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/game/GlobalReferences.h"
#include "play/GameplayVariables.h"
#include "play/IWheelReadings.h"
#include "play/PlayStateHelpers.h"
#include "play/PlayStateLevelHealth.h"
#include "play/PlayableNoteScoreData.h"
#include "play/ScoreState.h"

namespace vurn {

namespace {

// The pooled framework handle behind a chart handle; none for a handle that is not one.
const LoadingHandle* AsLoadingHandle(const IPlayableTrackDataSource* handle) {
    // Casting a null pointer gives null, so an empty handle also counts as not pooled.
    return dynamic_cast<const LoadingHandle*>(handle);
}

const GameplayVariables& PlayTuning() { return GameplayVariables::Current(); }

// The upper limit is INT_MAX - 1, so INT_MAX itself never comes out: 2147483647 becomes
// 2147483646.
int SaturateToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX - 1));
}

} // namespace

// Even with no chart handle, sizing creates the score state and binds the records to it.
PlayState::PlayState() { EnsureBuffersAreSizedCorrectly(); }

PlayState::PlayState(std::shared_ptr<IPlayableTrackDataSource> handle) : PlayState(std::move(handle), ChartOnly::Tag) {
    EnsureBuffersAreSizedCorrectly();
}

// Takes the chart without sizing anything: the score state starts with no note data, and
// EnsureBuffersAreSizedCorrectly has to run before per-note records are expected.
PlayState::PlayState(std::shared_ptr<IPlayableTrackDataSource> handle, ChartOnly) : _handle(std::move(handle)) {
    const LoadingHandle* pooled = AsLoadingHandle(_handle.get());
    const auto system = AssetLoadingSystem::Current().lock();
    // Borrows only when the system reports a count of zero or more for this handle. m_lender is
    // set only together with a borrow, so it also tells Release whether there is something to
    // return.
    if (system && pooled && system->BorrowCount(pooled) >= 0) {
        system->BorrowHandle(pooled);
        m_lender = system;
    }
    m_scoreState = std::make_unique<ScoreState>(nullptr, false);
    // Must follow the creation of the score state, because it takes addresses inside that object.
    BindScoreRecords();
}

PlayState::~PlayState() { Release(); }

// Can be called more than once: the first call clears the handle, so the destructor after an
// explicit Release does not return the borrow twice.
void PlayState::Release() {
    if (!_handle) return;
    // Only to the system that lent it: a later game's system never counted this borrow.
    if (const auto system = m_lender.lock())
        if (const LoadingHandle* handle = AsLoadingHandle(_handle.get())) system->ReturnHandle(handle);
    // Clearing the cached score data and m_sizedFor as well lets go of the note data they share
    // with the chart, and makes the next sizing call start afresh.
    m_lender.reset();
    _handle.reset();
    m_scoreNoteData.reset();
    m_sizedFor = {};
}

void PlayState::EnsureBuffersAreSizedCorrectly() {
    // Called every frame: nothing to do while the chart is the one sized to.
    const PlayableTrackData* chart = trackData();
    // Points at the chart's shared pointer instead of copying it, which spares a reference count
    // change on every frame.
    const std::shared_ptr<const PlayableNoteData>* notes = chart ? &chart->SharedNoteData() : nullptr;
    const std::size_t trackDataSections = chart ? chart->TrackDataSections().size() : 0;
    const std::size_t checkpointSections = chart ? chart->CheckpointSections().size() : 0;
    // The notes and section counts are compared as well as the chart, so a chart object whose
    // contents were replaced is sized again.
    if (m_scoreState && m_sizedFor.sized && m_sizedFor.chart == chart &&
        m_sizedFor.notes.get() == (notes ? notes->get() : nullptr) &&
        m_sizedFor.trackDataSections == trackDataSections && m_sizedFor.checkpointSections == checkpointSections)
        return;
    // Keeps shared ownership of the notes, so while they are remembered no new note data can
    // appear at the same address and be mistaken for them.
    m_sizedFor = SizedFor{true, chart, notes ? *notes : nullptr, trackDataSections, checkpointSections};

    const IScoreNoteData* noteData = ScoreNoteData();
    if (!m_scoreState) {
        m_scoreState = std::make_unique<ScoreState>(noteData, false);
        // Only a new score state needs binding; the other branch resizes inside the same object,
        // whose addresses stay valid.
        BindScoreRecords();
    } else {
        m_scoreState->EnsureBuffersAreSizedCorrectly(noteData);
    }
    // Only the notes in play at once hold a state: room is made before the play, not one by one.
    m_normalNoteStates.reserve(16);
    // A frame's errors; a play's health changes get room for about one per note and checkpoint.
    madeErrorOnNotes.reserve(16);
    // Without a chart the section states below keep the sizes they had.
    if (!chart) return;
    m_tutorialSectionStates.resize(chart->SharedNoteData() ? chart->NoteData().tutorialStartSections().size() : 0);
    m_trackDataSectionStates.resize(chart->TrackDataSections().size());
    m_checkpointSectionStates.resize(chart->CheckpointSections().size());
    const std::size_t noteCount = chart->SharedNoteData() ? chart->Notes().size() : 0;
    // Reserves room only, and the list can still grow: 1000 notes and 8 checkpoints give 1000 + 16
    // + 16 = 1032 entries.
    m_healthChanges.reserve(noteCount + 2 * chart->CheckpointSections().size() + 16);
}

// The pointer leads into the chart and is valid only as long as the chart is.
const PlayableTrackDataSetup* PlayState::TrackDataSetup() const {
    const PlayableTrackData* chart = trackData();
    return chart ? &chart->Setup() : nullptr;
}

// The type is written with its namespace because this method has the same name and hides it inside
// the class.
vurn::SetupParameters PlayState::SetupParameters() const {
    const PlayableTrackDataSetup* setup = TrackDataSetup();
    return setup ? setup->setupParameters : vurn::SetupParameters{};
}

// A play without a chart counts as not being a preview.
PreviewState PlayState::previewState() const {
    const PlayableTrackDataSetup* setup = TrackDataSetup();
    return setup ? setup->setupParameters.previewState : PreviewState::NotPreview;
}

std::shared_ptr<TrackInfoAssetReference> PlayState::TrackInfoRef() const {
    const PlayableTrackDataSetup* setup = TrackDataSetup();
    if (!setup || setup->trackDataSegments.empty()) return nullptr;
    return setup->trackDataSegments.front().trackInfoRef;
}

// Returns a copy, and an empty section when there is no chart or the current index is out of
// range.
PlayableTrackDataSection PlayState::CurrentTrackDataSection() const {
    const PlayableTrackData* chart = trackData();
    if (!chart) return {};
    const auto& sections = chart->TrackDataSections();
    if (currentTrackDataSection < 0 || currentTrackDataSection >= static_cast<int>(sections.size())) return {};
    return sections[static_cast<std::size_t>(currentTrackDataSection)];
}

// The section copy stays in a local so that it is alive while its track data is read.
TrackData::DifficultyType PlayState::CurrentDifficulty() const {
    const PlayableTrackDataSection section = CurrentTrackDataSection();
    const TrackData* data = section.trackData.Get();
    return data ? data->difficultyType : TrackData::DifficultyType::Unknown;
}

TrackType PlayState::trackType() const {
    const PlayableTrackData* chart = trackData();
    return chart ? chart->TrackType() : TrackType::None;
}

// Builds the scoring view of the notes on demand and keeps it until the chart's note data is a
// different object. The returned pointer is owned by this cache, so a change of chart or Release
// can end its life.
const IScoreNoteData* PlayState::ScoreNoteData() const {
    const PlayableTrackData* chart = trackData();
    const std::shared_ptr<const PlayableNoteData>* notes = chart ? &chart->SharedNoteData() : nullptr;
    if (!notes || !*notes) {
        m_scoreNoteData.reset();
        return nullptr;
    }
    if (!m_scoreNoteData || &m_scoreNoteData->NoteData() != notes->get()) {
        // The chart's best play, when it was scored with this play's tuning: a
        // long chart's best play is not held twice.
        auto chartsOwn = std::dynamic_pointer_cast<const PlayableNoteScoreData>(chart->MaxPossibleScoresSource());
        // The chart's own scores are shared only if they come from the same notes object and equal
        // tuning; other tuning could give another best score, so the play then computes its own.
        if (chartsOwn && &chartsOwn->NoteData() == notes->get() &&
            chartsOwn->ScoringTuning() == PlayableNoteScoreData::Tuning::From(PlayTuning()))
            m_scoreNoteData = std::move(chartsOwn);
        else
            m_scoreNoteData = std::make_shared<PlayableNoteScoreData>(*notes, PlayTuning());
    }
    return m_scoreNoteData.get();
}

// May trigger the scoring build in ScoreNoteData, so the first call on a chart can cost far more
// than later ones.
const PlayState::ScoreState* PlayState::maxPossibleScoreState() const {
    const IScoreNoteData* noteData = ScoreNoteData();
    return noteData ? noteData->MaxScoreState() : nullptr;
}

// A play with no setup counts as completable. Otherwise the play type must be one of the three
// listed and the play must not be a preview.
bool PlayState::CanBeCompleted() const {
    const PlayableTrackDataSetup* setup = TrackDataSetup();
    if (!setup) return true;
    const PlayType playType = setup->setupParameters.playType;
    const bool completingPlay =
        playType == PlayType::Standard || playType == PlayType::Career || playType == PlayType::Calibrate;
    return completingPlay && setup->setupParameters.previewState == PreviewState::NotPreview;
}

int PlayState::particleLayer() const {
    const IWheelReadings* readings = engine::ProcessInstance<IWheelReadings>::Get();
    return readings ? readings->Layer(*this) : 0;
}

bool PlayState::AllowSplineRealignment() const { return modifiers && modifiers->AllowSplineRealignment(); }

// Moves all three times together, so the jump does not look like elapsed time, and the furthest
// point reached can go back as well as forward.
void PlayState::SetGameplayTime(float time) {
    previousGameplayTime = time;
    m_currentGameplayTime = time;
    maxReachedGameplayTime = time;
}

// Advances strictly in order: with the counter at 5, note 5 moves it to 6 and returns true, while
// note 7 returns false and changes nothing.
bool PlayState::FinishedWithNote(int noteIndex) {
    if (noteIndex != doneWithAllNotesBefore) return false;
    ++doneWithAllNotesBefore;
    return true;
}

// Notes can be finished out of order beyond the counter, so their states are checked from there
// on. Returns the note count, one past the last index, when all are done.
int PlayState::FirstNoteNotDoneWith() const {
    const std::vector<NoteState>& states = noteStates();
    const int count = static_cast<int>(states.size());
    for (int i = std::max(doneWithAllNotesBefore, 0); i < count; ++i)
        if (!states[static_cast<std::size_t>(i)].IsDoneWith()) return i;
    return count;
}

// Looks for the note's own state, then for a free slot, which is one with a negative noteIndex,
// and only then appends. Appending can reallocate the list, so a reference from an earlier call
// must not be kept across this one.
NormalNoteState& PlayState::GetNormalNoteState(int noteIndex) {
    for (NormalNoteState& state : m_normalNoteStates)
        if (state.noteIndex == noteIndex) return state;
    for (auto it = m_normalNoteStates.rbegin(); it != m_normalNoteStates.rend(); ++it)
        if (it->noteIndex < 0) {
            it->noteIndex = noteIndex;
            return *it;
        }
    NormalNoteState& added = m_normalNoteStates.emplace_back();
    added.noteIndex = noteIndex;
    return added;
}

// Resets the slot in place and does not erase it, so the other states do not move.
void PlayState::RemoveNormalNoteState(int noteIndex) {
    for (NormalNoteState& state : m_normalNoteStates)
        if (state.noteIndex == noteIndex) state.Reset();
}

bool PlayState::IsNoteRenderable(int noteIndex) const { return PlayStateHelpers::IsNoteRenderable(this, noteIndex); }

// An index outside the recorded states counts as not invalidated, so callers need their own range
// check if that matters.
bool PlayState::IsNoteInvalidated(int noteIndex) const {
    const std::vector<NoteState>& states = noteStates();
    return noteIndex >= 0 && noteIndex < static_cast<int>(states.size()) &&
           states[static_cast<std::size_t>(noteIndex)].IsInvalidated();
}

int PlayState::MaxHealth() const { return MaxHealthOf(trackData()); }

// Takes the chart as a parameter so that health() can fetch it once for both limits. The base
// comes from the player level when that service is installed, otherwise from the tuning; tempMaxHp
// is added in 64 bits so that the sum cannot overflow.
int PlayState::MaxHealthOf(const PlayableTrackData* chart) const {
    if (!chart) return 0;
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    const int level = tour ? tour->PlayerLevel() : 0;
    IPlayerLevelHealth* levels = engine::ProcessInstance<IPlayerLevelHealth>::Get();
    const int levelMaximum = levels ? levels->CurrentMaxHpByLevel(level) : PlayTuning().maxHealth;
    int maxHealth = SaturateToInt(static_cast<std::int64_t>(levelMaximum) + tempMaxHp);
    // Modifiers come last and see the finished maximum. Their result is not clamped here, which is
    // why health() saturates it again.
    if (modifiers) modifiers->GetMaxHealthOverride(*this, maxHealth);
    return maxHealth;
}

float PlayState::ReviveSpeed() const { return ReviveSpeedOf(trackData()); }

float PlayState::ReviveSpeedOf(const PlayableTrackData* chart) const {
    if (!chart) return 0.0f;
    float reviveSpeed = chart->HealthReviveSpeed();
    if (modifiers) modifiers->GetHealthReviveSpeedOverride(*this, reviveSpeed);
    return reviveSpeed;
}

int PlayState::health() const {
    // Read every frame: the chart is fetched once for both limits.
    const PlayableTrackData* chart = trackData();
    const int maxHealth = MaxHealthOf(chart);
    // The first read of an unset value stores the maximum, so a play starts at full health.
    if (_health == HealthNotSet) _health = maxHealth;
    // Regeneration never lowers health: at or above the maximum the speed does not matter.
    if (_health >= maxHealth) return SaturateToInt(maxHealth);
    // Regeneration is implicit: it grows with track time since the last store
    // and never turns into a loss when track time goes back.
    const float regained = std::floor((currentTrackTime - _healthChangedAtTime) * ReviveSpeedOf(chart));
    // With 50 of 100 health, 2.5 seconds since the last store and a speed of 4, the gain is 10 and
    // the result 60. Capping the float first keeps the conversion to an integer in range.
    const std::int64_t gain = regained > 0.0f ? static_cast<std::int64_t>(std::min(regained, 2147483647.0f)) : 0;
    return SaturateToInt(std::min<std::int64_t>(static_cast<std::int64_t>(_health) + gain, maxHealth));
}

// Storing also restarts regeneration from the current track time, so the value passed in must
// already include what was regained; read health() before computing it.
void PlayState::health(int value) {
    _health = value;
    _healthChangedAtTime = currentTrackTime;
}

// Loss above the threshold counts in full, and the rest at a third but at least 1. With a
// threshold of 30, health 50 and amount 40, the first 20 bring it to 30, and the other 20 cost 20
// / 3 = 6, leaving 24.
void PlayState::SubtractHealth(int amount) {
    if (amount < 1) return;
    const int threshold = PlayTuning().reduceHealthLossBelowAmount;
    const int current = health();
    const int full = current > threshold ? std::min(SaturateToInt(std::int64_t{current} - threshold), amount) : 0;
    health(current - full);
    const int rest = amount - full;
    // Reads health() again because the full part has just been stored. Track time has not moved in
    // between, so nothing is regained.
    if (rest >= 1) health(SaturateToInt(std::int64_t{health()} - std::max(rest / 3, 1)));
}

// Returns the health lost: positive for a loss, negative for a gain, and 0 if nothing changed.
int PlayState::ChangeHealth(int amount, float /*timeOfHealthChange*/, float noteTime, TutorialMechanic failedMechanic) {
    const auto profile = ProfilerBlock::Start("PlayState.ChangeHealth");
    const int before = health();
    if (amount < 0) {
        // INT_MIN has no positive counterpart in an int, so it is replaced by INT_MAX instead of
        // being negated.
        SubtractHealth(amount == INT_MIN ? INT_MAX : -amount);
    } else {
        const std::int64_t sum = std::int64_t{before} + amount;
        // std::clamp needs an upper limit no lower than the lower one, so a negative maximum is
        // raised to 0.
        health(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(MaxHealth(), 0))));
    }
    const int now = health();
    // Only real changes are recorded; healing at full health, for example, leaves no entry.
    if (now != before)
        RecordHealthChange(
            HealthChange{before, now, Time::unscaledTime(), noteTime, failedMechanic, currentCheckpoint});
    return SaturateToInt(std::int64_t{before} - now);
}

void PlayState::RecordHealthChange(const HealthChange& change) { m_healthChanges.push_back(change); }

// Adds the increases of the first ranges to a base of 1. With increases 1, 1 and 2, bucket 2 gives
// 3, and any bucket from 3 up gives 5.
int PlayState::GetMultiplierForBucket(int bucket) {
    if (bucket < 1) return 1;
    const GlobalReferences* references = GlobalReferences::Instance();
    if (!references) return 1;
    const auto& ranges = references->multiplierRanges;
    const int steps = std::min(bucket, static_cast<int>(ranges.size()));
    int result = 1;
    for (int i = 0; i < steps; ++i) result += ranges[static_cast<std::size_t>(i)].multiplierIncrease;
    return result;
}

// Both references are updated in place, and one call climbs at most one bucket however large the
// combo increase is.
void PlayState::MultiplierIncrease(int comboIncrease, int& multiplierBucket, int& multiplierCombo) {
    multiplierCombo += comboIncrease;
    const GlobalReferences* references = GlobalReferences::Instance();
    if (!references || !references->MultiplierIncrease(multiplierBucket, multiplierCombo)) return;
    // The surplus carries over: if a step takes 20, a combo of 18 plus 5 leaves 3. The length is
    // read before the bucket moves on, since it belongs to the range being left.
    multiplierCombo -= references->multiplierRanges[static_cast<std::size_t>(multiplierBucket)].streakLengthIncrease;
    ++multiplierBucket;
}

// Stores the addresses of the lists, not of their elements, so the lists may be resized freely;
// replacing m_scoreState requires calling this again.
void PlayState::BindScoreRecords() {
    m_scoreRecords = ScoreRecords{&m_scoreState->noteStates, &m_scoreState->freestyleSectionState,
                                  &m_scoreState->spinSectionStates, &m_scoreState->scratchSectionStates};
}

// A note without a record is ignored.
void PlayState::SetNoteState(int noteIndex, const NoteState& state) {
    if (NoteState* record = EditNoteState(noteIndex)) *record = state;
}

// Returns false when the section has no record, so the caller can tell that nothing was marked.
bool PlayState::MarkSpinEndNoteTapped(int section) {
    SpinSectionState* record = EditSpinSectionState(section);
    if (record) record->hasTappedEndNote = true;
    return record != nullptr;
}

// Fetches the note data at the time of the call, so the score is added against the current chart.
// Like the forwarding methods below, it does nothing without a score state.
void PlayState::AddScore(int amount, int comboIncrease, NoteTimingAccuracy timingAccuracy, int noteIndex) {
    if (m_scoreState) m_scoreState->AddScore(ScoreNoteData(), amount, comboIncrease, timingAccuracy, noteIndex);
}
void PlayState::AddScoreChange(int baseAmount, int multiplier, int note) {
    if (m_scoreState) m_scoreState->AddScoreChange(baseAmount, multiplier, note);
}
void PlayState::RecordFailure(int noteIndex) {
    if (m_scoreState) m_scoreState->AddFailure(noteIndex);
}
void PlayState::DropMultiplier(int noteIndex) {
    if (m_scoreState) m_scoreState->DropMultiplier(noteIndex);
}
void PlayState::FullComboLost() {
    if (m_scoreState) m_scoreState->FullComboLost();
}
void PlayState::PerfectFullComboLost() {
    if (m_scoreState) m_scoreState->PerfectFullComboLost();
}
void PlayState::ClearScore() {
    if (m_scoreState) m_scoreState->ClearScore();
}
// Restores just these four values; the highest combo, the list of added scores and the note states
// stay as they are.
void PlayState::ResumeScoreAt(int totalScore, int combo, int multiplierBucket, int multiplierCombo) {
    if (!m_scoreState) return;
    m_scoreState->totalScore = totalScore;
    m_scoreState->combo = combo;
    m_scoreState->multiplierBucket = multiplierBucket;
    m_scoreState->multiplierCombo = multiplierCombo;
}

// Changes the total alone and leaves combo and multiplier untouched.
void PlayState::SetTotalScore(int totalScore) {
    if (m_scoreState) m_scoreState->totalScore = totalScore;
}

// Without a score state the getters answer as for a play that has not scored: multiplier 1 and
// counts of 0.
int PlayState::multiplier() const { return m_scoreState ? m_scoreState->multiplier() : 1; }
int PlayState::totalScore() const { return m_scoreState ? m_scoreState->totalScore : 0; }
int PlayState::combo() const { return m_scoreState ? m_scoreState->combo : 0; }
int PlayState::maxCombo() const { return m_scoreState ? m_scoreState->maxCombo : 0; }
int PlayState::multiplierCombo() const { return m_scoreState ? m_scoreState->multiplierCombo : 0; }
int PlayState::multiplierBucket() const { return m_scoreState ? m_scoreState->multiplierBucket : 0; }
FullComboState PlayState::fullComboState() const {
    // The fallback is the best state, since no combo can have been lost yet.
    return m_scoreState ? m_scoreState->fullComboState : FullComboState::PerfectFullCombo;
}
int PlayState::totalScoreWithLowestAccuracy() const {
    return m_scoreState ? m_scoreState->totalScoreWithLowestAccuracy : 0;
}
int PlayState::totalScoreWithoutMultiplier() const {
    return m_scoreState ? m_scoreState->totalScoreWithoutMultiplier : 0;
}
const std::vector<PlayState::ScoreAdded>& PlayState::scoresAdded() const {
    return m_scoreState ? m_scoreState->scoresAdded : NoRecords<ScoreAdded>();
}
bool PlayState::useMultiplier() const { return m_scoreState ? m_scoreState->useMultiplier : true; }
PlayState::ScoreAdded PlayState::GetMaxPossibleScoreStateStillAchievable() const {
    const IScoreNoteData* noteData = ScoreNoteData();
    if (!noteData || !m_scoreState) return {};
    // Passes the first unfinished note, or the note count when all are done, as the point from
    // which score can still be gained.
    return m_scoreState->GetMaxPossibleScoreStateStillAchievable(noteData, FirstNoteNotDoneWith());
}

} // namespace vurn
