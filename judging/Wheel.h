#pragma once
// One player's turntable wheel: its judged and drawn angles, speed, input methods and note judging.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "chart/Note.h"
#include "core/collections/FloatRange.h"
#include "core/collections/SlidingQueue.h"
#include "core/math/PowMemo.h"
#include "judging/WheelTimeCursors.h"
#include "engine/EnumNames.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "judging/WheelFrame.h"
#include "judging/input/WheelInputMethod.h"

namespace vurn {

class PlayableNoteData;
class PlayableTrackData;
class PlayState;
class Track;
class WheelVisuals;

// One player's turntable wheel: a disc of coloured wedges at the bottom of the
// track. It keeps the logical angle that notes are judged against and a
// smoothed angle that is drawn, the turning speed, the input methods that feed
// it, the tap and hold state of the wheel and the beat pads, and the geometry
// that maps screen offsets (note columns) onto colour blocks on the rim.
//
// Angles are degrees. An angle offset is measured on the screen from the
// track centre; an angle around the wheel on its rim from its own zero. Colour
// block c (0 or 1) covers [c, c + 1) x colorAngle around the wheel, repeating
// every 2 x colorAngle.
class Wheel : public engine::MonoBehaviour {
public:
    static constexpr int ColorCount = 2;
    static constexpr int maxColumnOffset = 4;

    enum class ShakeWheelState : std::int32_t {
        Default = 0,
        ShakeBonus = 1,
    };

    struct ShakeWheelSettings {
        float intervalBetweenRotationSpeedChange = 0.0f;
        int intervalsNeeded = 0;
        ShakeWheelState enabledInState = ShakeWheelState::Default;

        static void DescribeFields(engine::FieldList<ShakeWheelSettings>& f) {
            f.Add("intervalBetweenRotationSpeedChange", &ShakeWheelSettings::intervalBetweenRotationSpeedChange);
            f.Add("intervalsNeeded", &ShakeWheelSettings::intervalsNeeded);
            f.Add("enabledInState", &ShakeWheelSettings::enabledInState);
        }
    };

    using WheelFrame = vurn::WheelFrame;

    struct PrevFrameRotation {
        float distance = 0.0f;
        float deltaTime = 0.0f;
        float speed() const { return distance / deltaTime; }
    };

    // The state of one tap channel. A tap is valid in its own frame only and
    // can be used once.
    struct BeatTapState {
        // -1: never, so that nothing reads as tapped in the engine's frame 0.
        int lastTappedOnFrame = -1;
        float lastTappedAtTime = 0.0f;
        bool hasUsedTap = false;
        int lastHeldOnFrame = -1;

        void WasTapped();
        void HeldDown();
        bool wasTappedThisFrame() const;
        bool isHeldDown() const;
        float timeSince() const;
        // True, once, in the frame of a tap.
        bool CheckAndUseTapFromThisFrame();
    };

    struct InputState {
        // Taps anywhere: on the wheel or on the beat pads.
        BeatTapState drumTap;
        // Taps on the wheel only.
        BeatTapState wheelTap;
        float timeLastUsedCursorInputMethod = 0.0f;
        float timeLastUsedNonCursorInputMethod = 0.0f;
        float _lastInputMadeAtUnscaledTime = 0.0f;

        // 1: the wheel tap, 0: the drum tap; any other kind has no tap.
        bool CheckAndUseTapFromThisFrameForBeatType(int beatTypeIndex);
        void MadeInput();
        float lastInputMadeAtUnscaledTime() const { return _lastInputMadeAtUnscaledTime; }
        float unscaledTimeSinceInputMade() const;
    };

    struct WheelState {
        struct BounceBackAtTime {
            // The angle around the wheel of the hit wedge.
            float wheelAngle = 0.0f;
            // Track time of the hit.
            float time = 0.0f;
            float strength = 0.0f;
        };

