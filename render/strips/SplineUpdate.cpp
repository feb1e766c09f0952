// Spline::UpdateSpline: the strips placed on the track path for one camera render, the health
// number and the health colours.
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/GlobalReferences.h"
#include "play/PlayState.h"
#include "render/strips/Spline.h"
#include "render/track/TrackRenderState.h"

namespace vurn {

namespace {
// Each property name is turned into an id once, at static initialisation, so the code that runs
// per camera render passes plain ints. The strings have to match the names the strip shaders
// declare.
const int TrackTextureHash = engine::Shader::PropertyToID("_TrackTexture");
const int FlashingFillColorHash = engine::Shader::PropertyToID("_FlashingFillColor");
const int FlashingFillRangeHash = engine::Shader::PropertyToID("_FlashingFillRange");
const int FullFillColorHash = engine::Shader::PropertyToID("_FullFillColor");
const int FullFillRangeHash = engine::Shader::PropertyToID("_FullFillRange");
const int EmptyFillColorHash = engine::Shader::PropertyToID("_EmptyFillColor");
const int TintHash = engine::Shader::PropertyToID("_Tint");

// The last key's time serves as the curve's duration. An empty curve gives 0, which Ratio below
// turns into 0 instead of a division by zero.
float EndTime(const engine::AnimationCurve& curve) { return curve.length() > 0 ? curve[curve.length() - 1].time : 0.0f; }

// Without a GlobalReferences instance the callers get one default-built set of properties. It is
// static so that the returned reference stays valid after the call.
const GlobalReferences::WheelVisualProperties& Visuals() {
    static const GlobalReferences::WheelVisualProperties none;
    const GlobalReferences* references = GlobalReferences::Instance();
    return references ? references->wheelVisualProperties : none;
}

// The result has no upper bound: a value of 2 over 0.5 gives 4, so the colour curves can be
// sampled beyond 1.
float Ratio(float value, float over) { return over > 0.0f ? value / over : 0.0f; }

// A missing bone is skipped, so the rest of its strip is still placed.
void Place(engine::Transform* bone, const OrientedPoint& point) {
    if (bone) bone->SetPositionAndRotation(point.position, point.rotation);
}
} // namespace

// The method is const for the strip but not for the render state: the blended health lives in
// state.currentHealthPercentage, so it carries over from one call to the next per state. The frame
// returned holds the unblended target and the start-up curve's value and time.
Spline::HealthFrame Spline::UpdateHealth(TrackRenderSetupAndState& state, float t) const {
    const PlayState* P = state.setup.playState;
    HealthFrame frame;
    // Without a maximum the target reads as it does without a play: 0, never a division by 0.
    const int maxHealth = P ? P->MaxHealth() : 0;
    // The casts keep this from being an integer division: 30 of 40 health gives 0.75, not 0.
    frame.h = maxHealth > 0 ? static_cast<float>(P->health()) / static_cast<float>(maxHealth) : 0.0f;
    // flagBlendDuration is the time a full bar's change takes. At 0.5 and a delta time of 0.02 the
    // shown health moves by at most 0.04 per call. A duration of 0 or less snaps to the target and
    // keeps the division below from running.
    if (flagBlendDuration <= 0.0f) state.currentHealthPercentage = frame.h;
    else
        state.currentHealthPercentage = engine::Mathf::MoveTowards(state.currentHealthPercentage, frame.h,
                                                                   Time::deltaTime() / flagBlendDuration);
    const engine::AnimationCurve& curve = Visuals().startupHealthCurve;
    // The start-up curve is timed backwards from the countdown so that it ends one second before
    // it. With the countdown at 5 and a curve 2 long, start is 2 and the curve is done at 4.
    const float start = (P ? P->countDownStartTime : 0.0f) - EndTime(curve) - 1.0f;
    frame.u = t - start;
    frame.M = curve.Evaluate(frame.u);
    return frame;
}

// The bones are spaced evenly in time, not in distance. The strip's far end is the moment at which
// the track has travelled Length further than at t, so the time it spans changes with the track's
// speed.
void Spline::PlaceMainStrips(TrackRenderSetupAndState& state, float t) {
    PlayState* P = state.setup.playState;
    SplineTrackData* path = state.setup.trackData ? state.setup.trackData->Spline() : nullptr;
    BonedMeshStrip* main = bonedMeshStrip.Get();
    // Without the main strip the obstruction is not updated either, since its placement is built
    // from the main strip's span and step.
    if (!main) return;
    const auto& bones = main->TransformPoints();
    const int count = static_cast<int>(bones.size());
    const float end = SplineTractDataHelper::GetTimeForTraveledDistance(
        path, SplineTractDataHelper::GetTraveledDistanceForTime(path, t) + Length);
    const float span = end - t;
    // The last bone lands exactly on the end: 17 bones over a span of 1.6 give a step of 0.1, and
    // bone 16 sits at t + 1.6. A single bone gets step 0 and stays at t.
    const float step = count > 1 ? span / static_cast<float>(count - 1) : 0.0f;
    for (int i = 0; i < count; ++i)
        Place(bones[static_cast<std::size_t>(i)].Get(), SplineTractDataHelper::GetPoint(path, t + static_cast<float>(i) * step, P));

    auto block = ProfilerBlock::Start("Obstruction");
    BonedMeshStrip* obstruction = trackObstructerMeshStrip.Get();
    if (!obstruction) return;
    // The range is a fraction of the main strip's span. It stays empty without a play or
    // modifiers, which hides the obstruction below.
    FloatRange range(0.0f, 0.0f);
    if (P && P->modifiers) range = P->modifiers->TrackObstructorRange(*P);
    const float extent = range.max - range.min;
    if (obstruction->gameObject()->activeSelf() != (extent > 0.0f)) obstruction->gameObject()->SetActive(extent > 0.0f);
    if (extent <= 0.0f) return;
    const float offset = span * range.min;
    const auto& covered = obstruction->TransformPoints();
    // The main step is scaled by the covered fraction. With a span of 1.6, a step of 0.1 and a
    // range of 0.25 to 0.75, the bones start at t + 0.4 and advance by 0.05, so bone 16 reaches t
    // + 1.2, which is 75% of the span. The end meets range.max only if this strip has as many
    // bones as the main one.
    for (std::size_t i = 0; i < covered.size(); ++i)
        Place(covered[i].Get(), SplineTractDataHelper::GetPoint(path, t + offset + static_cast<float>(i) * step * extent, P));
}

// Returns k, the number of outer bones per unit of track time, which PlaceFlags needs to convert
// between time and bone position. It is worked out from OuterRows even when there is no outer
// strip.
float Spline::PlaceOuterStrips(TrackRenderSetupAndState& state, float t) {
    PlayState* P = state.setup.playState;
    SplineTrackData* path = state.setup.trackData ? state.setup.trackData->Spline() : nullptr;
    BonedMeshStrip* outer = outerBoneStrip.Get();
    const int rows = outer ? outer->points : OuterRows;
    float k = static_cast<float>(rows - 1) * 0.5f;
    // With 9 rows and a length share of 0.5, k goes from 4 to 8, so the last bone sits at t + 1
    // instead of t + 2. A share of 0 would divide by zero, so it leaves k as it was.
    if (outerStripLengthAsPercentOfTrack > 0.0f) k /= outerStripLengthAsPercentOfTrack;
    if (!outer) return k;
    const auto& bones = outer->TransformPoints();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        engine::Transform* bone = bones[i].Get();
        if (!bone) continue;
        const engine::Vector3 up = bone->up();
        const OrientedPoint point = SplineTractDataHelper::GetPoint(path, t + static_cast<float>(i) / k, P);
        bone->SetPositionAndRotation(point.position + up * healthBarOffset.y, point.rotation);
    }
    return k;
}

