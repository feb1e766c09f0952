// WheelWedgeColorApplier: a wedge's three colours from its two strongest states.
#include "render/colors/WheelWedgeColorApplier.h"

#include <algorithm>
#include <memory>

#include "core/math/MathUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "judging/Wheel.h"
#include "judging/WheelWedgeColoring.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "render/colors/GameplayColorBlend.h"

namespace vurn {

namespace {

using State = WheelWedgeColorApplier::WheelWedgeState;
using T = GameplayColorType;

// One state's palette and the slot to read from it for each of the three renderers.
struct StateColors {
    const GameplayColorBlend* blend = nullptr;
    T beam = T::EditorColor, wedge = T::EditorColor, bright = T::EditorColor;

    // Without a palette every slot gives a default-built colour, so callers need no null check.
    engine::Color Color(T slot) const { return blend ? blend->GetColor(slot) : engine::Color(); }
};

// state is an index into the weights array, read back as a WheelWedgeState, so the two orders have
// to agree.
StateColors ColorsFor(int state, NoteColorType wedgeColorType) {
    // Idle, Hold and Tap read the palette of the wedge's own note kind.
    auto own = [wedgeColorType](T beam, T wedge, T bright) {
        return StateColors{GameplayColorBlend::ColorBlendForNoteColorType(wedgeColorType), beam, wedge, bright};
    };
    // Spins read the palette of the spin direction instead, so NoteA and NoteB wedges look alike
    // while spinning.
    auto spin = [](NoteColorType type) {
        return StateColors{GameplayColorBlend::ColorBlendForNoteColorType(type), T::WheelSpinBeam, T::WheelSpinWedge,
                           T::WheelSpinWedgeBright};
    };
    switch (static_cast<State>(state)) {
    case State::Scratch: {
        // Scratch has one palette for all wedges, and the note kind picks the slots within it. A
        // wedge that is neither NoteA nor NoteB keeps the EditorColor slots.
        StateColors c{GameplayColorBlend::ColorBlendForNoteColorType(NoteColorType::Scratch)};
        if (wedgeColorType == NoteColorType::NoteB)
            c.beam = T::WheelScratchBBeam, c.wedge = T::WheelScratchBWedge, c.bright = T::WheelScratchBWedgeBright;
        else if (wedgeColorType == NoteColorType::NoteA)
            c.beam = T::WheelScratchABeam, c.wedge = T::WheelScratchAWedge, c.bright = T::WheelScratchAWedgeBright;
        return c;
    }
    case State::Idle: return own(T::WheelIdleBeam, T::WheelIdleWedge, T::WheelIdleWedgeBright);
    case State::Hold: return own(T::WheelHoldBeam, T::WheelHoldWedge, T::WheelHoldWedgeBright);
    case State::Tap: return own(T::WheelTapBeam, T::WheelTapWedge, T::WheelTapWedgeBright);
    case State::SpinLeft: return spin(NoteColorType::SpinLeft);
    case State::SpinRight: return spin(NoteColorType::SpinRight);
    }
    // Reached only by an index outside the enum; the result has no palette.
    return {};
}

// Scales alpha alone: an alpha of 0.8 at visibility 0.5 becomes 0.4, with the colour channels
// unchanged.
engine::Color Faded(engine::Color c, float visibility) { return engine::Color(c.r, c.g, c.b, c.a * visibility); }

int TintColorId() {
    static const int id = engine::PropertyToID("_TintColor");
    return id;
}

// Lets the wheel set a wedge's note kind through an interface, without knowing the applier. A
// wedge with no applier beneath it is left alone.
class WedgeColoringThroughAppliers final : public IWheelWedgeColoring {
public:
    void SetWedgeColorType(engine::GameObject& wedge, NoteColorType type) override {
        if (auto* applier = wedge.GetComponentInChildren<WheelWedgeColorApplier>(true)) applier->wedgeColorType = type;
    }
};

} // namespace

void WheelWedgeColorApplier::InstallWedgeColoring() {
    // The static keeps one object for the whole process, so a repeated call installs the same one
    // again.
    static const auto coloring = std::make_shared<WedgeColoringThroughAppliers>();
    engine::ProcessInstance<IWheelWedgeColoring>::Install(coloring);
}

void WheelWedgeColorApplier::Awake() {
    animator = GetComponent<engine::Animator>();
    // The renderers are held by their base type, but only a MeshRenderer has a mesh to swap. For
    // other kinds the cast gives null and the swap is skipped later.
    wedgeMeshFilter = dynamic_cast<engine::MeshRenderer*>(Wedge.Get());
    wedgeBrightMeshFilter = dynamic_cast<engine::MeshRenderer*>(WedgeBright.Get());
}

void WheelWedgeColorApplier::LateUpdate() {
    if (engine::Graphics::drawsNothing()) return;
    // Searched again each frame until a wheel is found, so a wedge attached late still gets its
    // parent.
    if (!parentWheel) parentWheel = GetComponentInParent<Wheel>(true);
    // Has to follow the numbering of WheelWedgeState, because from and to are positions in this
    // array.
    weights = {Scratch, Idle, Hold, Tap, SpinLeft, SpinRight};
    int from = 0, to = 0;
    const float t = MathUtils::FindBlendFromWeights(weights, from, to);
    const StateColors a = ColorsFor(from, wedgeColorType);
    const StateColors b = ColorsFor(to, wedgeColorType);
    const Wheel* wheel = parentWheel.Get();
    // Runs opposite to the disabling amount: 0 gives 1, 0.25 gives 0.75 and 1 gives 0. A wedge
    // without a wheel counts as fully visible.
    const float visibility = MathUtils::LinearMap(wheel ? wheel->disableWedgesAmount : 0.0f, 1.0f, 0.0f, 0.0f, 1.0f);
    // slot is a pointer to member, so one call can read different slots from the two states: for
    // Idle and Tap, the beam blends WheelIdleBeam with WheelTapBeam.
    auto tint = [&](T StateColors::*slot, engine::MaterialPropertyBlock& block, const engine::Handle<engine::Renderer>& renderer) {
        block.SetColor(TintColorId(), Faded(engine::Color::Lerp(a.Color(a.*slot), b.Color(b.*slot), t), visibility));
        if (engine::Renderer* r = renderer.Get()) r->SetPropertyBlock(block);
    };
    tint(&StateColors::beam, beamMaterialPropertyBlock, Beam);
    tint(&StateColors::wedge, wedgeMaterialPropertyBlock, Wedge);
    tint(&StateColors::bright, wedgeBrightMaterialPropertyBlock, WedgeBright);
    // Repeated every frame, so a changed setting shows without any notification.
    if (wedgeColorType == NoteColorType::NoteA) ApplyAltContrastMeshes();
}

void WheelWedgeColorApplier::ApplyAltContrastMeshes() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    // Missing settings count as 0, which picks the first mesh.
    const int n = settings ? PlayerValueHelper::GetValue(settings->UseAltContrastNote, 0) : 0;
    auto pick = [n](const std::vector<engine::Handle<engine::Mesh>>& meshes, const engine::Handle<engine::MeshRenderer>& holder) {
        engine::MeshRenderer* renderer = holder.Get();
        if (!renderer || meshes.empty()) return;
        // With two meshes, a setting of 3 picks entry 1. The empty list has already left above,
        // which keeps the upper bound at 0 or more.
        renderer->mesh = meshes[static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(meshes.size()) - 1))];
    };
    // Each list is clamped by its own size, so the two may differ in length.
    pick(mainMeshes, wedgeMeshFilter);
    pick(brightMeshes, wedgeBrightMeshFilter);
}