        const WheelInputMethod::SimpleSpinDetectionState* lastSpinDetectorToDisengage = nullptr;
        // The method whose spin start began the current spin section.
        const WheelInputMethod* lastGotSpinBecauseOfInputMethod = nullptr;
        float cpuDesiredDragAngle = 0.0f;
        float cpuLastMovedAtTime = 0.0f;
        float cpuLastWantedToGrabAtTime = 0.0f;
        // The angle jumps of this frame's snaps, summed.
        float snapDeltaThisFrame = 0.0f;
        // The logical angle, in [0, 360) after each update; judging reads it.
        float currentAngle = 0.0f;
        // The drawn angle, eased towards currentAngle.
        float visualAngle = 0.0f;
        float prevVisualAngle = 0.0f;
        float inertialWheelMovementThisFrame = 0.0f;
        int spinStartedThisFrame = 0;
        float spinFeedbackAmount = 0.0f;
        bool shouldFailLeftSpins = false;
        bool shouldFailRightSpins = false;
        float lastGotSpinAtTime = 0.0f;
        float currentVisualLerpSpeed = 0.0f;
        // Degrees per second.
        float rotationSpeed = 0.0f;
        float bestRotationSpeed = 0.0f;
        float prevFrameAngle = 0.0f;
        // In [0, 360).
        float cursorAngle = 0.0f;
        int spinnerDirection = 0;
        bool snapWheelWhenNoLongerAccelerating = false;
        int currentSpinningDirection = 0;
        float heat = 0.0f;
        float heatImmediate = 0.0f;
        float heatParticlesToAddLeft = 0.0f;
        float heatParticlesToAddRight = 0.0f;
        float heatParticlesLeft = 0.0f;
        float heatParticlesRight = 0.0f;
        float totalAngleMovedInThisDirection = 0.0f;
        int currentMovingDirection = 0;
        float lastShookAtTime = 0.0f;
        float lastShakePower = 0.0f;
        float shakeCooldown = 0.0f;
        float ignoreShakesBeforeTime = 0.0f;
        bool cpuControlled = false;
        // -1 so that a fresh wheel is not computer-controlled in frame 0.
        int cpuControlledUntilFrame = -1;
        ShakeWheelState shakeWheelState = ShakeWheelState::Default;
        std::vector<BounceBackAtTime> bounceBacks;
        float lastEngagedAtTime = 0.0f;
        float lastHeldAtTime = 0.0f;

        // Shaking lasts shakeCooldown seconds after the last shake.
        bool IsShaking() const;
        // 1 right after a shake, falling to 1 - 1 / lastShakePower over the
        // cooldown; 0 without a cooldown or a power.
        float ShakeIntensity() const;

        // Signed shortest turn from the previous to the current angle, in (-180, 180].
        float angleChange() const;
        float visualAngleChange() const;
        bool isSpinning() const { return currentSpinningDirection != 0; }
        float timeSinceHeld() const;
    };

    // One of the six drawn wedges.
    struct WedgeVisuals {
        // Degrees of the wedge's centre from the track centre.
        float angleOffset = 0.0f;
        engine::Handle<engine::Transform> transform;
        engine::Handle<engine::Animator> animator;
        // The wedge animator's layer "HEAT"; -1 when it has none.
        int HeatLayerIndex = -1;
        // Every renderer of the wedge, inactive ones included.
        std::vector<engine::Handle<engine::Renderer>> renderers;
    };

    // Names of the animator parameters and shader properties the wheel drives.
    struct Hashes {
        static constexpr std::string_view Tapped = "Tapped";
        static constexpr std::string_view BeatTap = "BeatTap";
        static constexpr std::string_view ShieldBreak = "ShieldBreak";
        static constexpr std::string_view HasShield = "HasShield";
        static constexpr std::string_view IsInvincible = "IsInvincible";
        static constexpr std::string_view WheelShieldOut = "WheelShieldOut";
        static constexpr std::string_view Held = "Held";
        static constexpr std::string_view Spin = "Spin";
        static constexpr std::string_view ClipPlaneMin = "_ClipPlaneMin";
        static constexpr std::string_view ClipPlaneMax = "_ClipPlaneMax";
        static constexpr std::string_view HEALTH = "HEALTH";
        static constexpr std::string_view HEAT = "HEAT";
        static constexpr std::string_view BeatHold = "BeatHold";
    };