void Spline::UpdateHealthTexts(TrackRenderSetupAndState& state, const HealthFrame& frame, float t) {
    auto block = ProfilerBlock::Start("healthTexts");
    const PlayState* P = state.setup.playState;
    // The texts are created on the first render that has both the template and the outer strip.
    // They are parented to the outer strip's third bone so that they ride along with it, or to
    // nothing if there are fewer bones.
    if (!healthTextsInstance && healthTextsTemplate && outerBoneStrip) {
        const auto& bones = outerBoneStrip->TransformPoints();
        engine::Transform* parent = bones.size() > 2 ? bones[2].Get() : nullptr;
        healthTextsInstance = engine::Instantiate(healthTextsTemplate.Get(), parent, false);
        healthTexts.clear();
        if (engine::GameObject* instance = healthTextsInstance.Get())
            for (engine::RichTextMesh* text : instance->GetComponentsInChildren<engine::RichTextMesh>()) healthTexts.emplace_back(text);
    }
    const float maxHealth = P ? static_cast<float>(P->MaxHealth()) : 0.0f;
    // The number follows the blended health, so it counts towards a new value over several
    // renders, and M makes it count up from zero during the start-up.
    int number = static_cast<int>(std::nearbyint(frame.M * (state.currentHealthPercentage * maxHealth)));
    if (frame.M > 0.0f && frame.M < 1.0f) {
        HealthScaleEffectOnStart();
        // While the start-up curve runs the number moves in tens: 47 shows as 50. Under the
        // default rounding mode ties go to the even ten, so 45 shows as 40.
        number = static_cast<int>(std::nearbyint(static_cast<float>(number) / 10.0f)) * 10;
    } else {
        healthStartScaleEffectIsPlaying = false;
    }
    // Text meshes are rebuilt only when the number changes. The initial -1 makes sure that even a
    // first value of 0 is written.
    if (number != prevHealthTextsNumber) {
        prevHealthTextsNumber = number;
        const std::string& text = healthTextFormat.Formatted(number);
        for (const auto& handle : healthTexts)
            if (engine::RichTextMesh* mesh = handle.Get()) {
                mesh->SetText(text);
                mesh->ForceMeshUpdate();
            }
    }

    const float cs = P ? P->countDownStartTime : 0.0f;
    const engine::AnimationCurve* ease = GlobalReferences::Instance() ? &GlobalReferences::Instance()->easeInOutCurve : nullptr;
    const auto easeAt = [ease](float x) { return ease ? ease->Evaluate(x) : x; };
    // a runs from 0 to 1 over the last half second before the countdown starts and carries the
    // number from its resting place to the strip. The turn, e2, begins only once a has reached
    // 0.33, so it lags behind the move.
    const float a = MathUtils::LinearMap(t, cs - 0.5f, cs);
    const float e1 = easeAt(a), e2 = easeAt(MathUtils::LinearMap(a, 0.33f, 1.0f));
    // Recovers the start-up curve's start time, since UpdateHealth stored u as t - start.
    const float start = t - frame.u;
    const float s = MathUtils::LinearMap(t, start, start + 0.2f) * MathUtils::LinearMap(t, start, start + 0.2f);
    const float c = engine::Mathf::Clamp01(e1);
    // Blends from a uniform 2 * s to the final (0.9, 1, 1). With s at 1, c = 0 gives 2 on each
    // axis, c = 0.5 gives (1.45, 1.5, 1.5) and c = 1 the final scale. s itself grows as a square
    // over the first 0.2: halfway through it is 0.25.
    const engine::Vector3 scale(2 * s + (0.9f - 2 * s) * c, 2 * s + (1 - 2 * s) * c, 2 * s + (1 - 2 * s) * c);
    const engine::Transform* rest = healthTextDefaultTransform.Get();
    for (const auto& handle : healthTexts) {
        engine::RichTextMesh* mesh = handle.Get();
        if (!mesh) continue;
        engine::Transform* tr = mesh->transform();
        // The local pose is reset first so that the world pose read below is the one on the strip.
        // Otherwise each render would blend from the previous render's blended pose.
        tr->SetLocalPositionAndRotation(engine::Vector3(), engine::Quaternion::identity);
        if (rest) {
            const engine::Vector3 on = tr->position();
            tr->SetPositionAndRotation(rest->position() + (on - rest->position()) * c,
                                       engine::Quaternion::Slerp(rest->rotation(), tr->rotation(), e2));
        }
        tr->SetLocalScale(scale);
        if (tr->childCount() > 0) {
            engine::GameObject* first = tr->GetChild(0)->gameObject();
            if (first->activeSelf() != (t <= cs - 0.5f)) first->SetActive(t <= cs - 0.5f);
        }
    }
}

