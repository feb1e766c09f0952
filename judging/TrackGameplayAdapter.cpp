// TrackGameplayAdapter: installing the wheels and note judging that track play asks for.
#include "judging/TrackGameplayAdapter.h"

#include <memory>

#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "judging/WheelShieldVisual.h"
#include "judging/WheelVisuals.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files. It is returned by reference because Install and Uninstall replace the pointer
// itself.
std::shared_ptr<TrackGameplayAdapter>& Installed() {
    static std::shared_ptr<TrackGameplayAdapter> adapter;
    return adapter;
}

} // namespace

// Repeated calls keep the existing adapter and register it again. One object answers for all three
// interfaces, and the three registrations share its ownership.
void TrackGameplayAdapter::Install() {
    auto& adapter = Installed();
    if (!adapter) adapter = std::make_shared<TrackGameplayAdapter>();
    engine::ProcessInstance<ITrackGameplay>::Install(adapter);
    engine::ProcessInstance<IWheelReadings>::Install(adapter);
    engine::ProcessInstance<ITrackJudgingRules>::Install(adapter);
}

// The adapter is released last, because each Remove needs its address to say which instance to
// take out. A later Install then creates a fresh one.
void TrackGameplayAdapter::Uninstall() {
    engine::ProcessInstance<ITrackGameplay>::Remove(Installed().get());
    engine::ProcessInstance<IWheelReadings>::Remove(Installed().get());
    engine::ProcessInstance<ITrackJudgingRules>::Remove(Installed().get());
    Installed().reset();
}

// ---- Wheels

engine::Handle<Wheel> TrackGameplayAdapter::InstantiateWheelCopy(Wheel& mainWheel, engine::Transform* parent) {
    engine::GameObject* copy = engine::Instantiate(mainWheel.gameObject(), parent);
    if (!copy) return {};
    // The copy is handed back inactive and stays so until someone activates it, for example
    // through SetWheelActive. If nothing could be instantiated, the handle is empty.
    copy->SetActive(false);
    return engine::Handle<Wheel>(copy->GetComponent<Wheel>());
}

void TrackGameplayAdapter::InitWheel(Wheel& wheel, int index) {
    // Each wheel gets its own render layer, counted up from WheelLayer: index 0 is on 8, index 2
    // on 10. The layer is set before the wheel initialises itself.
    if (engine::GameObject* object = wheel.gameObject()) object->SetLayer(WheelLayer + index);
    wheel.InitWheel();
}