    // Where a screen point lies in the world, for the touch tests: the camera
    // rig of the world installs one through engine::ProcessInstance.
    class IScreenRays {
    public:
        virtual ~IScreenRays() = default;
        // False when no camera renders the game view.
        virtual bool ScreenPointToRay(engine::Vector2 screenPos, engine::Ray& ray) const = 0;
    };

    Wheel();
    ~Wheel() override;

    // ---- Settings (from the wheel's template)
    float cutOffAngle = 30.0f;
    float lowHealthPercentage = 0.2f;
    float heatParticleFriction = 0.9f;
    // Used clamped to 0..0.99 (GetFriction).
    float wheelFriction = 0.5f;
    float spinningFrictionScale = 100.0f;
    float disableWedgesAmount = 0.0f;
    engine::Handle<engine::Transform> topCenterTransform;
    // The rotating part that carries the wedges.
    engine::Handle<engine::Transform> wheelSpinning;
    engine::Handle<WheelVisuals> wheelVisuals;
    // The touchable ring, in the wheel plane's units.
    float innerRadius = 0.0f;
    float radius = 0.0f;
    float radiusTouchableRegionOffset = 0.1f;
    float innerRadiusTouchableRegionOffset = 0.3f;
    // Along the wheel's up axis.
    FloatRange touchInputHeightRange;
    int pointsPerWedge = 1;
    int colorCyclesInCircle = 12;
    int wedgesPerColor = 1;
    float sensitivity = 2.0f;
    float controllerSensitivity = 2.0f;
    float controllerFrictionScale = 0.1f;
    float showTouchWarningVisualFromTime = -100.0f;
    float shakeWheelRotationAngle = 10.0f;
    std::vector<ShakeWheelSettings> shakeWheelSettingsList;
    // The whole track's width on the wheel.
    float trackWidthAngle = 60.0f;
    engine::Handle<engine::GameObject> beatsPadsContainer;
    engine::Handle<engine::GameObject> beatBarGo;
    int wheelHealthLayerIndex = -1;
    engine::Handle<engine::Animator> beatBarAnimator;
    // Every animator whose clock follows the game's (scaled, or unscaled while
    // the game clock stands still and input is used).
    std::vector<engine::Handle<engine::Animator>> allAnimators;
    // The beat-pad template's animator, made at set-up from the build settings.
    engine::Handle<engine::Animator> beatPads;
    // The visuals' own material copies (one per renderer and slot), given the clip planes while the grip shows.
    std::vector<engine::Handle<engine::Material>> gripWheelMaterials;
    // The wheel's copy of each shared wedge material, made on first use.
    std::unordered_map<const engine::Material*, engine::Handle<engine::Material>> materialInstances;
    // The copies whose shader has the clip planes; given them every frame.
    std::vector<engine::Handle<engine::Material>> clipableMaterials;
    std::vector<engine::Handle<engine::ParticleSystem>> beatHoldParticleEffectSystems;
    // The "touch the wheel" warning, faded out by the update.
    engine::Handle<engine::GameObject> touchWarningVisual;
    float touchWarningVisualAlpha = 0.0f;

    // ---- Run-time state
    WheelState wheelState;
    // The shake history, oldest first.
    SlidingQueue<WheelFrame> wheelFrameBuffer;
    InputState inputState;
    // Polled in this order; after InitWheel: touch, MIDI, computer player, recorded playback.
    std::vector<WheelInputMethod*> wheelInputMethods;
    WheelInputMethod* _controllerSingleAxisWheelInput = nullptr;
    WheelInputMethod* _controllerRotationWheelInputMethod = nullptr;
    WheelInputMethod* _recordedInputPlaybackWheelInput = nullptr;
    std::vector<WedgeVisuals> wedgeMeshAnimators;
    // Newest first.
    std::vector<PrevFrameRotation> rotationSpeedsOverPrevFrames;

    // ---- Set-up and lifecycle (called by track play)
    // Once: the beat pads, the input methods (only the allowed kinds are kept
    // and enabled), the visuals and the six wedges.
    void InitWheel();
    // Puts the shield visual back to its start.
    void NewTrackPlaying(PlayState& playState);
    void ClearState();
    void AddBounceBack(float wheelAngle, float time, float strength);
    void SetBeatsActive(bool hasBeats);
    // The wheel's copies of the materials, slot for slot; one copy per source material.
    std::vector<engine::Handle<engine::Material>> GetMaterialInstances(
        std::span<const engine::Handle<engine::Material>> materials);
    // The scratch particles take the Scratch colour and the beat-hold ones the Beat colour.
    void UpdateParticleColors();
    void HandleOnNoteColorChanged(NoteColorType noteColorType);

