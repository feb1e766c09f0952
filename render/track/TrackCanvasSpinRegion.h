#pragma once
// The spin-section region widget: sprites and an arrow quad coloured from its note colour's blend.
#include "chart/Note.h"
#include "engine/scene/Event.h"
#include "render/colors/GameplayColorTypes.h"
#include "render/track/TrackCanvasRegion.h"

namespace engine {
class Material;
class RectTransform;
class SpriteRenderer;
}

namespace vurn {

class TrackCanvasSpinRegion : public TrackCanvasRegion {
public:
    NoteColorType noteColorType = NoteColorType::SpinLeft;
    GameplayColorTextureType colorTextureType{};
    engine::Handle<engine::SpriteRenderer> backingSprite, corkscrewSprite, topGlowSprite;
    float animationArrowAlpha = 1.0f;
    engine::Handle<engine::Material> spinArrowMaterial;
    engine::Handle<engine::Material> _spinArrowMaterialInstance;
    engine::Handle<engine::RectTransform> scrollRect;

    // The copy of the arrow material, made on first use; null without one.
    engine::Material* SpinArrowMaterialInstance();
    // The blend's textures of `colorTextureType` onto the arrow material.
    void ApplyColor();
    void HandleOnNoteColorChanged(NoteColorType changed);
    // The sprites' and arrows' colours from the blend (called each frame for a shown section).
    void ApplyColors();
    // The unit quad scaled onto the arrow rect with the arrow material.
    void Render(TrackRenderSetupAndState& render, engine::CommandBuffer& commandBuffer) override;

    static void DescribeFields(engine::FieldList<TrackCanvasSpinRegion>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventSubscription m_colorChanged;
};

namespace detail {
inline const engine::RegisterType<TrackCanvasSpinRegion, TrackCanvasRegion> trackCanvasSpinRegionType{
    "vurn::TrackCanvasSpinRegion"};
} // namespace detail

} // namespace vurn
