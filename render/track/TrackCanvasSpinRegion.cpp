// TrackCanvasSpinRegion: a spin section's sprites and arrow quad in its note colour.
#include "render/track/TrackCanvasSpinRegion.h"

#include "engine/content/Json.h"
#include "core/graphics/MeshUtils.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/colors/GameplayColorBlender.h"

namespace vurn {

namespace {
const int kArrowColorID = engine::Shader::PropertyToID("_ArrowColor");
const int kGradientColorID = engine::Shader::PropertyToID("_GradientColor");

// Takes red, green and blue from the given colour but keeps the sprite's own alpha, so a fade on
// the sprite survives recolouring: a sprite at alpha 0.4 stays at 0.4 even if the colour has alpha
// 1. The colour is passed by value, so the caller's is unchanged.
void KeepAlpha(engine::SpriteRenderer* sprite, engine::Color color) {
    if (!sprite) return;
    color.a = sprite->color.a;
    sprite->color = color;
}
} // namespace

engine::Material* TrackCanvasSpinRegion::SpinArrowMaterialInstance() {
    // Colours and textures are written to a copy, so the left and right spin regions can share one
    // authored material and still differ. While spinArrowMaterial is unset, each call tries again.
    if (!_spinArrowMaterialInstance && spinArrowMaterial)
        _spinArrowMaterialInstance = engine::RuntimeAssets::Adopt(engine::Material::Duplicate(*spinArrowMaterial.Get()));
    return _spinArrowMaterialInstance.Get();
}

// Sets only textures; the plain colours are the work of ApplyColors. Awake and a change of the
// note colour lead here, so the textures are not set again on each frame.
void TrackCanvasSpinRegion::ApplyColor() {
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(noteColorType);
    if (!blend) return;
    if (engine::Material* material = SpinArrowMaterialInstance()) blend->SetMaterialWithTexture(colorTextureType, material);
}

void TrackCanvasSpinRegion::HandleOnNoteColorChanged(NoteColorType changed) {
    // The event reports changes of any note colour, so a region set to SpinLeft ignores one for
    // Scratch.
    if (changed == noteColorType) ApplyColor();
}

void TrackCanvasSpinRegion::ApplyColors() {
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(noteColorType);
    // Sprites and material both keep what they had when there is no blend.
    if (!blend) return;
    KeepAlpha(backingSprite.Get(), blend->GetColor(GameplayColorType::SpinBackingColor));
    KeepAlpha(corkscrewSprite.Get(), blend->GetColor(GameplayColorType::SpinCorkscrewColor));
    KeepAlpha(topGlowSprite.Get(), blend->GetColor(GameplayColorType::SpinTopGlowColor));
    if (engine::Material* material = SpinArrowMaterialInstance()) {
        engine::Color arrow = blend->GetColor(GameplayColorType::SpinArrowTextureColor);
        engine::Color gradient = blend->GetColor(GameplayColorType::SpinArrowBackingColor);
        // Both alphas from the blend are replaced by the animated one, so arrows and gradient fade
        // together: at 0.5 each is half transparent, whatever the palette says.
        arrow.a = gradient.a = animationArrowAlpha;
        material->SetColor(kArrowColorID, arrow);
        material->SetColor(kGradientColorID, gradient);
    }
}

// Nothing is drawn unless both the rect and the material copy exist. The call only records a draw
// into the command buffer it is given; the render state is not used.
void TrackCanvasSpinRegion::Render(TrackRenderSetupAndState& /*render*/, engine::CommandBuffer& commandBuffer) {
    engine::RectTransform* rect = scrollRect.Get();
    engine::Material* material = SpinArrowMaterialInstance();
    if (!rect || !material) return;
    // The quad's corners are at -1 and 1, so half scale covers the rect.
    commandBuffer.DrawMesh(MeshUtils::quad(), rect->localToWorldMatrix() * engine::Matrix4x4::Scale(engine::Vector3(0.5f, 0.5f, 0.5f)),
                           material);
}

void TrackCanvasSpinRegion::Awake() {
    // The callback captures this, so the subscription is held in a member and must not outlive the
    // region.
    m_colorChanged = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(
        [this](NoteColorType changed) { HandleOnNoteColorChanged(changed); });
    // The event tells only of later changes, so the present textures have to be applied once by
    // hand.
    ApplyColor();
}

void TrackCanvasSpinRegion::OnDestroy() {
    // Unsubscribing comes first: a colour change arriving after the copy is destroyed would run
    // ApplyColor, which would make a new copy that nothing cleans up.
    m_colorChanged = {};
    // Only the copy is destroyed; the authored spinArrowMaterial stays as it was.
    engine::RuntimeAssets::Destroy(_spinArrowMaterialInstance.Get());
    _spinArrowMaterialInstance = {};
}

void TrackCanvasSpinRegion::DescribeFields(engine::FieldList<TrackCanvasSpinRegion>& f) {
    f.Base<TrackCanvasRegion>();
    f.Add("noteColorType", &TrackCanvasSpinRegion::noteColorType);
    f.Add("colorTextureType", &TrackCanvasSpinRegion::colorTextureType);
    f.Add("backingSprite", &TrackCanvasSpinRegion::backingSprite);
    f.Add("corkscrewSprite", &TrackCanvasSpinRegion::corkscrewSprite);
    f.Add("topGlowSprite", &TrackCanvasSpinRegion::topGlowSprite);
    f.Add("animationArrowAlpha", &TrackCanvasSpinRegion::animationArrowAlpha);
    f.Add("spinArrowMaterial", &TrackCanvasSpinRegion::spinArrowMaterial);
    f.Add("scrollRect", &TrackCanvasSpinRegion::scrollRect);
}

} // namespace vurn
