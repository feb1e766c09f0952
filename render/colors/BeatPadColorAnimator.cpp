// BeatPadColorAnimator: the pad's and line's Beat colours from their two strongest states.
#include "render/colors/BeatPadColorAnimator.h"

#include "core/math/MathUtils.h"
#include "engine/content/Json.h"
#include "engine/ui/Graphic.h"
#include "render/colors/GameplayColorBlend.h"

namespace vurn {

namespace {

// From this slot on, pad and line colours alternate, two slots per state. The line colour of state
// 3, for example, is at kFirstPadSlot + 2 * 3 + 1, or 7 past the first.
constexpr int kFirstPadSlot = static_cast<int>(GameplayColorType::BeatHitPad);

// The blend's colour of the state's slot (pad or line); slot 0 for a state outside 0-6.
engine::Color StateColor(const GameplayColorBlend* blend, int state, int lineOffset) {
    // Without a blend the result is a default colour, so the graphics are still written to.
    if (!blend) return engine::Color();
    const bool known = state >= 0 && state < BeatPadColorAnimator::kStateCount;
    const int slot = known ? kFirstPadSlot + 2 * state + lineOffset : 0;
    return blend->GetColor(static_cast<GameplayColorType>(slot));
}

// Reduces seven weights to two states and a position between them. The same pair serves both ends
// of the Lerp, with lineOffset 0 for pad slots and 1 for line slots.
engine::Color Blended(const GameplayColorBlend* blend, const std::array<float, BeatPadColorAnimator::kStateCount>& weights,
                      int lineOffset) {
    int from = 0, to = 0;
    const float t = MathUtils::FindBlendFromWeights(weights, from, to);
    return engine::Color::Lerp(StateColor(blend, from, lineOffset), StateColor(blend, to, lineOffset), t);
}

} // namespace

// The order in both lists is the state index that StateColor turns into a slot, so it must match
// the order of the slots in GameplayColorType: PadOff at index 3 reads the fourth pair. Pad and
// line are weighted separately and may show different states.
void BeatPadColorAnimator::LateUpdate() {
    padWeights = {PadHit, PadOn1, PadOn2, PadOff, PadTap1, PadTap2, PadTap3};
    padLineWeights = {PadLineHit, PadLineOn1, PadLineOn2, PadLineOff, PadLineTap1, PadLineTap2, PadLineTap3};
    const GameplayColorBlend* beat = GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::Beat);
    if (engine::Graphic* pad = padGraphic.Get()) pad->SetColor(Blended(beat, padWeights, 0));
    if (engine::Graphic* line = padLineGraphic.Get()) line->SetColor(Blended(beat, padLineWeights, 1));
}

// Puts the animated values back to their defaults when the component is switched off. The lookup
// runs only while no animator is held, and without one nothing is reset.
void BeatPadColorAnimator::OnDisable() {
    // An animator added after this component was not there to be found when it was created.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->WriteDefaultValues();
}

// The two weight arrays are left out because LateUpdate rebuilds them from these fields each
// frame.
void BeatPadColorAnimator::DescribeFields(engine::FieldList<BeatPadColorAnimator>& f) {
    f.Add("PadHit", &BeatPadColorAnimator::PadHit);
    f.Add("PadOn1", &BeatPadColorAnimator::PadOn1);
    f.Add("PadOn2", &BeatPadColorAnimator::PadOn2);
    f.Add("PadOff", &BeatPadColorAnimator::PadOff);
    f.Add("PadTap1", &BeatPadColorAnimator::PadTap1);
    f.Add("PadTap2", &BeatPadColorAnimator::PadTap2);
    f.Add("PadTap3", &BeatPadColorAnimator::PadTap3);
    f.Add("PadLineHit", &BeatPadColorAnimator::PadLineHit);
    f.Add("PadLineOn1", &BeatPadColorAnimator::PadLineOn1);
    f.Add("PadLineOn2", &BeatPadColorAnimator::PadLineOn2);
    f.Add("PadLineOff", &BeatPadColorAnimator::PadLineOff);
    f.Add("PadLineTap1", &BeatPadColorAnimator::PadLineTap1);
    f.Add("PadLineTap2", &BeatPadColorAnimator::PadLineTap2);
    f.Add("PadLineTap3", &BeatPadColorAnimator::PadLineTap3);
    f.Add("padGraphic", &BeatPadColorAnimator::padGraphic);
    f.Add("padLineGraphic", &BeatPadColorAnimator::padLineGraphic);
}

} // namespace vurn