    // ---- The frame (called by track play once per frame and play state,
    // after the track time moved and before judging)
    // Polls the input methods, turns their reports into taps, holds and
    // rotation, moves the drawn wheel and runs shake detection. The track and
    // the play state may be missing; the wheel then still turns from input.
    void UpdateWheel(const Track* track, PlayState* playState);

    // What UpdateWheel looked up for its frame, kept for the input methods
    // while it polls them; `polling` is false at any other time.
    struct PollLookups {
        bool polling = false;
        // Track::Instance().
        const Track* sceneTrack = nullptr;
        // The play state's chart, and its last note at or before the track's audio time.
        const PlayableTrackData* chart = nullptr;
        float audioTime = 0.0f;
        int lastNote = -1;
    };
    const PollLookups& pollLookups() const { return m_pollLookups; }
    // PlayableTrackData::GetLastFreestyleSectionIndexForTime, for the wheel and
    // its input methods, which ask it about the same times frame after frame.
    int LastHoldIndexAt(const PlayableTrackData& chart, float time) const { return m_holdCursor.At(chart, time); }

    // ---- Spins, shakes and aim help
    // The auto-spin under way: its spin section index, or -1. Sets
    // spinAcceleration (degrees per second squared, signed by direction) only
    // while one is under way.
    int CheckIsInSpin(const Track* track, PlayState* playState, bool canSpin, float& spinAcceleration);
    // Judging accepted a spin of the section in the direction.
    void StartedSpinning(PlayState& playState, int spinSectionIndex, int direction);
    void ClearSpinDetection() {}
    void FailSpin(PlayState& /*playState*/, int /*spinSectionIndex*/) {}
    // Nothing while the frame time is 0.
    void DetectWheelShake(const PlayableTrackData* trackData, const PlayState* playState);
    // The fastest turn the coming coloured notes need, times 3, in degrees per
    // second: at least 0.1, and 100000 on the top difficulty.
    float FindMaxShakingSpeed(const PlayableTrackData* trackData, const PlayState* playState) const;
    // Forgets the shake and every buffered frame up to now.
    void ClearShakeDetection();
    bool IsWheelShaking() const { return wheelState.IsShaking(); }
    float WheelShakeIntensity() const { return wheelState.ShakeIntensity(); }
    // Dims the wedges while judging holds the wheel disabled, then snaps to
    // the note judging asked for. Nothing without a chart.
    void HelpAimingAtNote(const PlayableTrackData* trackData, PlayState* playState);

    // ---- Properties and queries
    float currentAngle() const { return wheelState.currentAngle; }
    // Written as it is: no snap, no history change.
    void currentAngle(float value) { wheelState.currentAngle = value; }
    float tilt() const { return m_tilt; }
    void tilt(float value) { m_tilt = value; }
    int WedgesInCircle() const { return 2 * colorCyclesInCircle * wedgesPerColor; }
    float wedgeAngle() const { return 360.0f / static_cast<float>(WedgesInCircle()); }
    float colorAngle() const { return wedgeAngle() * static_cast<float>(wedgesPerColor); }
    float pointAngle() const { return 360.0f / static_cast<float>(pointsPerWedge * WedgesInCircle()); }
    // An eighth of the track width: one note column.
    float columnOffsetAngle() const { return trackWidthAngle * 0.5f * 0.25f; }
    float GetFriction() const;
    bool IsCpuControlled() const;
    void MakeCpuControlledThisFrame();
    bool IsBeingHeld() const;
    bool IsAnyCursorEngaged() const;
    bool ShouldShowCursor() const;
    void ShowWarningTouchVisual();
    std::span<const WedgeVisuals> WedgeMeshes() const { return wedgeMeshAnimators; }
    static std::vector<WheelInputType> GetAllowedInputTypes();

