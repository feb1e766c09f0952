// MedalDisplay: one medal icon of a track card.
#include "tour/cards/MedalDisplay.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/gradients/GradientMeshEffect.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

// Shows one medal by applying the earned or not-earned look to its icon, backing and gradient.
// SetState does the work and returns early when nothing changed, so callers may repeat it freely.
// The icon, backing and gradient are each optional. Awake takes the gradient from the backing's
// object when none was assigned.
void MedalDisplay::Awake() {
    if (!backingGradient && backing) backingGradient = backing->gameObject()->GetComponent<GradientMeshEffect>();
}

void MedalDisplay::SetState(const StateValues& newState) {
    // The flag is needed because the default stateValues equal a real state, type 0 and not
    // earned; without it such a first call would be skipped and the look never applied.
    if (hasSetUpOnce && newState == stateValues) return;
    stateValues = newState;
    hasSetUpOnce = true;
    const VisualState& look = newState.hasEarnedMedal ? visualStateEarned : visualStateNotEarned;
    if (SetRawImageFromRenderTexture* icon = medalImage.Get()) {
        const BuildSettingsTour* settings = BuildSettingsTour::Instance();
        if (settings && !settings->medalMeshes.empty()) {
            const int last = static_cast<int>(settings->medalMeshes.size()) - 1;
            // Clamping keeps the index in the list: with three meshes, type 5 uses mesh 2 and type
            // -1 uses mesh 0.
            icon->SetSceneObject(settings->medalMeshes[static_cast<std::size_t>(std::clamp(newState.medalType, 0, last))].Get());
        }
        if (engine::RawImage* raw = icon->rawImage.Get()) raw->SetColor(look.medalImageColor);
        const float scale = look.medalImageScale;
        icon->transform()->SetLocalScale({scale, scale, scale});
    }
    if (engine::Image* back = backing.Get()) {
        const float scale = look.backingScale;
        back->transform()->SetLocalScale({scale, scale, scale});
    }
    if (GradientMeshEffect* gradient = backingGradient.Get()) {
        gradient->gradientEvaluatorIndex = newState.medalType;
        gradient->calculatedColorsOnFrame = 0;
    }
}

void MedalDisplay::VisualState::DescribeFields(engine::FieldList<VisualState>& f) {
    f.Add("medalImageColor", &VisualState::medalImageColor);
    f.Add("medalImageScale", &VisualState::medalImageScale);
    f.Add("backingScale", &VisualState::backingScale);
}

// stateValues and hasSetUpOnce are left out, being runtime state that SetState fills.
void MedalDisplay::DescribeFields(engine::FieldList<MedalDisplay>& f) {
    f.Add("backing", &MedalDisplay::backing);
    f.Add("medalImage", &MedalDisplay::medalImage);
    f.Add("backingGradient", &MedalDisplay::backingGradient);
    f.Add("visualStateEarned", &MedalDisplay::visualStateEarned);
    f.Add("visualStateNotEarned", &MedalDisplay::visualStateNotEarned);
}

} // namespace vurn