// Gives the outer strip's sideways taper relative to its first row, using the first of the four
// vertices in each row. If that vertex has x = 2 in row 0 and 1.5 in row 1, position 0.5 gives
// 1.75 / 2 = 0.875.
float Spline::GetScaleAtOuterBonePoint(float bonePosition) const {
    const BonedMeshStrip* outer = outerBoneStrip.Get();
    if (!outer || outer->Verts.empty()) return 1.0f;
    const int rows = static_cast<int>(outer->Verts.size() / 4);
    const auto x = [&](int r) { return outer->Verts[static_cast<std::size_t>(4 * r)].x; };
    const int a = std::clamp(static_cast<int>(std::floor(bonePosition)), 0, rows - 1);
    // On the last row b equals a, so positions past the end keep the last row's width.
    const int b = std::clamp(a + 1, 0, rows - 1);
    const float f = std::clamp(bonePosition - static_cast<float>(a), 0.0f, 1.0f);
    const float x0 = x(0);
    return x0 != 0.0f ? std::fabs((x(a) + (x(b) - x(a)) * f) / x0) : 1.0f;
}

// Needs the k from PlaceOuterStrips and the blended health from UpdateHealth, so it runs after
// both.
void Spline::PlaceFlags(TrackRenderSetupAndState& state, const HealthFrame& frame, float t, float k) {
    PlayState* P = state.setup.playState;
    SplineTrackData* path = state.setup.trackData ? state.setup.trackData->Spline() : nullptr;
    BonedMeshStrip* outer = outerBoneStrip.Get();
    BonedMeshStrip* flags = flagBoneStrip.Get();
    if (!outer || !flags) return;
    // The track time the outer strip covers: 9 points and k = 8 give 1.
    const float T = static_cast<float>(outer->points - 1) / k;
    const float length = flagLengthFactor * T;
    // The flag's far end marks the health level. With T = 1, a length of 1/12 and half health, it
    // runs from about 0.417 to 0.5. Below one flag length of health the start is held at 0, so the
    // flag never reaches behind the strip's beginning.
    const float f0 = std::max(frame.M * T * state.currentHealthPercentage - length, 0.0f);
    const auto& bones = flags->TransformPoints();
    const int count = static_cast<int>(bones.size());
    for (int i = 0; i < count; ++i) {
        engine::Transform* bone = bones[static_cast<std::size_t>(i)].Get();
        if (!bone) continue;
        const float o = f0 + (count > 1 ? static_cast<float>(i) * length / static_cast<float>(count - 1) : 0.0f);
        const engine::Vector3 up = bone->up();
        const OrientedPoint point = SplineTractDataHelper::GetPoint(path, t + o, P);
        // Counting from i - 2 puts the third bone at height 0 and the two before it lower: -0.05
        // and -0.025 with the default height per point.
        bone->SetPositionAndRotation(point.position + point.rotation * engine::Vector3(0.0f, static_cast<float>(i - 2) * flagHeightPerPoint, 0.0f) +
                                         up * healthBarOffset.y,
                                     point.rotation);
        // k * o turns the time offset back into an outer bone position, so the flag narrows
        // together with the strip under it.
        bone->SetLocalScale(engine::Vector3(GetScaleAtOuterBonePoint(k * o), 1.0f, 1.0f));
    }
}

