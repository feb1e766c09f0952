#pragma once
// The beat-hold region widget, coloured from its animated state weights.
#include <array>
#include <vector>

#include "engine/animation/Animator.h"
#include "render/colors/GameplayColorTypes.h"
#include "render/track/TrackCanvasRegion.h"

namespace engine {
class Graphic;
}

namespace vurn {

class TrackCanvasBeatRegion : public TrackCanvasRegion {
public:
    float Idle = 0.0f, Active = 0.0f, ActivePulse = 0.0f, Failed = 0.0f;
    std::vector<engine::Handle<engine::Graphic>> edgeGraphics;
    engine::Handle<engine::Graphic> backingGlowGraphic, backingLinesGraphic, topGraphic, topArrowGraphic;
    // ActivePulse, Active, Failed, Idle.
    std::array<float, 4> weights{};
    engine::Handle<engine::Animator> animator;

    // The slots of each part for a state index; slot 0 for every part outside 0-3.
    static void ColorTypesFromBeatState(int state, GameplayColorType& edge, GameplayColorType& backingGlow,
                                        GameplayColorType& backingLines, GameplayColorType& top,
                                        GameplayColorType& topArrows);
    // Every part takes the blend of its two strongest states' colours.
    void Recolor();

    static void DescribeFields(engine::FieldList<TrackCanvasBeatRegion>& f);

protected:
    void Awake() override { animator = GetComponent<engine::Animator>(); }
    // After the animation step, so this frame's weights show.
    void LateUpdate() override { Recolor(); }
    void OnDisable() override;
};

namespace detail {
inline const engine::RegisterType<TrackCanvasBeatRegion, TrackCanvasRegion> trackCanvasBeatRegionType{
    "vurn::TrackCanvasBeatRegion"};
} // namespace detail

} // namespace vurn
