#pragma once
// Colours one wheel wedge every frame from animated state weights.
#include <array>
#include <vector>

#include "chart/Note.h"
#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Component.h"

namespace vurn {

class Wheel;

// The wedge's beam, wedge and bright wedge take the colours of its two
// strongest animated states, blended by the strongest weight, faded while the
// wheel disables its wedges. Colours go through per-renderer property blocks
// ("_TintColor"), so every wedge shares one material.
class WheelWedgeColorApplier : public engine::MonoBehaviour {
public:
    enum class WheelWedgeState : std::int32_t { Scratch = 0, Idle = 1, Hold = 2, Tap = 3, SpinLeft = 4, SpinRight = 5 };
    static constexpr int kStateCount = 6;

    NoteColorType wedgeColorType = NoteColorType::NoteA;
    // Animated weights of the states; Disabled is driven but not read here.
    float Scratch = 0.0f;
    float Idle = 0.0f;
    float Hold = 0.0f;
    float Tap = 0.0f;
    float SpinLeft = 0.0f;
    float SpinRight = 0.0f;
    float Disabled = 0.0f;
    // By the player's alternative-contrast setting (NoteA wedges only).
    std::vector<engine::Handle<engine::Mesh>> mainMeshes;
    std::vector<engine::Handle<engine::Mesh>> brightMeshes;
    engine::Handle<engine::Renderer> Beam;
    engine::Handle<engine::Renderer> Wedge;
    engine::Handle<engine::Renderer> WedgeBright;

    // Found when created.
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::MeshRenderer> wedgeMeshFilter;
    engine::Handle<engine::MeshRenderer> wedgeBrightMeshFilter;
    // Found among the parents on first need.
    engine::Handle<Wheel> parentWheel;
    // Filled each frame in WheelWedgeState order.
    std::array<float, kStateCount> weights{};
    engine::MaterialPropertyBlock beamMaterialPropertyBlock;
    engine::MaterialPropertyBlock wedgeMaterialPropertyBlock;
    engine::MaterialPropertyBlock wedgeBrightMaterialPropertyBlock;

    static void DescribeFields(engine::FieldList<WheelWedgeColorApplier>& f);
    // Installs the wheel's way to give each wedge it makes its colour kind (judging cannot name this type).
    static void InstallWedgeColoring();

protected:
    void Awake() override;
    // After the frame's animation step, so this frame's weights show.
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyAltContrastMeshes();
};

namespace detail {
inline const engine::RegisterType<WheelWedgeColorApplier, engine::MonoBehaviour> wheelWedgeColorApplierType{
    "vurn::WheelWedgeColorApplier"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::WheelWedgeColorApplier::WheelWedgeState> {
    using S = vurn::WheelWedgeColorApplier::WheelWedgeState;
    static constexpr engine::EnumEntry<S> table[] = {{S::Scratch, "Scratch"}, {S::Idle, "Idle"},
                                                     {S::Hold, "Hold"},       {S::Tap, "Tap"},
                                                     {S::SpinLeft, "SpinLeft"}, {S::SpinRight, "SpinRight"}};
};