// Creates the property blocks on first use. ShowStrips dereferences the outer and flag blocks
// without a check, so this has to run before it.
void Spline::SetHealthColors(TrackRenderSetupAndState& state, const HealthFrame& frame) {
    if (!splineMaterialProperties) splineMaterialProperties = std::make_unique<engine::MaterialPropertyBlock>();
    if (!outerSplineMaterialProperties) outerSplineMaterialProperties = std::make_unique<engine::MaterialPropertyBlock>();
    if (!flagMaterialProperties) flagMaterialProperties = std::make_unique<engine::MaterialPropertyBlock>();
    auto block = ProfilerBlock::Start("Health flags");
    const GlobalReferences::WheelVisualProperties& v = Visuals();
    const float L = EndTime(v.healthBlockTrackLossColorCurve), R = EndTime(v.healthBlockTrackRemainingColorCurve),
                X = EndTime(v.healthBlockTrackEmptyColorCurve);
    // A health change counts as active for as long as the longest of the four curves. sinceActive
    // starts at this value, so with no active change the colours are read at or beyond the end of
    // their curves.
    const float maxEnd = std::max({L, R, X, EndTime(v.healthBlockTrackLossMovementCurve)});
    engine::Vector4 range(0, 0, 0, 0);
    float sinceAny = std::numeric_limits<float>::max();
    float sinceActive = maxEnd;
    const PlayState* P = state.setup.playState;
    const int maxHealth = P ? P->MaxHealth() : 0;
    if (P) {
        const float now = Time::unscaledTime();
        for (const PlayState::HealthChange& change : P->healthChanges()) {
            const float elapsed = now - change.timeOfHealthChange;
            // Taken before the window check, so changes too old to flash still count towards the
            // flag's fade.
            sinceAny = std::min(sinceAny, elapsed);
            if (elapsed < 0.0f || elapsed > maxEnd) continue;
            // The first active change replaces the zero range with an inverted one, minimum 1 and
            // maximum 0, which any real range then narrows. The w of 1 keeps later changes from
            // resetting it. With no active change the range stays all zero.
            if (range.x * range.x + range.y * range.y + range.z * range.z + range.w * range.w < 1e-10f) range = engine::Vector4(1, 0, 0, 1);
            sinceActive = std::min(sinceActive, elapsed);
            // No maximum reads as an empty flashing range, as without a play.
            const float lo = maxHealth > 0 ? static_cast<float>(std::min(change.fromHealth, change.toHealth)) / static_cast<float>(maxHealth) : 0.0f;
            const float hi = maxHealth > 0 ? static_cast<float>(std::max(change.fromHealth, change.toHealth)) / static_cast<float>(maxHealth) : 0.0f;
            // The range grows to cover all active changes: with a maximum of 40, 30 to 20 and then
            // 20 to 25 give 0.5 to 0.75.
            range.x = std::min(range.x, lo);
            range.y = std::max(range.y, hi);
        }
    }
    engine::MaterialPropertyBlock& outer = *outerSplineMaterialProperties;
    outer.SetColor(FlashingFillColorHash, v.healthBlockTrackLossColor.Evaluate(v.healthBlockTrackLossColorCurve.Evaluate(Ratio(sinceActive, L))));
    outer.SetVector(FlashingFillRangeHash, range);
    outer.SetColor(FullFillColorHash, v.healthBlockTrackRemainingColor.Evaluate(v.healthBlockTrackRemainingColorCurve.Evaluate(Ratio(sinceActive, R))));
    // The fill uses the target health, not the blended one, so it jumps at once while the number
    // and flags move over to it.
    outer.SetVector(FullFillRangeHash, engine::Vector4(0.0f, frame.h * frame.M, 0.0f, 1.0f));
    outer.SetColor(EmptyFillColorHash, v.healthBlockTrackEmptyColor.Evaluate(v.healthBlockTrackEmptyColorCurve.Evaluate(Ratio(sinceActive, X))));
    // The flag is opaque shortly after a health change or during the start-up and fades to 0.4;
    // the stronger of the two wins. If the last change was 1.5 ago and the start-up is long over,
    // the blend is 0.5 and alpha 0.7.
    const float alpha = engine::Mathf::Lerp(0.4f, 1.0f, std::max(MathUtils::LinearMap(sinceAny, 2.0f, 1.0f), MathUtils::LinearMap(frame.u, 2.75f, 1.75f)));
    flagMaterialProperties->SetColor(TintHash, engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

// The main strip is drawn in every mode, but the outer strip and flags only for a song with the
// HUD not hidden. When those are hidden their renderers are left untouched.
void Spline::ShowStrips(TrackRenderSetupAndState& state) {
    state.splinePropertyBlock.SetTexture(TrackTextureHash, state.trackTexture);
    if (BonedMeshStrip* main = bonedMeshStrip.Get())
        if (engine::SkinnedMeshRenderer* r = main->skinnedMeshRenderer.Get()) {
            r->SetPropertyBlock(state.splinePropertyBlock);
            r->SetSharedMaterial(splineMaterial.Get());
            r->SetEnabled(true);
        }
    const PlayState* P = state.setup.playState;
    const bool show = P && P->IsSong() && !DebugOptions::HideHud;
    const auto showStrip = [show](BonedMeshStrip* strip, engine::Material* material, const engine::MaterialPropertyBlock& block) {
        if (!strip) return;
        if (strip->gameObject()->activeSelf() != show) strip->gameObject()->SetActive(show);
        if (!show) return;
        if (engine::SkinnedMeshRenderer* r = strip->skinnedMeshRenderer.Get()) {
            r->SetSharedMaterial(material);
            r->SetPropertyBlock(block);
            r->SetEnabled(true);
        }
    };
    showStrip(outerBoneStrip.Get(), outerSpineMaterial.Get(), *outerSplineMaterialProperties);
    showStrip(flagBoneStrip.Get(), flagMaterial.Get(), *flagMaterialProperties);
}

// The order of calls matters: UpdateHealth fills the frame and the blended health that the later
// steps read, PlaceOuterStrips supplies k for PlaceFlags, and SetHealthColors creates the blocks
// that ShowStrips hands to the renderers. All steps share one t, shifted by the current offset.
void Spline::UpdateSpline(TrackRenderSetupAndState& renderSetupAndState) {
    auto block = ProfilerBlock::Start("Spline.UpdateSpline");
    TrackRenderSetupAndState& state = renderSetupAndState;
    const float t = state.setup.currentTime + m_currentOffset;
    const HealthFrame frame = UpdateHealth(state, t);
    PlaceMainStrips(state, t);
    const float k = PlaceOuterStrips(state, t);
    UpdateHealthTexts(state, frame, t);
    PlaceFlags(state, frame, t, k);
    SetHealthColors(state, frame);
    ShowStrips(state);
}

} // namespace vurn
