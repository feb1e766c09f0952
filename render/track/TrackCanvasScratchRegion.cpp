// TrackCanvasScratchRegion: a scratch section's colours from its two strongest animated states.
#include "render/track/TrackCanvasScratchRegion.h"

#include "engine/content/Json.h"
#include "core/math/MathUtils.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "render/colors/GameplayColorBlend.h"

namespace vurn {

namespace {
using T = GameplayColorType;
// Each state's four slots (backing, middle, zig-zag, top), by state index.
constexpr T kSlots[4][4] = {
    {T::ScratchIdleBacking, T::ScratchIdleMiddle, T::ScratchIdleZigZag, T::ScratchIdleTop},
    {T::ScratchActiveBacking, T::ScratchActiveMiddle, T::ScratchActiveZigZag, T::ScratchActiveTop},
    {T::ScratchFailedBacking, T::ScratchFailedMiddle, T::ScratchFailedZigZag, T::ScratchFailedTop},
    {T::ScratchActiveFullBacking, T::ScratchActiveFullMiddle, T::ScratchActiveFullZigZag, T::ScratchActiveFullTop}};

// Reads the slot from the table, so unlike the beat region it does not depend on neighbouring
// enumerator values: ScratchSlot(1, 2) is ScratchActiveZigZag. A state outside 0 to 3 gives slot 0
// before the table is touched; part must be 0 to 3.
T ScratchSlot(int state, int part) { return state < 0 || state > 3 ? static_cast<T>(0) : kSlots[state][part]; }

// The property IDs are looked up once at start-up rather than by name in each Recolor.
const int kFrontHeatColorID = engine::Shader::PropertyToID("_FrontHeatColor");
const int kGuideLineColorID = engine::Shader::PropertyToID("_GuideLineColor");
} // namespace

// Unpacks one row of kSlots; for an out-of-range state all four outputs become slot 0.
void TrackCanvasScratchRegion::ColorTypesFromScratchState(int state, T& backing, T& middle, T& zigZag, T& top) {
    backing = ScratchSlot(state, 0);
    middle = ScratchSlot(state, 1);
    zigZag = ScratchSlot(state, 2);
    top = ScratchSlot(state, 3);
}

engine::Material* TrackCanvasScratchRegion::zigZagMaterial() {
    // Once the copy exists it is returned without looking at the image, so a later change of the
    // image's material is not picked up while the copy lives.
    if (!_zigZagMaterial) {
        engine::Image* image = zigZagImage.Get();
        // A failed attempt is not remembered, so the copy is still made on a later call once the
        // image has a material.
        if (!image || !image->material()) return nullptr;
        // Recolor writes colours into this material each time it runs. Writing them to the image's
        // first material instead would also recolour whatever else shares it.
        _zigZagMaterial = engine::RuntimeAssets::Adopt(engine::Material::Duplicate(*image->material()));
        // The image has to be switched to the copy, or the colours set on the copy would never
        // show on it.
        image->SetMaterial(_zigZagMaterial.Get());
    }
    return _zigZagMaterial.Get();
}

void TrackCanvasScratchRegion::Recolor() {
    // The order must match the rows of kSlots. Idle is index 0 here, whereas the beat region has
    // it at index 3, so state numbers cannot be passed between the two.
    weights = {Idle, Active, Failed, ActiveFull};
    int from = 0, to = 0;
    const float b = MathUtils::FindBlendFromWeights(weights, from, to);
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::Scratch);
    // Leaving here also skips zigZagMaterial, so no copy is made until there is a blend to colour
    // it with.
    if (!blend) return;
    const engine::Handle<engine::Graphic>* parts[] = {&backingGraphic, &middleGraphic, &zigZagGraphic, &topGraphic};
    // The parts array follows the columns of kSlots, so i picks both the graphic and its slot.
    // With b = 0.25 a graphic takes three quarters of the from state's colour and one quarter of
    // the to state's.
    for (int i = 0; i < 4; ++i)
        if (engine::Graphic* g = parts[i]->Get())
            g->SetColor(engine::Color::Lerp(blend->GetColor(ScratchSlot(from, i)), blend->GetColor(ScratchSlot(to, i)), b));
    // From here on the colours are the same in every state, so they come straight from the blend
    // without interpolation. They are still set on each pass, which lets a changed blend show at
    // the next one.
    const engine::Color arrows = blend->GetColor(T::ScratchBackgroundArrows);
    for (const engine::Handle<engine::Graphic>& graphic : backgroundArrowGraphics)
        if (engine::Graphic* g = graphic.Get()) g->SetColor(arrows);
    if (engine::Graphic* g = baseZigGraphic.Get()) g->SetColor(blend->GetColor(T::ScratchBaseZig));
    if (engine::Graphic* g = baseZigZagGraphic.Get()) g->SetColor(blend->GetColor(T::ScratchBaseZigZag));
    if (engine::Graphic* g = baseZigZagZigGraphic.Get()) g->SetColor(blend->GetColor(T::ScratchBaseZigZagZig));
    // The call may create the copy and swap it into the image; without one only the two shader
    // colours are skipped.
    if (engine::Material* material = zigZagMaterial()) {
        material->SetColor(kFrontHeatColorID, blend->GetColor(T::ScratchFrontHeat));
        material->SetColor(kGuideLineColorID, blend->GetColor(T::ScratchGuideLine));
    }
}

// Resets the animated weights with the other animated properties, so a region enabled again does
// not begin in the state it was left in.
void TrackCanvasScratchRegion::OnDisable() {
    if (engine::Animator* a = animator.Get()) a->WriteDefaultValues();
}

void TrackCanvasScratchRegion::OnDestroy() {
    // The handle holds only the duplicate made by zigZagMaterial, so the material it was copied
    // from is not destroyed here.
    engine::RuntimeAssets::Destroy(_zigZagMaterial.Get());
    // Clearing the handle leaves nothing pointing at the destroyed copy.
    _zigZagMaterial = {};
}

void TrackCanvasScratchRegion::DescribeFields(engine::FieldList<TrackCanvasScratchRegion>& f) {
    // Adds the base's noteIndex first. The private copy of the material is not listed, being made
    // at run time.
    f.Base<TrackCanvasRegion>();
    f.Add("Idle", &TrackCanvasScratchRegion::Idle);
    f.Add("Active", &TrackCanvasScratchRegion::Active);
    f.Add("Failed", &TrackCanvasScratchRegion::Failed);
    f.Add("ActiveFull", &TrackCanvasScratchRegion::ActiveFull);
    f.Add("backingGraphic", &TrackCanvasScratchRegion::backingGraphic);
    f.Add("middleGraphic", &TrackCanvasScratchRegion::middleGraphic);
    f.Add("zigZagGraphic", &TrackCanvasScratchRegion::zigZagGraphic);
    f.Add("topGraphic", &TrackCanvasScratchRegion::topGraphic);
    f.Add("backgroundArrowGraphics", &TrackCanvasScratchRegion::backgroundArrowGraphics);
    f.Add("baseZigGraphic", &TrackCanvasScratchRegion::baseZigGraphic);
    f.Add("baseZigZagGraphic", &TrackCanvasScratchRegion::baseZigZagGraphic);
    f.Add("baseZigZagZigGraphic", &TrackCanvasScratchRegion::baseZigZagZigGraphic);
    f.Add("zigZagImage", &TrackCanvasScratchRegion::zigZagImage);
}

} // namespace vurn
