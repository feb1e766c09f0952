// OverlayMenuPlacement: the level-up overlay made in the game scene from its resource.
#include "tour/menu/levelup/OverlayMenuPlacement.h"

#include <memory>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "tour/menu/levelup/OverlayMenu.h"

namespace vurn {

// Registers one shared placement for the process, then uses it to instantiate the overlay resource
// under the game scene and return the OverlayMenu found in it. A placement that is already
// installed is kept.
void OverlayMenuPlacement::Install() {
    static const auto placement = std::make_shared<OverlayMenuPlacement>();
    if (!engine::ProcessInstance<ILevelUpOverlayPlacement>::Get())
        engine::ProcessInstance<ILevelUpOverlayPlacement>::Install(placement);
}

ILevelUpOverlay* OverlayMenuPlacement::PlaceLevelUpOverlay(engine::GameObject& gameScene) {
    const auto* authored = engine::Resources::Load<engine::ObjectTemplate>("Level Up Overlay");
    engine::GameObject* made = authored ? engine::Instantiate(authored, gameScene.transform()) : nullptr;
    OverlayMenu* overlay = made ? made->GetComponentInChildren<OverlayMenu>(true) : nullptr;
    // Covers a missing resource, a failed instantiation and an object without an OverlayMenu; only
    // the last leaves something to destroy.
    if (!overlay) {
        engine::Log::Error("Vurn: the level-up overlay was not made from its resource");
        if (made) engine::Destroy(made);
        return nullptr;
    }
    return overlay;
}

} // namespace vurn
