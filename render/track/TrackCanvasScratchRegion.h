#pragma once
// The scratch-section region widget, coloured from its animated state weights.
#include <array>
#include <vector>

#include "engine/animation/Animator.h"
#include "render/colors/GameplayColorTypes.h"
#include "render/track/TrackCanvasRegion.h"

namespace engine {
class Graphic;
class Image;
class Material;
}

namespace vurn {

class TrackCanvasScratchRegion : public TrackCanvasRegion {
public:
    float Idle = 0.0f, Active = 0.0f, Failed = 0.0f, ActiveFull = 0.0f;
    engine::Handle<engine::Graphic> backingGraphic, middleGraphic, zigZagGraphic, topGraphic;
    std::vector<engine::Handle<engine::Graphic>> backgroundArrowGraphics;
    engine::Handle<engine::Graphic> baseZigGraphic, baseZigZagGraphic, baseZigZagZigGraphic;
    engine::Handle<engine::Image> zigZagImage;
    // Idle, Active, Failed, ActiveFull.
    std::array<float, 4> weights{};
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Material> _zigZagMaterial;

    static void ColorTypesFromScratchState(int state, GameplayColorType& backing, GameplayColorType& middle,
                                           GameplayColorType& zigZag, GameplayColorType& top);
    // This widget's own copy of the zig-zag image's material, made on first use; null without an image.
    engine::Material* zigZagMaterial();
    void Recolor();

    static void DescribeFields(engine::FieldList<TrackCanvasScratchRegion>& f);

protected:
    void Awake() override { animator = GetComponent<engine::Animator>(); }
    void LateUpdate() override { Recolor(); }
    void OnDisable() override;
    void OnDestroy() override;
};

namespace detail {
inline const engine::RegisterType<TrackCanvasScratchRegion, TrackCanvasRegion> trackCanvasScratchRegionType{
    "vurn::TrackCanvasScratchRegion"};
} // namespace detail

} // namespace vurn
