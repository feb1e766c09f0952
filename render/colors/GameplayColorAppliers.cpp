// The event-driven gameplay colour appliers: particle systems, sprites and material copies.
#include "render/colors/GameplayColorAppliers.h"

#include "engine/content/Json.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/colors/GameplayColorBlender.h"

namespace vurn {

// Keeps a target in step with one note colour kind: Awake prepares, subscribes and applies once,
// and later changes of that kind come back through ApplyIfBlend to the subclass's Apply. Prepare
// has to run first, because slot appliers parse there the colour slot that their Apply reads.
// Colour appliers write a value straight to the target, while texture appliers write into a
// material copy of their own.
void GameplayColorApplier::Awake() {
    Prepare();
    m_changed = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped([this](NoteColorType type) {
        if (type == noteColorType) ApplyIfBlend();
    });
    ApplyIfBlend();
}

// The subscribed lambda captures `this`, so the subscription must end with the component. An
// override has to call this one, as GameplayTextureApplier does.
void GameplayColorApplier::OnDestroy() { m_changed.Reset(); }

// The blend is looked up on every call and no pointer to it is kept, so a blender that appears or
// goes away later is handled.
void GameplayColorApplier::ApplyIfBlend() {
    if (const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(noteColorType)) Apply(*blend);
}

// A slot past the end of the blend's colours still writes, with the default colour that GetColor
// returns for it.
void ApplyGameplayColorToParticleSystem::Apply(const GameplayColorBlend& blend) {
    if (engine::ParticleSystem* system = particleSystemToColor.Get()) system->main.startColor = blend.GetColor(colorType);
}

void ApplyGameplayColorToSpriteRenderer::Apply(const GameplayColorBlend& blend) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = blend.GetColor(colorType);
}

void GameplayTextureApplier::Apply(const GameplayColorBlend& blend) {
    if (!_instancedMaterial) {
        const engine::Material* source = TargetMaterial();
        // No copy is made while the target has no material; the next colour change tries again.
        if (!source) return;
        // Duplicated because the source material may be shared: textures written into it directly
        // would show on its other users as well.
        _instancedMaterial = engine::RuntimeAssets::Adopt(engine::Material::Duplicate(*source));
        // From here on later applies write only into the copy and do not ask for the target's
        // material again, so a material assigned to the target afterwards gets no textures.
        GiveMaterial(_instancedMaterial.Get());
    }
    blend.SetMaterialWithTexture(colorTextureType, _instancedMaterial.Get());
}

// The base goes first, ending the subscription before the copy is destroyed, so no colour change
// can reach Apply in between and make a new one.
void GameplayTextureApplier::OnDestroy() {
    GameplayColorApplier::OnDestroy();
    engine::RuntimeAssets::Destroy(_instancedMaterial.Get());
    _instancedMaterial = {};
}

engine::Material* ApplyGameplayTextureToGraphic::TargetMaterial() const {
    const engine::Graphic* target = graphic.Get();
    return target ? target->material() : nullptr;
}

void ApplyGameplayTextureToGraphic::GiveMaterial(engine::Material* copy) {
    if (engine::Graphic* target = graphic.Get()) target->SetMaterial(copy);
}

engine::Material* ApplyGameplayTextureToRenderer::TargetMaterial() const {
    const engine::Renderer* target = applyToRenderer.Get();
    return target ? target->sharedMaterial() : nullptr;
}

// Points this one renderer at the copy; the source material itself is not changed.
void ApplyGameplayTextureToRenderer::GiveMaterial(engine::Material* copy) {
    if (engine::Renderer* target = applyToRenderer.Get()) target->SetSharedMaterial(copy);
}

void GameplayColorApplier::DescribeFields(engine::FieldList<GameplayColorApplier>& f) {
    f.Add("noteColorType", &GameplayColorApplier::noteColorType);
}

// colorType is not listed, because Prepare derives it from colorTypeString at creation and would
// overwrite a stored value.
void GameplayColorSlotApplier::DescribeFields(engine::FieldList<GameplayColorSlotApplier>& f) {
    f.Base<GameplayColorApplier>();
    f.Add("colorTypeString", &GameplayColorSlotApplier::colorTypeString);
}

void ApplyGameplayColorToParticleSystem::DescribeFields(engine::FieldList<ApplyGameplayColorToParticleSystem>& f) {
    f.Base<GameplayColorSlotApplier>();
    f.Add("particleSystemToColor", &ApplyGameplayColorToParticleSystem::particleSystemToColor);
}

void ApplyGameplayColorToSpriteRenderer::DescribeFields(engine::FieldList<ApplyGameplayColorToSpriteRenderer>& f) {
    f.Base<GameplayColorSlotApplier>();
    f.Add("spriteRenderer", &ApplyGameplayColorToSpriteRenderer::spriteRenderer);
}

// The material copy is left out of the fields: it is made at run time and belongs to this one
// component.
void GameplayTextureApplier::DescribeFields(engine::FieldList<GameplayTextureApplier>& f) {
    f.Base<GameplayColorApplier>();
    f.Add("colorTextureType", &GameplayTextureApplier::colorTextureType);
}

void ApplyGameplayTextureToGraphic::DescribeFields(engine::FieldList<ApplyGameplayTextureToGraphic>& f) {
    f.Base<GameplayTextureApplier>();
    f.Add("graphic", &ApplyGameplayTextureToGraphic::graphic);
}

void ApplyGameplayTextureToRenderer::DescribeFields(engine::FieldList<ApplyGameplayTextureToRenderer>& f) {
    f.Base<GameplayTextureApplier>();
    f.Add("applyToRenderer", &ApplyGameplayTextureToRenderer::applyToRenderer);
}

} // namespace vurn
