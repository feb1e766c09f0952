// TrackCanvasBeatRegion: a beat hold's colours from its two strongest animated states.
#include "render/track/TrackCanvasBeatRegion.h"

#include "engine/content/Json.h"
#include "core/math/MathUtils.h"
#include "engine/ui/Graphic.h"
#include "render/colors/GameplayColorBlend.h"

namespace vurn {

namespace {
using T = GameplayColorType;
// The first of each state's five slots (edge, backing glow, backing lines, top, top arrows), by state index.
constexpr T kFirstSlot[4] = {T::BeatActivePulseEdge, T::BeatActiveEdge, T::BeatFailedEdge, T::BeatIdleEdge};

// Relies on each state's five slots being consecutive enumerators in the order edge, glow, lines,
// top, arrows. Slot(1, 3) is BeatActiveEdge + 3, the top of the Active state; inserting an
// enumerator inside such a run would shift the parts after it.
T Slot(int state, int part) {
    // Only the state is checked, as it indexes the table; callers must keep part within 0 to 4.
    if (state < 0 || state > 3) return static_cast<T>(0);
    return static_cast<T>(static_cast<int>(kFirstSlot[state]) + part);
}
} // namespace

void TrackCanvasBeatRegion::ColorTypesFromBeatState(int state, T& edge, T& backingGlow, T& backingLines, T& top,
                                                    T& topArrows) {
    edge = Slot(state, 0);
    backingGlow = Slot(state, 1);
    backingLines = Slot(state, 2);
    top = Slot(state, 3);
    topArrows = Slot(state, 4);
}

void TrackCanvasBeatRegion::Recolor() {
    // The order must match kFirstSlot, because the indices found below are used as state numbers:
    // 0 is ActivePulse and 3 is Idle.
    weights = {ActivePulse, Active, Failed, Idle};
    int from = 0, to = 0;
    const float b = MathUtils::FindBlendFromWeights(weights, from, to);
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::Beat);
    // With no blend for beats the graphics keep their present colours, though weights has already
    // been refreshed.
    if (!blend) return;
    // With from = 3, to = 1 and b = 0.25, a part gets three quarters of its Idle colour and one
    // quarter of its Active colour.
    auto part = [&](int index) { return engine::Color::Lerp(blend->GetColor(Slot(from, index)), blend->GetColor(Slot(to, index)), b); };
    const engine::Color edge = part(0);
    for (const engine::Handle<engine::Graphic>& graphic : edgeGraphics)
        if (engine::Graphic* g = graphic.Get()) g->SetColor(edge);
    const engine::Handle<engine::Graphic>* others[] = {&backingGlowGraphic, &backingLinesGraphic, &topGraphic, &topArrowGraphic};
    // Part 0 is the edge, handled above, so graphic i takes part i + 1; the array order has to
    // follow the slot order.
    for (int i = 0; i < 4; ++i)
        if (engine::Graphic* g = others[i]->Get()) g->SetColor(part(i + 1));
}

// Puts the animated properties back to their defaults, so that the state shown at disabling does
// not carry over to the next use.
void TrackCanvasBeatRegion::OnDisable() {
    if (engine::Animator* a = animator.Get()) a->WriteDefaultValues();
}

void TrackCanvasBeatRegion::DescribeFields(engine::FieldList<TrackCanvasBeatRegion>& f) {
    // Brings in the base's noteIndex. weights and animator are left out because they are filled at
    // run time.
    f.Base<TrackCanvasRegion>();
    f.Add("Idle", &TrackCanvasBeatRegion::Idle);
    f.Add("Active", &TrackCanvasBeatRegion::Active);
    f.Add("ActivePulse", &TrackCanvasBeatRegion::ActivePulse);
    f.Add("Failed", &TrackCanvasBeatRegion::Failed);
    f.Add("edgeGraphics", &TrackCanvasBeatRegion::edgeGraphics);
    f.Add("backingGlowGraphic", &TrackCanvasBeatRegion::backingGlowGraphic);
    f.Add("backingLinesGraphic", &TrackCanvasBeatRegion::backingLinesGraphic);
    f.Add("topGraphic", &TrackCanvasBeatRegion::topGraphic);
    f.Add("topArrowGraphic", &TrackCanvasBeatRegion::topArrowGraphic);
}

} // namespace vurn