    // ---- Angle conversions
    // In [0, 360).
    float GetCurrentAngleAroundWheelForOffset(float angleOffset) const;
    // In (-180, 180].
    float GetOffsetForCurrentAngleAroundWheel(float angleAroundWheel) const;
    float GetCurrentVisualAngleAroundWheelForOffset(float angleOffset) const;
    float GetOffsetForCurrentVisualAngleAroundWheel(float angleAroundWheel) const;
    // The colour block (0 or 1) under a screen offset.
    int GetColorForAngleOffset(float angleOffset) const;
    // The centre of the nearest block of that colour, within one colorAngle;
    // not wrapped, so it may lie below 0 or above 360.
    float GetAngleOfClosestColourWedgeCenterForColor(float angleAroundWheel, int colorIndex) const;
    float GetAngleSpreadOfNote(const Note& note, bool forVisual) const;
    // The screen offset of a note's centre. Without notes or a play state a
    // zeroed note and no centre offset are used.
    float GetCenterAngleOfNote(int noteIndex, const PlayableNoteData* noteData, const PlayState* playState,
                               bool forVisual) const;
    // The wheel angle that puts the note's colour under it; a pair puts the
    // boundary of the two blocks on its midpoint, each colour on its own side.
    float GetDesiredWheelAngleForNote(const PlayableNoteData* noteData, const PlayState* playState,
                                      int noteIndex) const;
    float GetDesiredWheelAngleForNote(const PlayableNoteData* noteData, const PlayState* playState, int noteIndex,
                                      float& wedgeOffset, float& noteAngle) const;
    // The same over a playable chart's note tables (none: no chart).
    float GetCenterAngleOfNote(int noteIndex, const PlayableTrackData* trackData, const PlayState* playState,
                               bool forVisual) const;
    float GetDesiredWheelAngleForNote(const PlayableTrackData* trackData, const PlayState* playState,
                                      int noteIndex) const;
    float GetDesiredWheelAngleForNote(const PlayableTrackData* trackData, const PlayState* playState, int noteIndex,
                                      float& wedgeOffset, float& noteAngle) const;
    // The screen point in the wheel's plane (right, up); (0, 0) when the ray
    // misses or no camera is installed.
    engine::Vector2 ScreenPosToPointOnWheel(engine::Vector2 screenPos) const;

    // ---- Snapping: jumps leave judging no angle change in their frame
    void SnapWheelToWheelAngle(float wheelAngle);
    // Moves at most one colorAngle.
    void SnapWheelToMatchColor(float offsetAngle, int colorIndex);
    void SnapWheelToMatchNextColor(int noteIndex, const PlayableNoteData* noteData, const PlayState* playState);
    void SnapWheelToMatchNextColor(int noteIndex, const PlayableTrackData* trackData, const PlayState* playState);

    // ---- Beat pads: nothing until the beat pads have an animator.
    void AnimateBeatPads(std::string_view trigger);
    void SetBeatPadAnimationBool(std::string_view name, bool value);

