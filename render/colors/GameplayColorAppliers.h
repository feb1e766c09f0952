#pragma once
// Components that put one note colour kind's gameplay colour or textures on a
// particle system, a sprite, an interface graphic or a renderer, and again on
// every change of that kind's colour.
#include <string>

#include "chart/Note.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "render/colors/GameplayColorTypes.h"

namespace engine {
class Graphic;
class Material;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
}

namespace vurn {

class GameplayColorBlend;

// Subscribed from creation to destruction; applies when created and when its
// own kind's colour changes, leaving the target as it is while no blend exists.
class GameplayColorApplier : public engine::MonoBehaviour {
public:
    NoteColorType noteColorType = NoteColorType::Default;

    static void DescribeFields(engine::FieldList<GameplayColorApplier>& f);

protected:
    void Awake() override;
    void OnDestroy() override;
    // Called when created, before the first apply.
    virtual void Prepare() {}
    virtual void Apply(const GameplayColorBlend& blend) = 0;

private:
    void ApplyIfBlend();
    engine::EventSubscription m_changed;
};

// Components that name a colour slot keep its member name; an unknown name is slot 0.
class GameplayColorSlotApplier : public GameplayColorApplier {
public:
    std::string colorTypeString;
    GameplayColorType colorType = GameplayColorType::EditorColor;

    static void DescribeFields(engine::FieldList<GameplayColorSlotApplier>& f);

protected:
    void Prepare() override { colorType = ParseGameplayColorType(colorTypeString); }
};

// The start colour of the system's main module.
class ApplyGameplayColorToParticleSystem : public GameplayColorSlotApplier {
public:
    engine::Handle<engine::ParticleSystem> particleSystemToColor;

    static void DescribeFields(engine::FieldList<ApplyGameplayColorToParticleSystem>& f);

protected:
    void Apply(const GameplayColorBlend& blend) override;
};

// The sprite's colour.
class ApplyGameplayColorToSpriteRenderer : public GameplayColorSlotApplier {
public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    static void DescribeFields(engine::FieldList<ApplyGameplayColorToSpriteRenderer>& f);

protected:
    void Apply(const GameplayColorBlend& blend) override;
};

// The blend's textures into a copy of the target's material, made on first
// need and owned (destroyed with the applier).
class GameplayTextureApplier : public GameplayColorApplier {
public:
    GameplayColorTextureType colorTextureType = GameplayColorTextureType::SpinArrow;
    engine::Material* instancedMaterial() const { return _instancedMaterial.Get(); }

    static void DescribeFields(engine::FieldList<GameplayTextureApplier>& f);

protected:
    void OnDestroy() override;
    void Apply(const GameplayColorBlend& blend) override;
    // The target's material and the way to give it the copy; null without a target.
    virtual engine::Material* TargetMaterial() const = 0;
    virtual void GiveMaterial(engine::Material* copy) = 0;

private:
    engine::Handle<engine::Material> _instancedMaterial;
};

class ApplyGameplayTextureToGraphic : public GameplayTextureApplier {
public:
    engine::Handle<engine::Graphic> graphic;

    static void DescribeFields(engine::FieldList<ApplyGameplayTextureToGraphic>& f);

protected:
    engine::Material* TargetMaterial() const override;
    void GiveMaterial(engine::Material* copy) override;
};

// Copies the renderer's shared material.
class ApplyGameplayTextureToRenderer : public GameplayTextureApplier {
public:
    engine::Handle<engine::Renderer> applyToRenderer;

    static void DescribeFields(engine::FieldList<ApplyGameplayTextureToRenderer>& f);

protected:
    engine::Material* TargetMaterial() const override;
    void GiveMaterial(engine::Material* copy) override;
};

namespace detail {
inline const engine::RegisterType<GameplayColorApplier, engine::MonoBehaviour> gameplayColorApplierType{
    "vurn::GameplayColorApplier"};
inline const engine::RegisterType<GameplayColorSlotApplier, GameplayColorApplier> gameplayColorSlotApplierType{
    "vurn::GameplayColorSlotApplier"};
inline const engine::RegisterType<GameplayTextureApplier, GameplayColorApplier> gameplayTextureApplierType{
    "vurn::GameplayTextureApplier"};
inline const engine::RegisterType<ApplyGameplayColorToParticleSystem, GameplayColorSlotApplier>
    applyGameplayColorToParticleSystemType{"vurn::ApplyGameplayColorToParticleSystem"};
inline const engine::RegisterType<ApplyGameplayColorToSpriteRenderer, GameplayColorSlotApplier>
    applyGameplayColorToSpriteRendererType{"vurn::ApplyGameplayColorToSpriteRenderer"};
inline const engine::RegisterType<ApplyGameplayTextureToGraphic, GameplayTextureApplier>
    applyGameplayTextureToGraphicType{"vurn::ApplyGameplayTextureToGraphic"};
inline const engine::RegisterType<ApplyGameplayTextureToRenderer, GameplayTextureApplier>
    applyGameplayTextureToRendererType{"vurn::ApplyGameplayTextureToRenderer"};
} // namespace detail

} // namespace vurn
