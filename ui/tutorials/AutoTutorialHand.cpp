// AutoTutorialHand: the note scan, the four rules (beat pad, spin, follow, rest) and the pivot.
#include "ui/tutorials/AutoTutorialHand.h"

#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animator.h"
#include "engine/content/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "judging/Wheel.h"
#include "judging/WheelAngles.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "ui/tutorials/TutorialTrackName.h"

namespace vurn {

namespace {
// Each frame the hand reads the main wheel and the notes around the current track time, then eases
// towards a grab angle and a distance from the wheel. Update fills a fresh Scan, ScanNotes adds
// what the neighbouring notes ask for, ApplyRules turns it into an angle and an animator state,
// and the pivot shows the result. Only the angle, the distance, the state and the time of last
// leaving the bounds carry over between frames.
constexpr float kDegToRad = 0.017453292f;
// Share of the remaining difference covered per Update, whatever the frame time: a gap of 90
// degrees shrinks to about 60, then 40.
constexpr float kSnap = 0.33f;
} // namespace

// What the note scan found for this frame.
struct AutoTutorialHand::Scan {
    float t = 0.0f;
    float wheelDelta = 0.0f;
    int spinDir = 0;
    bool onSpins = false;
    bool onSlides = false;
    bool nextIsDrum = false;
    bool drumAhead = false;
    bool drumNow = false;
    bool tapNow = false;
    bool tapSoon = false;
    // Degrees. When empty, a grabbing hand rides with the wheel and a resting one falls back on
    // the wheel's own desired angle or 0.
    std::optional<float> target;
    float speed = 0.3f;
    // Seconds to the next tappable note. The large default stands for none ahead and passes the
    // spin rule's gap test.
    float gap = 100.0f;
};

void AutoTutorialHand::Start() {
    Track* track = Track::Instance();
    // The rest rule falls back on this angle, so a value left there would pull the hand aside.
    if (Wheel* wheel = track ? track->mainWheel.Get() : nullptr) wheel->wheelState.cpuDesiredDragAngle = 0.0f;
}

void AutoTutorialHand::ScanNotes(const PlayableTrackData& chart, const PlayState& playState, const Wheel& wheel,
                                 Scan& scan) const {
    const int count = chart.NoteCount();
    const int i = chart.GetLastNoteIndexBeforeTime(scan.t);
    // Before the first note there is no previous one, after the last no next one.
    const std::optional<Note> prev = i >= 0 && i < count ? std::optional<Note>(chart.GetNote(i)) : std::nullopt;
    const std::optional<Note> next = i + 1 >= 0 && i + 1 < count ? std::optional<Note>(chart.GetNote(i + 1)) : std::nullopt;

    scan.nextIsDrum = next && next->IsDrumHit();
    // For a drum hit at 20.0 the hand heads for the pad after 15.0 and presses after 19.9.
    scan.drumAhead = scan.nextIsDrum && scan.t > next->time - 5.0f && !scan.onSlides;
    scan.drumNow = scan.nextIsDrum && scan.t > next->time - 0.1f && !scan.onSlides;
    if (prev && prev->IsSpinner() && scan.t < prev->time + 0.1f) {
        scan.spinDir = prev->SpinDirection();
        scan.target = 0.0f;
    }
    if (next && next->IsSpinner()) {
        // Wind back against the spin, then push with it.
        const float direction = static_cast<float>(next->SpinDirection());
        // The windows overlap and the later one wins: for a spinner at 10.0 with direction 1 the
        // target is -9 after 9.6 and 9 after 9.9. The low speed stays for both.
        if (scan.t > next->time - 0.4f) {
            scan.target = -9.0f * direction;
            scan.speed = 0.05f;
        }
        if (scan.t > next->time - 0.1f) {
            scan.spinDir = next->SpinDirection();
            scan.target = 9.0f * direction;
        }
    }
    const int nextTap = chart.GetNextTappableNote(i + 1, 1);
    if (nextTap >= 0 && nextTap < count) {
        scan.gap = chart.GetNote(nextTap).time - scan.t;
        if (scan.gap < 0.15f) scan.target = wheel.GetCenterAngleOfNote(nextTap, &chart, &playState, false);
        scan.tapNow = scan.gap < 0.1f;
        // Just before a tap the hand lifts, even from a held wheel, so that the tap shows as a new
        // press. A gap of 0.17 lifts it, 0.12 also aims it at the note, 0.09 presses.
        scan.tapSoon = scan.gap >= 0.1f && scan.gap < 0.2f;
    }
    const int prevTap = chart.GetNextTappableNote(i, -1);
    // Holds the press briefly after a tap; tapNow outranks tapSoon when taps follow closely.
    if (prevTap >= 0 && prevTap < count && scan.t < chart.GetNote(prevTap).time + 0.1f) scan.tapNow = true;
}

float AutoTutorialHand::ApplyRules(const Wheel& wheel, const Scan& scan) {
    const Wheel::WheelState& ws = wheel.wheelState;
    const float now = Time::time();
    const float sinceDrumTap = wheel.inputState.drumTap.timeSince();
    // The order of the rules is their priority. A drum tap keeps the hand at the pad for 0.5 s,
    // even with no further hit ahead.
    if (scan.drumAhead || sinceDrumTap < 0.5f) {
        if (sinceDrumTap < 0.1f)
            currentGrabAngle = drumButtonAngle;
        else
            currentGrabAngle += kSnap * wheelangles::DeltaAngle(currentGrabAngle, drumButtonAngle);
        m_state = scan.onSlides || scan.drumNow || sinceDrumTap < 0.1f ? Grab : Rest;
        return drumButtonDistanceFromWheel;
    }
    // A tap within 0.15 s outranks the spin. Otherwise the angle drifts to 0 by an eighth per
    // frame, 8 to 7, and the scan's target is ignored.
    if (scan.spinDir != 0 && scan.gap > 0.15f) {
        currentGrabAngle += 0.125f * (0.0f - currentGrabAngle);
        m_state = scan.spinDir > 0 ? SpinPositive : SpinNegative;
        return 0.0f;
    }
    const bool wantsToGrab = wheel.IsBeingHeld() || now < ws.cpuLastWantedToGrabAtTime + 0.7f;
    // After leaving the bounds the hand lets go for 0.2 s and eases back before it grips again; a
    // tap due now overrides that pause.
    if (scan.tapNow || (!scan.tapSoon && wantsToGrab && now > lastWentOutOfBoundsAtTime + 0.2f)) {
        if (scan.target)
            currentGrabAngle += scan.speed * wheelangles::DeltaAngle(currentGrabAngle, *scan.target);
        else
            currentGrabAngle += scan.wheelDelta - ws.snapDeltaThisFrame;  // rides along with the wheel
        m_state = scan.onSpins ? Rest : Grab;
        if (std::abs(currentGrabAngle) > 30.0f) lastWentOutOfBoundsAtTime = now;
        return 0.0f;
    }
    const float rest = scan.target ? *scan.target : (ws.spinnerDirection == 0 ? ws.cpuDesiredDragAngle : 0.0f);
    currentGrabAngle += kSnap * wheelangles::DeltaAngle(currentGrabAngle, rest);
    m_state = Rest;
    return 0.0f;
}

void AutoTutorialHand::PlacePivot() {
    engine::Transform* pivot = rotateTransform.Get();
    if (!pivot) return;
    // Out along the beat pad's direction, as far as the hand has moved from the wheel.
    const float a = drumButtonAngle * kDegToRad;
    // Angle 0 points up, hence sine for x and cosine for y: 90 degrees at distance 2 gives about
    // (2, 0).
    pivot->SetLocalPosition(engine::Vector3(std::sin(a), std::cos(a), 0.0f) * currentDistanceFromWheel);
}

void AutoTutorialHand::Update() {
    const Track* track = Track::Instance();
    const Wheel* wheel = track ? track->mainWheel.Get() : nullptr;
    if (!wheel) return;
    const Wheel::WheelState& ws = wheel->wheelState;
    const std::string name = engine::ProcessInstance<ITutorialTrackName>::GetOrBase().CurrentTrackCustomName();

    Scan scan;
    scan.t = track->currentAudioTrackTime;
    scan.wheelDelta = wheelangles::DeltaAngle(ws.prevFrameAngle, wheel->currentAngle());
    scan.spinDir = ws.spinnerDirection;
    scan.onSpins = name == "SpinsTutorialTrack";
    scan.onSlides = name == "SlideTutorialTrack";
    const PlayState* playState = track->FirstPlayState();
    if (const PlayableTrackData* chart = playState ? playState->trackData() : nullptr)
        ScanNotes(*chart, *playState, *wheel, scan);

    const float wanted = ApplyRules(*wheel, scan);
    currentDistanceFromWheel += kSnap * (wanted - currentDistanceFromWheel);
    // Set before the early return below, because the animator needs the state on those frames too.
    if (engine::Animator* states = animator.Get()) states->SetInteger("State", m_state);

    // On the spins chart, and before a drum hit, the animator moves the pivot.
    if (scan.onSpins || scan.nextIsDrum) return;
    if (!scan.onSlides) PlacePivot();
    if (engine::Transform* pivot = rotateTransform.Get())
        pivot->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, currentGrabAngle));
}

void AutoTutorialHand::DescribeFields(engine::FieldList<AutoTutorialHand>& f) {
    f.Add("animator", &AutoTutorialHand::animator);
    f.Add("rotateTransform", &AutoTutorialHand::rotateTransform);
    f.Add("drumButtonDistanceFromWheel", &AutoTutorialHand::drumButtonDistanceFromWheel);
    f.Add("drumButtonAngle", &AutoTutorialHand::drumButtonAngle);
}

} // namespace vurn