    static void DescribeFields(engine::FieldList<Wheel>& f);

private:
    // The chart's last note at or before a time, which the frame has already looked up.
    struct KnownLastNote {
        float time = 0.0f;
        int noteIndex = -1;
    };
    // The same as the public ones, taking the last note before the play's
    // track time from `known` when it was found for that very time.
    void DetectWheelShake(const PlayableTrackData* trackData, const PlayState* playState, const KnownLastNote* known);
    float FindMaxShakingSpeed(const PlayableTrackData* trackData, const PlayState* playState,
                              const KnownLastNote* known) const;
    // The coloured notes the shaking speed's look-ahead stepped through last,
    // each with its turn from the one before, and what the play's records
    // said of every note the steps examined. Frame after frame the look-ahead
    // covers nearly the same notes: while the chart, the draw windows and
    // those records stay the same, the turns are taken from here, and only
    // the notes that come into reach are walked.
    struct ShakeLookAhead {
        struct Step {
            int note = 0;
            float time = 0.0f;
            float position = 0.0f;
            // The speed the turn from the step before needs; -1 for none.
            float speed = -1.0f;
            // The highest note examined to find this step.
            int examinedTo = 0;
        };
        // A note's record as the look-ahead read it.
        struct Record {
            std::uint32_t centerOffsetBits = 0;
            bool invalidated = false;
        };
        const PlayableNoteData* notes = nullptr;
        std::weak_ptr<const PlayableNoteData> notesAlive;
        const PlayState* playState = nullptr;
        // The play's own chart, whose times the draw windows read.
        const PlayableNoteData* ownNotes = nullptr;
        std::weak_ptr<const PlayableNoteData> ownNotesAlive;
        float dontDrawBeyond = 0.0f;
        float dontDrawBefore = 0.0f;
        int dontDrawBeforeIndex = 0;
        std::uint32_t blockBits = 0;
        std::uint32_t columnAngleBits = 0;
        // The last note the steps start from; -2: nothing kept.
        int lastNote = -2;
        // The notes the search back for the first step examined, and their records.
        int backFrom = 0;
        std::vector<Record> backRecords;
        std::size_t firstStep = 0;
        std::vector<Step> steps;
        // No coloured note follows the last step; the search for one examined up to endExaminedTo.
        bool ended = false;
        int endExaminedTo = 0;
        // The records of the notes the steps examined: records[i] is note recordsFrom + i.
        int recordsFrom = 0;
        std::vector<Record> records;
        // The last walk over the steps in reach: it stopped at step walkAt,
        // its maxima then walkSpeed and walkExaminedTo. Carried on while reach
        // does not shrink and its first step stays or moves on to one it passed.
        bool walkKept = false;
        float walkReach = 0.0f;
        std::size_t walkAt = 0;
        float walkSpeed = 0.0f;
        int walkExaminedTo = 0;
    };
    struct ShakeLookAheadInputs;
    bool ShakeLookAheadStillHolds(const ShakeLookAheadInputs& in) const;
    void StartShakeLookAhead(const ShakeLookAheadInputs& in) const;
    bool MoveShakeLookAheadTo(const ShakeLookAheadInputs& in) const;
    // Keeps the last walk for steps from `first` on, when its maxima are unchanged without the steps before.
    void MoveShakeWalkTo(std::size_t first) const;
    // The chain from p, which lies between the kept steps before next and next.
    bool StartShakeLookAheadBeside(const ShakeLookAheadInputs& in, int p, std::ptrdiff_t next) const;
    // The first step: the search back from the note after the last one.
    int SearchBackForShakeLookAhead(const ShakeLookAheadInputs& in) const;
    // False when the chain has no more steps.
    bool ExtendShakeLookAhead(const ShakeLookAheadInputs& in) const;
    void RecordShakeLookAheadUpTo(const ShakeLookAheadInputs& in, int note) const;
    bool ShakeLookAheadRecordsMatch(const ShakeLookAheadInputs& in, int to) const;
    mutable ShakeLookAhead m_shakeLookAhead;
    PollLookups m_pollLookups;
    // The frame's last note at or before its audio time.
    LastNoteCursor m_lastNoteCursor;
    mutable LastHoldCursor m_holdCursor;
    void InstantiateWedgeMeshes();
    // Steps of the update, in their order; the frame's working values are shared in an UpdateFrame.
    struct UpdateFrame;
    void ShowOrHideForDebugSwitch();
    static bool InputReachesWheel(const PlayState* playState);
    void ResetForFrame();
    void SetAnimatorClocks(bool useInput);
    void UpdateShield(WheelVisuals* visuals, const PlayState* playState);
    void EnableRecordedPlayback(const PlayState* playState);
    void PollInputMethods(UpdateFrame& f);
    void TakeTapsAndHolds(const UpdateFrame& f);
    void EndSpinOnTappedEndNote(UpdateFrame& f);
    void EndOrRunAutoSpin(UpdateFrame& f);
    // While a cursor is engaged, else the wheel coasts on its own speed.
    void TurnFromInput(const UpdateFrame& f);
    float SlowTurnPastHoldEdge(const UpdateFrame& f, float delta) const;
    void MeasureRotationSpeed(const UpdateFrame& f, float delta);
    void CoastAfterRelease(const UpdateFrame& f);
    void CombineSpinDetection(UpdateFrame& f);
    // lastNote: the chart's last note at or before audioTime.
    void UpdateHeat(const PlayableTrackData* chart, const PlayState* playState, float audioTime, int lastNote,
                    float& heatDrive, float& heatScale);
    void UpdateBeatHold(const UpdateFrame& f);
    void UpdateHoldAndEngageTimes(const UpdateFrame& f);
    void RecordInputFrame(const UpdateFrame& f);
    // The drawn angle, the rotating part, the wedges' and wheel's animators.
    void UpdateDrawnWheel(const UpdateFrame& f);
    void UpdateVisualAngle(const PlayableTrackData* chart, const PlayState* playState, float audioTime, int lastNote,
                           bool canSpin, float spinAcceleration, float engagedDelta, float& spinColour);
    void UpdateVisuals(float audioTime, bool effectiveWheelHold, bool anyEngaged, float spinColour, float heatDrive,
                       float heatScale);
    // The grip follows the cursor while a cursor-type input is in use.
    void UpdateGrip(WheelVisuals& visuals, bool anyEngaged, engine::Vector4 minPlane, engine::Vector4 maxPlane);
    // Set-up of what the visuals carry: grip materials, particles, animators and layers.
    void SetUpVisualParts();
    void UpdateBeatBarAndTouchWarning(float dt);
    void UpdateHealthDisplay(const PlayState* playState);
    // A friction factor in (0, 1) for the drawn spin.
    float SpinningFrictionFactor();
    // The maximum of the spin colour's range; 0 when unusable.
    float SpinColourRangeMax();