void TrackGameplayAdapter::SetWheelActive(Wheel& wheel, bool active) {
    engine::GameObject* object = wheel.gameObject();
    // SetActive is called only on a real change, so callers may repeat the same request every
    // frame. A wheel without a game object is left alone.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void TrackGameplayAdapter::NewTrackPlaying(Wheel& wheel, PlayState& playState) { wheel.NewTrackPlaying(playState); }

void TrackGameplayAdapter::UpdateWheel(Wheel& wheel, const Track& track, PlayState& playState) {
    // The wheel takes pointers here; coming from references, neither is null on this path.
    wheel.UpdateWheel(&track, &playState);
}

void TrackGameplayAdapter::SetBeatsActive(Wheel& wheel, bool hasBeats) { wheel.SetBeatsActive(hasBeats); }

void TrackGameplayAdapter::MakeCpuControlledThisFrame(Wheel& wheel) { wheel.MakeCpuControlledThisFrame(); }

bool TrackGameplayAdapter::IsCpuControlled(const Wheel& wheel) const { return wheel.IsCpuControlled(); }

void TrackGameplayAdapter::SetCpuControlled(Wheel& wheel, bool cpuControlled) {
    // Writes the flag straight into the wheel's state, so it can switch CPU control off as well as
    // on, unlike MakeCpuControlledThisFrame, which takes no value.
    wheel.wheelState.cpuControlled = cpuControlled;
}

float TrackGameplayAdapter::UnscaledTimeSinceInput(const Wheel& wheel) const {
    return wheel.inputState.unscaledTimeSinceInputMade();
}

void TrackGameplayAdapter::PlaceAtAngle(Wheel& wheel, float angle) {
    wheel.currentAngle(angle);
    // The speed is cleared with the move, otherwise the wheel would keep turning away from the
    // angle it was just given. Pending bounce backs are not touched; ClearBounceBacksAndSpeed
    // drops those.
    wheel.wheelState.rotationSpeed = 0.0f;
}

void TrackGameplayAdapter::ClearBounceBacksAndSpeed(Wheel& wheel) {
    wheel.wheelState.bounceBacks.clear();
    wheel.wheelState.rotationSpeed = 0.0f;
}

void TrackGameplayAdapter::SetTilt(Wheel& wheel, float tiltDegrees) { wheel.tilt(tiltDegrees); }

engine::Transform* TrackGameplayAdapter::WheelTransform(Wheel& wheel) { return wheel.transform(); }

// ---- Note judging

void TrackGameplayAdapter::UpdateGameplay(PlayState& playState) { TrackGameplayLogic::UpdateGameplay(playState); }

void TrackGameplayAdapter::SnapWheelToNextNote(PlayState& playState) {
    TrackGameplayLogic::SnapWheelToNextNote(playState);
}

// The state is passed on by reference, so the judging logic works on the caller's own note state
// and not on a copy.
bool TrackGameplayAdapter::ForceFailNoteState(PlayState& playState, int noteIndex, NoteState& state) {
    return TrackGameplayLogic::ForceFailNoteState(playState, noteIndex, state);
}

// ---- The conductor's rules

float TrackGameplayAdapter::RestartGameplayAndResetUnenteredNotes(PlayState& playState) {
    return TrackGameplayLogic::RestartGameplayAndResetUnenteredNotes(playState);
}

void TrackGameplayAdapter::ContinueUsed(PlayState& playState, bool useItem) {
    TrackGameplayLogic::ContinueUsed(playState, useItem);
}

void TrackGameplayAdapter::AddScoreWhenShieldBreak(PlayState& playState) {
    TrackGameplayLogic::AddScoreWhenShieldBreak(playState);
}

int TrackGameplayAdapter::GetHealthLossForNote(PlayState& playState, int noteIndex) {
    return TrackGameplayLogic::GetHealthLossForNote(playState, noteIndex);
}

bool TrackGameplayAdapter::HasScoredNoteRange(PlayState& playState, int first, int last) {
    // The two bounds are packed into an IntRange, and the track data comes from the same play
    // state, so range and notes belong to one track.
    return TrackGameplayLogic::HasScoredNoteRange(&playState, playState.trackData(), IntRange(first, last));
}

void TrackGameplayAdapter::AidWithTargetingNextNote(PlayState& playState, bool animate) {
    TrackGameplayLogic::AidWithTargetingNextNote(playState, animate);
}

// Plays the break animation only; the score for it is a separate call, AddScoreWhenShieldBreak.
// The wheel, its visuals, the shield and its animator may each be missing, and the first missing
// one turns the rest of the chain into null, so the call then does nothing.
void TrackGameplayAdapter::WheelShieldBreak(PlayState& playState) {
    Wheel* wheel = playState.wheel.Get();
    WheelVisuals* visuals = wheel ? wheel->wheelVisuals.Get() : nullptr;
    WheelShieldVisual* shield = visuals ? visuals->shieldVisuals.Get() : nullptr;
    if (engine::Animator* animator = shield ? shield->animator.Get() : nullptr)
        animator->SetTrigger(Wheel::Hashes::ShieldBreak);
}

// ---- Readings

float TrackGameplayAdapter::RotationSpeed(const PlayState& playState) const {
    const Wheel* wheel = playState.wheel.Get();
    // A play state without a wheel reads as standing still, so callers need no check of their own.
    return wheel ? wheel->wheelState.rotationSpeed : 0.0f;
}

int TrackGameplayAdapter::Layer(const PlayState& playState) const {
    const Wheel* wheel = playState.wheel.Get();
    const engine::GameObject* object = wheel ? wheel->gameObject() : nullptr;
    // Layer 0 stands for no wheel or no game object. InitWheel hands out layers from 8 upwards for
    // indices from 0, so the fallback does not coincide with one of those.
    return object ? object->layer() : 0;
}

} // namespace vurn
