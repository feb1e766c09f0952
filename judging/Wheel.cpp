// Wheel: taps and beat pads, cursors, angles of wedges and notes, and snapping to colours.
#include "judging/Wheel.h"
#include "judging/WheelAngles.h"

#include <algorithm>
#include <cmath>

#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/math/Plane.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/game/BuildSettingsSystem.h"
#include "judging/WheelParticleColors.h"
#include "judging/WheelWedgeColoring.h"
#include "judging/WheelVisuals.h"
#include "judging/input/AIWheelInputMethod.h"
#include "judging/input/ControllerRotationWheelInputMethod.h"
#include "judging/input/ControllerSingleAxisWheelInput.h"
#include "judging/input/MIDIWheelInput.h"
#include "judging/input/MotionInput.h"
#include "judging/input/MouseWheelInput.h"
#include "judging/input/RecordedInputPlaybackWheelInput.h"
#include "judging/input/TouchWheelInput.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/ScoreState.h"

namespace vurn {

namespace {

using wheelangles::DeltaAngle;
using wheelangles::RepeatAngle;

// Builds the wheel's input methods, wedges and visuals, then answers where notes and colours lie
// relative to its angle and turns it to match them. InitWheel comes first, as it fills the lists
// that the later calls walk. Judging works from wheelState.currentAngle and drawing from
// visualAngle, with parallel conversions for the two. Note queries go from the chart's tables and
// the score's centre offset to an angle, and the colour snaps turn that into a wheel angle for
// SnapWheelToWheelAngle, which also clears momentum. Taps are stamped with the frame they arrive
// in and can be used up once.
const PlayableNoteData* NoteTables(const PlayableTrackData* trackData) {
    return trackData ? &trackData->NoteData() : nullptr;
}

// Without tables a default Note stands in, so the angle queries still return a value for a null
// chart.
Note NoteAt(const PlayableNoteData* noteData, int noteIndex) { return noteData ? noteData->GetNote(noteIndex) : Note(); }

// The centre offset judging keeps for a note.
float CenterOffsetOf(const PlayState::ScoreState* score, int noteIndex) {
    // Without a score the note counts as uncentred by zero, so its angle comes from the chart
    // alone.
    return score ? score->GetNoteState(noteIndex).centerOffset : 0.0f;
}

// Every parameter back to its controller's default, triggers reset.
void ResetParameters(engine::Animator& animator) {
    using Type = engine::AnimatorControllerParameterType;
    // NewTrackPlaying relies on this to drop what an earlier play left set in the shield's
    // animator.
    for (int i = 0; i < animator.parameterCount(); ++i) {
        const engine::AnimatorControllerParameter* p = animator.GetParameter(i);
        if (!p) continue;
        switch (p->type) {
        case Type::Float: animator.SetFloat(p->name, p->defaultFloat); break;
        case Type::Int: animator.SetInteger(p->name, p->defaultInt); break;
        case Type::Bool: animator.SetBool(p->name, p->defaultBool); break;
        case Type::Trigger: animator.ResetTrigger(p->name); break;
        }
    }
}

} // namespace

// ---- Tap state

void Wheel::BeatTapState::WasTapped() {
    // The time serves timeSince(), while the frame number gives an exact test for "this frame".
    // Clearing hasUsedTap arms the tap again, even for a second tap within one frame.
    lastTappedAtTime = Time::time();
    lastTappedOnFrame = Time::frameCount();
    hasUsedTap = false;
}

// Must be called in every frame of a hold, since isHeldDown() is true only in the frame stamped
// here.
void Wheel::BeatTapState::HeldDown() { lastHeldOnFrame = Time::frameCount(); }
bool Wheel::BeatTapState::wasTappedThisFrame() const { return lastTappedOnFrame == Time::frameCount(); }
bool Wheel::BeatTapState::isHeldDown() const { return lastHeldOnFrame == Time::frameCount(); }
float Wheel::BeatTapState::timeSince() const { return Time::time() - lastTappedAtTime; }

bool Wheel::BeatTapState::CheckAndUseTapFromThisFrame() {
    // One tap serves one caller: if two notes ask in the same frame, the first gets true and the
    // second false.
    if (!wasTappedThisFrame() || hasUsedTap) return false;
    hasUsedTap = true;
    return true;
}

bool Wheel::InputState::CheckAndUseTapFromThisFrameForBeatType(int beatTypeIndex) {
    // Type 1 draws on the wheel tap and type 0 on the drum tap, so using one leaves the other
    // available. Other values use up nothing.
    if (beatTypeIndex == 1) return wheelTap.CheckAndUseTapFromThisFrame();
    if (beatTypeIndex == 0) return drumTap.CheckAndUseTapFromThisFrame();
    return false;
}

void Wheel::InputState::MadeInput() { _lastInputMadeAtUnscaledTime = Time::unscaledTime(); }
float Wheel::InputState::unscaledTimeSinceInputMade() const { return Time::unscaledTime() - _lastInputMadeAtUnscaledTime; }

// The shortest signed turn, so going from 350 to 10 counts as +20 and not -340.
float Wheel::WheelState::angleChange() const { return DeltaAngle(prevFrameAngle, currentAngle); }
float Wheel::WheelState::visualAngleChange() const { return DeltaAngle(prevVisualAngle, visualAngle); }
float Wheel::WheelState::timeSinceHeld() const { return Time::time() - lastHeldAtTime; }

// ---- Set-up

Wheel::Wheel() = default;
Wheel::~Wheel() = default;

// m_createdInputMethods owns every method made here, while wheelInputMethods holds plain pointers
// to those in use.
void Wheel::InitWheel() {
    if (BuildSettingsAsset* buildSettings = BuildSettingsAsset::Instance()) {
        const engine::ObjectTemplate* beatPadTemplate = buildSettings->beatPad.asset();
        if (beatPadTemplate && beatsPadsContainer)
            if (engine::GameObject* pads = engine::Instantiate(beatPadTemplate, beatsPadsContainer->transform()))
                beatPads = pads->GetComponentInChildren<engine::Animator>(true);
    }
    if (beatBarGo) beatBarAnimator = beatBarGo->GetComponentInChildren<engine::Animator>(true);

    // Destroys the methods of an earlier call; the plain pointers to them are replaced further
    // down before anything here reads them.
    m_createdInputMethods.clear();
    m_createdInputMethods.push_back(std::make_unique<TouchWheelInput>());
    m_createdInputMethods.push_back(std::make_unique<MouseWheelInput>());
    m_createdInputMethods.push_back(std::make_unique<ControllerSingleAxisWheelInput>());
    // Must be read before the next push_back, while back() is still this method. Later growth of
    // the vector moves only the unique_ptr, so the pointer stays valid.
    _controllerSingleAxisWheelInput = m_createdInputMethods.back().get();
    m_createdInputMethods.push_back(std::make_unique<ControllerRotationWheelInputMethod>());
    _controllerRotationWheelInputMethod = m_createdInputMethods.back().get();
    m_createdInputMethods.push_back(std::make_unique<MIDIWheelInput>());
    m_createdInputMethods.push_back(std::make_unique<MotionInput>());
    m_createdInputMethods.push_back(std::make_unique<AIWheelInputMethod>());
    m_createdInputMethods.push_back(std::make_unique<RecordedInputPlaybackWheelInput>());
    _recordedInputPlaybackWheelInput = m_createdInputMethods.back().get();

    wheelInputMethods.clear();
    for (const auto& method : m_createdInputMethods) wheelInputMethods.push_back(method.get());
    const std::vector<WheelInputType> allowed = GetAllowedInputTypes();
    // Runs backwards, so an erase shifts only entries already visited. A method that is not
    // allowed is neither created nor enabled, but stays owned, which keeps the named pointers
    // above valid.
    for (int i = static_cast<int>(wheelInputMethods.size()) - 1; i >= 0; --i) {
        WheelInputMethod* method = wheelInputMethods[static_cast<std::size_t>(i)];
        if (std::find(allowed.begin(), allowed.end(), method->WheelInputType()) != allowed.end()) {
            method->Create();
            method->Enable();
        } else {
            wheelInputMethods.erase(wheelInputMethods.begin() + i);
        }
    }

    wheelState.bounceBacks.clear();
    // Room for the recent hits and frames these lists keep, so they do not grow during a play.
    wheelState.bounceBacks.reserve(64);
    wheelFrameBuffer.Reserve(256);
    rotationSpeedsOverPrevFrames.reserve(256);
    // Must come before SetUpVisualParts, which reads wheelVisuals and walks the children for
    // animators and layers; wedges made later would be left out of both.
    InstantiateWedgeMeshes();
    SetUpVisualParts();
}

void Wheel::SetUpVisualParts() {
    gripWheelMaterials.clear();
    beatHoldParticleEffectSystems.clear();
    if (WheelVisuals* visuals = wheelVisuals.Get()) {
        // Each renderer of the visuals gets copies of its own, so the clip planes reach only the wheel.
        for (engine::Renderer* renderer : visuals->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
            // Taken by reference, so that assigning to slot below changes the renderer itself.
            for (engine::Handle<engine::Material>& slot : renderer->sharedMaterials) {
                if (!slot) continue;
                // m_ownedMaterials keeps the copy alive; the renderer's slot and
                // gripWheelMaterials only refer to it.
                m_ownedMaterials.push_back(engine::Material::Duplicate(*slot));
                slot = m_ownedMaterials.back().get();
                gripWheelMaterials.push_back(slot);
            }
        }
        // Scratch particles start silent and emit nothing until their rate is raised.
        for (const auto* handle : {&visuals->scratchParticlesLeft, &visuals->scratchParticlesRight,
                                   &visuals->scratchParticlesMiddle})
            if (engine::ParticleSystem* system = handle->Get()) system->emission.rateOverTime = 0.0f;
        // Gathered before UpdateParticleColors runs below, which recolours the systems in this
        // list.
        if (engine::Transform* container = visuals->beatHoldParticleContainer.Get())
            for (engine::ParticleSystem* system :
                 container->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
                beatHoldParticleEffectSystems.push_back(system);
    }

    // Every animator below the wheel follows the wheel's clock, and everything draws on the wheel's layer.
    allAnimators.clear();
    const int layer = gameObject() ? gameObject()->layer() : 0;
    // An explicit stack replaces recursion. It starts with the wheel's own transform, so an
    // animator on the wheel itself is listed too.
    std::vector<engine::Transform*> pending;
    if (transform()) pending.push_back(transform());
    while (!pending.empty()) {
        engine::Transform* at = pending.back();
        pending.pop_back();
        engine::GameObject* object = at->gameObject();
        if (engine::Animator* animator = object->GetComponent<engine::Animator>()) allAnimators.push_back(animator);
        object->SetLayer(layer);
        // Children in reverse, so the walk visits them in order.
        for (int i = at->childCount() - 1; i >= 0; --i) pending.push_back(at->GetChild(i));
    }

    UpdateParticleColors();
    // The callback captures this, so the subscription is kept in a member and must not outlive the
    // wheel.
    if (IWheelParticleColors* colors = engine::ProcessInstance<IWheelParticleColors>::Get())
        m_noteColorSubscription =
            colors->SubscribeNoteColorChanged([this](NoteColorType type) { HandleOnNoteColorChanged(type); });
}

// Returns one entry per input, in the same order, reusing a copy already made for the same source
// material.
std::vector<engine::Handle<engine::Material>> Wheel::GetMaterialInstances(
    std::span<const engine::Handle<engine::Material>> materials) {
    std::vector<engine::Handle<engine::Material>> copies;
    copies.reserve(materials.size());
    for (const engine::Handle<engine::Material>& source : materials) {
        const engine::Material* material = source.Get();
        if (!material) {
            // An empty slot stays empty instead of being skipped, so that the later materials keep
            // their index in the renderer.
            copies.emplace_back();
            continue;
        }
        auto found = materialInstances.find(material);
        // Also true when the remembered copy no longer exists, in which case a new one replaces it
        // in the map. Six wedges sharing one material therefore make one copy and find it again
        // five times.
        if (found == materialInstances.end() || !found->second) {
            m_ownedMaterials.push_back(engine::Material::Duplicate(*material));
            engine::Material* copy = m_ownedMaterials.back().get();
            found = materialInstances.insert_or_assign(material, engine::Handle<engine::Material>(copy)).first;
            // Registered only when a copy is made, so a material reused by many renderers is
            // listed once.
            if (copy->HasProperty(Hashes::ClipPlaneMax)) clipableMaterials.emplace_back(copy);
        }
        copies.push_back(found->second);
    }
    return copies;
}

void Wheel::UpdateParticleColors() {
    WheelVisuals* visuals = wheelVisuals.Get();
    IWheelParticleColors* colors = engine::ProcessInstance<IWheelParticleColors>::Get();
    // Needs both the visuals and the colour service; SetUpVisualParts calls this even if either is
    // absent.
    if (!visuals || !colors) return;
    for (const auto* handle : {&visuals->scratchParticlesLeft, &visuals->scratchParticlesRight,
                               &visuals->scratchParticlesMiddle})
        if (engine::ParticleSystem* system = handle->Get()) colors->ReplaceParticleColours(*system, NoteColorType::Scratch);
    for (const auto& handle : beatHoldParticleEffectSystems)
        if (engine::ParticleSystem* system = handle.Get()) colors->ReplaceParticleColours(*system, NoteColorType::Beat);
}

void Wheel::HandleOnNoteColorChanged(NoteColorType noteColorType) {
    // Only these two colours are used by the particles set up here, so a change to another type
    // costs nothing.
    if (noteColorType == NoteColorType::Scratch || noteColorType == NoteColorType::Beat) UpdateParticleColors();
}

void Wheel::InstantiateWedgeMeshes() {
    GameplayVariables* variables = GameplayVariables::Instance();
    if (!variables) return;
    // The visuals are optional: without their template the wedges below are still built.
    if (const engine::ObjectTemplate* visualsTemplate = variables->wheelVisualsTemplate.asset()) {
        if (engine::GameObject* visuals = engine::Instantiate(visualsTemplate, transform()))
            wheelVisuals = visuals->GetComponentInChildren<WheelVisuals>(true);
    }
    const engine::ObjectTemplate* wedgeTemplate = variables->wheelWedgeTemplate.asset();
    if (!wedgeTemplate) return;

    // Wedges hang from the spinning part if there is one, otherwise from the wheel's own
    // transform. Their placement is local, so they follow whichever parent they get.
    engine::Transform* parent = wheelSpinning ? wheelSpinning.Get() : transform();
    IWheelWedgeColoring& coloring = engine::ProcessInstance<IWheelWedgeColoring>::GetOrBase();
    // Six fixed 15-degree wedges from -60 to +30 degrees, alternating NoteB, NoteA.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* wedge = engine::Instantiate(wedgeTemplate, parent);
        if (!wedge) continue;
        coloring.SetWedgeColorType(*wedge, i % 2 == 0 ? NoteColorType::NoteB : NoteColorType::NoteA);
        // The wedge's starting edge: i = 0 gives -60, i = 4 gives 0 and i = 5 gives 15.
        const float angle = static_cast<float>(i - 4) * 15.0f;
        wedge->transform()->SetLocalPositionAndRotation(engine::Vector3::zero,
                                                        engine::Quaternion::AngleAxis(angle, engine::Vector3::forward));
        wedge->transform()->SetLocalScale(engine::Vector3::one);
        WedgeVisuals record;
        // Half of the 15 degrees is added to reach the middle of the wedge, so the first is
        // recorded at -52.5 and the last at 22.5.
        record.angleOffset = angle + 7.5f;
        record.transform = wedge->transform();
        record.animator = wedge->GetComponent<engine::Animator>();
        // -1 marks a wedge without an animator, so no layer may be addressed on it.
        record.HeatLayerIndex = record.animator ? record.animator->GetLayerIndex(Hashes::HEAT) : -1;
        for (engine::Renderer* renderer : wedge->GetComponentsInChildren<engine::Renderer>(true)) {
            // One copy per shared material, so the clip planes reach every wedge at once.
            renderer->sharedMaterials = GetMaterialInstances(renderer->sharedMaterials);
            record.renderers.emplace_back(renderer);
        }
        wedgeMeshAnimators.push_back(std::move(record));
    }
}

void Wheel::NewTrackPlaying(PlayState& /*playState*/) {
    WheelVisuals* visuals = wheelVisuals.Get();
    WheelShieldVisual* shield = visuals ? visuals->shieldVisuals.Get() : nullptr;
    // No visuals or no shield means nothing to prepare. A shield without an animator is still
    // emptied and activated below.
    if (!shield) return;
    engine::Animator* animator = shield->animator.Get();
    if (animator) ResetParameters(*animator);
    shield->inAmount = 0.0f;
    shield->gameObject()->SetActive(true);
    if (animator) animator->Play("WheelShieldOut");
}

void Wheel::ClearState() {
    // Clears speeds only; the angles, bounce-backs and pending snap flag keep their values.
    wheelState.rotationSpeed = 0.0f;
    wheelState.bestRotationSpeed = 0.0f;
}

void Wheel::AddBounceBack(float wheelAngle, float time, float strength) {
    // Only appends. The 64 places reserved in InitWheel are room and not a limit.
    wheelState.bounceBacks.push_back({wheelAngle, time, strength});
}

void Wheel::SetBeatsActive(bool hasBeats) {
    // The pads were instantiated below this container, so they are switched together with it.
    if (beatsPadsContainer) beatsPadsContainer->SetActive(hasBeats);
}

// ---- Queries

float Wheel::GetFriction() const { return MathUtils::Clamp(wheelFriction, 0.0f, 0.99f); }

bool Wheel::IsCpuControlled() const {
    // Either the lasting flag or the frame limit is enough, and the limit includes its own frame.
    return wheelState.cpuControlled || wheelState.cpuControlledUntilFrame >= Time::frameCount();
}

void Wheel::MakeCpuControlledThisFrame() {
    // Called in frame 100, this holds through frame 101, so a caller that renews it once per frame
    // leaves no gap whatever the update order. The maximum keeps a longer limit from being
    // shortened.
    wheelState.cpuControlledUntilFrame = MathUtils::Max(wheelState.cpuControlledUntilFrame, Time::frameCount() + 1);
}

// Exact equality of floats works because the stamp and this reading are the same clock value
// within a frame. Before this frame's stamp is written, the answer is false.
bool Wheel::IsBeingHeld() const { return wheelState.lastHeldAtTime == Time::time(); }
bool Wheel::IsAnyCursorEngaged() const { return wheelState.lastEngagedAtTime == Time::time(); }

bool Wheel::ShouldShowCursor() const {
    // The cursor method must have been used at least a second later than the other kind. With
    // other input at 10.0, a cursor use at 10.6 does not show it and one at 11.0 does, which
    // avoids flicker when both are in use.
    return inputState.timeLastUsedCursorInputMethod >= inputState.timeLastUsedNonCursorInputMethod + 1.0f;
}

void Wheel::ShowWarningTouchVisual() {
    // The maximum keeps a start time that already lies in the future from being pulled back to
    // now.
    showTouchWarningVisualFromTime = MathUtils::Max(showTouchWarningVisualFromTime, Time::time());
}

std::vector<WheelInputType> Wheel::GetAllowedInputTypes() {
    // A desktop also plays with keys and pads (the controller methods); its mouse plays as a finger.
    return {WheelInputType::Touch, WheelInputType::Controller, WheelInputType::AI, WheelInputType::MIDI,
            WheelInputType::RecordedInput};
}

// ---- Angle conversions

float Wheel::GetCurrentAngleAroundWheelForOffset(float angleOffset) const {
    // With the wheel at 350, an offset of 10 gives -340, which wraps to 20.
    return RepeatAngle(angleOffset - wheelState.currentAngle);
}

float Wheel::GetOffsetForCurrentAngleAroundWheel(float angleAroundWheel) const {
    // The inverse of the conversion above, but as a signed angle around zero: at 350, a wheel
    // angle of 20 gives 370 and so 10.
    return DeltaAngle(0.0f, wheelState.currentAngle + angleAroundWheel);
}

float Wheel::GetCurrentVisualAngleAroundWheelForOffset(float angleOffset) const {
    // The same conversion from the drawn angle, which may differ from the judged one; mixing the
    // two would misplace a note against its colour.
    return RepeatAngle(angleOffset - wheelState.visualAngle);
}

float Wheel::GetOffsetForCurrentVisualAngleAroundWheel(float angleAroundWheel) const {
    return DeltaAngle(0.0f, wheelState.visualAngle + angleAroundWheel);
}

int Wheel::GetColorForAngleOffset(float angleOffset) const {
    // Counts colour blocks from the wheel's zero and keeps the count modulo 2. With blocks of 30
    // degrees, 40 lies in block 1 and is colour 1, while 70 lies in block 2 and is colour 0 again.
    return MathUtils::Repeat(MathUtils::FloorToInt(GetCurrentAngleAroundWheelForOffset(angleOffset) / colorAngle()), 2);
}

// Steps the shortest way to a centre of the colour, which repeats every two blocks. The result is
// deliberately left unwrapped, near the input: with blocks of 30, colour 1 and an angle of 5 the
// answer is -15, not 345, so callers can subtract directly.
float Wheel::GetAngleOfClosestColourWedgeCenterForColor(float angleAroundWheel, int colorIndex) const {
    const float block = colorAngle();
    return angleAroundWheel +
           MathUtils::DeltaRepeat((static_cast<float>(colorIndex) + 0.5f) * block, angleAroundWheel, 2.0f * block);
}

float Wheel::GetAngleSpreadOfNote(const Note& note, bool forVisual) const {
    // A whole-bar note covers the full track width whatever its size; others grow by one column
    // angle per unit of size.
    if (note.GetIsWholeBarNote(forVisual)) return trackWidthAngle;
    return columnOffsetAngle() * static_cast<float>(note.size());
}

float Wheel::GetCenterAngleOfNote(int noteIndex, const PlayableNoteData* noteData, const PlayState* playState,
                                  bool forVisual) const {
    // The score adds the centre offset judging has stored for the note; without a play state the
    // offset is zero.
    auto block = ProfilerBlock::Start("GetCenterAngleOfNote");
    return CenterAngleOf(NoteAt(noteData, noteIndex), CenterOffsetOf(playState ? playState->score() : nullptr, noteIndex),
                         forVisual);
}

float Wheel::GetDesiredWheelAngleForNote(const PlayableNoteData* noteData, const PlayState* playState,
                                         int noteIndex) const {
    // For callers that want only the wheel angle; the two parts are computed and dropped.
    float wedgeOffset = 0.0f;
    float noteAngle = 0.0f;
    return GetDesiredWheelAngleForNote(noteData, playState, noteIndex, wedgeOffset, noteAngle);
}

// Finds the wheel angle that brings the right colour under a note: the note's angle minus the
// place on the wheel that should lie there. For colour 1, blocks of 30 and a note at 10, that
// place is 45 and the result -35; 10 - (-35) is 45 again, the middle of colour 1. The result is
// not wrapped.
float Wheel::GetDesiredWheelAngleForNote(const PlayableNoteData* noteData, const PlayState* playState, int noteIndex,
                                         float& wedgeOffset, float& noteAngle) const {
    auto block = ProfilerBlock::Start("GetDesiredWheelAngleForNote");
    const Note note = NoteAt(noteData, noteIndex);
    // GetCenterAngleOfNote's, from the notes and records read once.
    const PlayState::ScoreState* score = playState ? playState->score() : nullptr;
    wedgeOffset = 0.0f;
    noteAngle = 0.0f;
    int partner = -1;
    // Stays at -1 when the tables are absent or the index is out of range, and the note is then
    // treated as single.
    if (noteData && noteIndex >= 0 && noteIndex < static_cast<int>(noteData->pairs().size()))
        partner = noteData->pairs()[static_cast<std::size_t>(noteIndex)];
    // The test for a negative partner comes first, so a null noteData is never dereferenced here.
    if (partner < 0 || partner >= noteData->noteCount()) {
        noteAngle = CenterAngleOf(note, CenterOffsetOf(score, noteIndex), false);
        wedgeOffset = (static_cast<float>(note.colorIndex) + 0.5f) * colorAngle();
    } else {
        const Note other = noteData->GetNote(partner);
        // A pair needs both colours at once, so the wheel aims a border between blocks at the
        // midpoint of the two notes.
        noteAngle = (CenterAngleOf(note, CenterOffsetOf(score, noteIndex), false) +
                     CenterAngleOf(other, CenterOffsetOf(score, partner), false)) *
                    0.5f;
        // The left note of a pair (the smaller column) takes colour 1.
        const int leftColor = note.column < other.column ? 1 : 0;
        // At border 0, colour 1 lies below and colour 0 above; at border colorAngle() it is the
        // reverse. With blocks of 30, a pair centred on 0 whose left note has colour 0 therefore
        // wants the wheel at -30.
        wedgeOffset = note.colorIndex == leftColor ? 0.0f : colorAngle();
    }
    return noteAngle - wedgeOffset;
}

float Wheel::GetCenterAngleOfNote(int noteIndex, const PlayableTrackData* trackData, const PlayState* playState,
                                  bool forVisual) const {
    // A null trackData becomes null tables, which the overload taking tables accepts.
    return GetCenterAngleOfNote(noteIndex, NoteTables(trackData), playState, forVisual);
}

float Wheel::GetDesiredWheelAngleForNote(const PlayableTrackData* trackData, const PlayState* playState,
                                         int noteIndex) const {
    return GetDesiredWheelAngleForNote(NoteTables(trackData), playState, noteIndex);
}

float Wheel::GetDesiredWheelAngleForNote(const PlayableTrackData* trackData, const PlayState* playState, int noteIndex,
                                         float& wedgeOffset, float& noteAngle) const {
    return GetDesiredWheelAngleForNote(NoteTables(trackData), playState, noteIndex, wedgeOffset, noteAngle);
}

engine::Vector2 Wheel::ScreenPosToPointOnWheel(engine::Vector2 screenPos) const {
    auto block = ProfilerBlock::Start("ScreenPosToPointOnWheel");
    const IScreenRays* rays = engine::ProcessInstance<IScreenRays>::Get();
    engine::Ray ray;
    // Without a ray, and likewise when the ray misses the plane, the result is (0, 0), the same
    // value as a hit on the wheel's exact centre.
    if (!rays || !rays->ScreenPointToRay(screenPos, ray)) return engine::Vector2(0.0f, 0.0f);
    const engine::Transform* t = transform();
    // The plane passes through the wheel's position and faces along its forward axis, so a tilted
    // wheel is still hit correctly.
    const engine::Plane plane(t->forward(), t->position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return engine::Vector2(0.0f, 0.0f);
    const engine::Vector3 p = ray.GetPoint(enter) - t->position();
    // Projects the hit onto the wheel's own right and up axes, giving a position relative to its
    // centre in world units.
    return engine::Vector2(engine::Vector3::Dot(p, t->right()), engine::Vector3::Dot(p, t->up()));
}

// ---- Snapping

void Wheel::SnapWheelToWheelAngle(float wheelAngle) {
    WheelState& s = wheelState;
    // Must run before currentAngle is overwritten. It adds up, so two snaps in one frame, from 10
    // to 25 and then to 20, leave a total of 10.
    s.snapDeltaThisFrame += wheelAngle - s.currentAngle;
    // Setting previous and current angles alike makes angleChange() and visualAngleChange() return
    // zero, so the jump is not read as a turn by the player.
    s.prevFrameAngle = s.currentAngle = s.visualAngle = s.prevVisualAngle = wheelAngle;
    s.rotationSpeed = 0.0f;
    s.snapWheelWhenNoLongerAccelerating = false;
    // The speed history goes along with the speed, so older samples cannot bring back motion from
    // before the snap.
    rotationSpeedsOverPrevFrames.clear();
    // Lets the input methods in use react to the jump, as the angle changed without them.
    for (WheelInputMethod* method : wheelInputMethods) method->SnappedWheel();
}

void Wheel::SnapWheelToMatchColor(float offsetAngle, int colorIndex) {
    auto block = ProfilerBlock::Start("SnapWheelToMatchColor");
    const float current = wheelState.currentAngle;
    const float block2 = colorAngle();
    // Takes the nearest wheel angle that centres the colour under the offset, at most one block
    // away. From 100, with offset 10, colour 0 and blocks of 30, the candidates are 55 and 115,
    // and the wheel goes to 115.
    SnapWheelToWheelAngle(
        current + MathUtils::DeltaRepeat(offsetAngle - (static_cast<float>(colorIndex) + 0.5f) * block2, current,
                                         2.0f * block2));
}

void Wheel::SnapWheelToMatchNextColor(int noteIndex, const PlayableNoteData* noteData, const PlayState* playState) {
    auto block = ProfilerBlock::Start("SnapWheelToMatchNextColor");
    if (!noteData) return;
    // The colour of a note, false for none; a continuation takes that of the
    // hold it lies in.
    auto colorOf = [noteData](int index, int& color) {
        // The colour is written before the tests, so the caller may use it only when the result is
        // true.
        const Note note = noteData->GetNote(index);
        color = note.colorIndex;
        if (!note.HasColor()) return false;
        if (!note.IsSectionContinuation()) return true;
        // A continuation is resolved through its freestyle section. With no valid section, or one
        // that ends before this note, it counts as uncoloured and the search moves on.
        const auto& sectionForNote = noteData->freestyleSectionIndexForNoteIndex();
        const int section = index >= 0 && index < static_cast<int>(sectionForNote.size())
                                ? sectionForNote[static_cast<std::size_t>(index)]
                                : -1;
        if (section < 0 || section >= static_cast<int>(noteData->freestyleSections().size())) return false;
        const FreestyleSection& hold = noteData->freestyleSections()[static_cast<std::size_t>(section)];
        if (hold.endNoteIndex < index) return false;
        color = hold.color;
        return true;
    };
    int color = 0;
    if (!colorOf(noteIndex, color)) {
        // The next coloured note after those at the time of the last note a
        // little before this one; spins do not stop the search.
        const int count = noteData->noteCount();
        // Stepping back 0.01 s puts the start before the whole group that shares this note's time,
        // so a coloured neighbour with a lower index is found as well. If notes 5 and 6 share a
        // time and 6 has no colour, the search still begins at 5.
        const int from = noteData->GetLastNoteIndexBeforeTime(noteData->GetNote(noteIndex).time - 0.01f);
        int i = 0;
        // A negative index means no earlier note, and the search then begins at note 0.
        if (from >= 0) {
            const float fromTime = noteData->GetNote(from).time;
            // Skips further notes within 0.001 s of the earlier one, so a chord already behind is
            // not taken as the next colour.
            i = from + 1;
            while (i < count && std::fabs(noteData->GetNote(i).time - fromTime) <= 0.001f) ++i;
        }
        while (i < count && !colorOf(i, color)) ++i;
        // No coloured note lies ahead: nothing to match.
        if (i >= count) return;
        // Replaces the index so that angle and colour below belong to the same note.
        noteIndex = i;
    }
    // Uses the judging angle, not the visual one, because the snap sets the angle that judging
    // reads.
    SnapWheelToMatchColor(GetCenterAngleOfNote(noteIndex, noteData, playState, false), color);
}

void Wheel::SnapWheelToMatchNextColor(int noteIndex, const PlayableTrackData* trackData, const PlayState* playState) {
    SnapWheelToMatchNextColor(noteIndex, NoteTables(trackData), playState);
}

void Wheel::AnimateBeatPads(std::string_view trigger) {
    // A wheel without beat pads ignores the trigger, so callers need not check for them.
    if (engine::Animator* pads = beatPads.Get()) pads->SetTrigger(trigger);
}

void Wheel::SetBeatPadAnimationBool(std::string_view name, bool value) {
    if (engine::Animator* pads = beatPads.Get()) pads->SetBool(name, value);
}

// Pairs each field's text name with its member. The names are separate strings, so renaming a
// member leaves its name here unchanged, and a new member is not described until it is added.
void Wheel::DescribeFields(engine::FieldList<Wheel>& f) {
    f.Add("cutOffAngle", &Wheel::cutOffAngle);
    f.Add("lowHealthPercentage", &Wheel::lowHealthPercentage);
    f.Add("heatParticleFriction", &Wheel::heatParticleFriction);
    f.Add("wheelFriction", &Wheel::wheelFriction);
    f.Add("spinningFrictionScale", &Wheel::spinningFrictionScale);
    f.Add("disableWedgesAmount", &Wheel::disableWedgesAmount);
    f.Add("topCenterTransform", &Wheel::topCenterTransform);
    f.Add("wheelSpinning", &Wheel::wheelSpinning);
    f.Add("wheelVisuals", &Wheel::wheelVisuals);
    f.Add("innerRadius", &Wheel::innerRadius);
    f.Add("radius", &Wheel::radius);
    f.Add("radiusTouchableRegionOffset", &Wheel::radiusTouchableRegionOffset);
    f.Add("innerRadiusTouchableRegionOffset", &Wheel::innerRadiusTouchableRegionOffset);
    f.Add("touchInputHeightRange", &Wheel::touchInputHeightRange);
    f.Add("pointsPerWedge", &Wheel::pointsPerWedge);
    f.Add("colorCyclesInCircle", &Wheel::colorCyclesInCircle);
    f.Add("wedgesPerColor", &Wheel::wedgesPerColor);
    f.Add("sensitivity", &Wheel::sensitivity);
    f.Add("controllerSensitivity", &Wheel::controllerSensitivity);
    f.Add("controllerFrictionScale", &Wheel::controllerFrictionScale);
    f.Add("showTouchWarningVisualFromTime", &Wheel::showTouchWarningVisualFromTime);
    f.Add("shakeWheelRotationAngle", &Wheel::shakeWheelRotationAngle);
    f.Add("shakeWheelSettingsList", &Wheel::shakeWheelSettingsList);
    f.Add("trackWidthAngle", &Wheel::trackWidthAngle);
    f.Add("beatsPadsContainer", &Wheel::beatsPadsContainer);
    f.Add("beatBarGo", &Wheel::beatBarGo);
    f.Add("wheelHealthLayerIndex", &Wheel::wheelHealthLayerIndex);
    f.Add("m_tilt", &Wheel::m_tilt);
}

} // namespace vurn