    // The screen offset of a note's centre, given the centre offset judging keeps for it.
    float CenterAngleOf(const Note& note, float centerOffset, bool forVisual) const {
        if (note.GetIsWholeBarNote(forVisual)) return 0.0f;
        // Plays carry no rule overrides, so no note starts at the centre.
        return centerOffset + static_cast<float>(note.column) * columnOffsetAngle();
    }

    float m_tilt = 0.0f;
    // The frame's decays: the same friction and frame time give the same factor.
    PowMemo m_heatFrictionDecay;
    PowMemo m_heatRiseKeep;
    PowMemo m_heatFallKeep;
    PowMemo m_heatParticleDecay;
    PowMemo m_visualLerpKeep;
    DampedStepMemo m_inertiaStep;
    // The rotating part's last rotation and the angle it was made from: the
    // drawn wheel often stands still, and the same angle makes the same rotation.
    bool m_hasSpinningRotation = false;
    std::uint32_t m_spinningAngleBits = 0;
    engine::Quaternion m_spinningRotation;
    // Shake frames of one length (a fixed frame step) sum to the same totals
    // whatever they hold, so the history's trim point is looked up in their
    // running sums instead of being summed again every frame.
    float m_shakeStep = 0.0f;
    std::size_t m_shakeSameSteps = 0;  // the newest frames of length m_shakeStep
    std::vector<float> m_shakeStepSums;  // [j]: j frames of m_shakeStep, summed in order
    void TrimShakeHistory(float keep);
    // Every method made at set-up, the dropped ones included: the direct
    // references above stay valid for the wheel's life.
    std::vector<std::unique_ptr<WheelInputMethod>> m_createdInputMethods;
    // Stands in for a missing play state when the methods are polled.
    std::unique_ptr<PlayState> m_noPlayState;
    // Bad asset values are logged once, not every frame.
    bool m_loggedSpinningFriction = false;
    bool m_loggedSpinColourRange = false;
    bool m_loggedMaxHealth = false;
    // Copies of the materials that belong to the wheel and end with it.
    std::vector<std::unique_ptr<engine::Material>> m_ownedMaterials;
    engine::EventSubscription m_noteColorSubscription;
};

namespace detail {
inline const engine::RegisterType<Wheel, engine::MonoBehaviour> wheelRegistration{"vurn::Wheel"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::Wheel::ShakeWheelState> {
    static constexpr EnumEntry<vurn::Wheel::ShakeWheelState> table[] = {
        {vurn::Wheel::ShakeWheelState::Default, "Default"}, {vurn::Wheel::ShakeWheelState::ShakeBonus, "ShakeBonus"}};
};
