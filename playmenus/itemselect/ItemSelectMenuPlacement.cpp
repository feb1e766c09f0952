// ItemSelectMenuPlacement: the item select state's menu group made from its resource.
#include "playmenus/itemselect/ItemSelectMenuPlacement.h"

#include "engine/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
// The types of the menus' template, registered wherever it is made.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/states/GameStates.h"
#include "playmenus/itemselect/ItemSelectMenu.h"
#include "ui/menus/VurnMenuGroup.h"

namespace vurn {

ItemSelectMenu* ItemSelectMenuPlacement::Place() {
    const GameState* state = GameStates::ItemSelectMenu.Get();
    if (!state || !GameStateManager::Instance()) return nullptr;
    // A scene's own group is left as it is, with or without the menu.
    if (GameStates::GetMenuGroup(state)) return GameStates::GetMenu<ItemSelectMenu>(state);
    const auto* templ = engine::Resources::Load<engine::ObjectTemplate>(Resource);
    engine::GameObject* made = templ ? engine::Instantiate(templ) : nullptr;
    ItemSelectMenu* menu = made ? made->GetComponentInChildren<ItemSelectMenu>(true) : nullptr;
    if (!menu || GameStates::GetMenuGroup(state) == nullptr) {
        engine::Log::Error(std::string("Vurn: the item select menu was not made from the resource \"") + Resource +
                           "\"; plays start without it");
        if (made) engine::DestroyImmediate(made);
        return nullptr;
    }
    // Like the play screen's canvas, it outlives a scene load: the state keeps its group.
    engine::DontDestroyOnLoad(made);
    return menu;
}

} // namespace vurn