void WheelWedgeColorApplier::OnDisable() {
    // An animator added after this component was not there to be found when it was created.
    if (!animator) animator = GetComponent<engine::Animator>();
    // Puts the animator's defaults back so that weights from an interrupted clip do not linger.
    if (engine::Animator* a = animator.Get()) a->WriteDefaultValues();
}

void WheelWedgeColorApplier::OnDestroy() {
    // An empty block takes the tint off renderers that may outlive this component.
    const engine::MaterialPropertyBlock none;
    for (const auto* renderer : {&Beam, &Wedge, &WedgeBright})
        if (engine::Renderer* r = renderer->Get()) r->SetPropertyBlock(none);
    beamMaterialPropertyBlock.Clear();
    wedgeMaterialPropertyBlock.Clear();
    wedgeBrightMaterialPropertyBlock.Clear();
}

// The handles found at run time, the weights array and the property blocks are left out, as Awake
// and LateUpdate fill them.
void WheelWedgeColorApplier::DescribeFields(engine::FieldList<WheelWedgeColorApplier>& f) {
    f.Add("wedgeColorType", &WheelWedgeColorApplier::wedgeColorType);
    f.Add("Scratch", &WheelWedgeColorApplier::Scratch);
    f.Add("Idle", &WheelWedgeColorApplier::Idle);
    f.Add("Hold", &WheelWedgeColorApplier::Hold);
    f.Add("Tap", &WheelWedgeColorApplier::Tap);
    f.Add("SpinLeft", &WheelWedgeColorApplier::SpinLeft);
    f.Add("SpinRight", &WheelWedgeColorApplier::SpinRight);
    f.Add("Disabled", &WheelWedgeColorApplier::Disabled);
    f.Add("mainMeshes", &WheelWedgeColorApplier::mainMeshes);
    f.Add("brightMeshes", &WheelWedgeColorApplier::brightMeshes);
    f.Add("Beam", &WheelWedgeColorApplier::Beam);
    f.Add("Wedge", &WheelWedgeColorApplier::Wedge);
    f.Add("WedgeBright", &WheelWedgeColorApplier::WedgeBright);
}

} // namespace vurn
