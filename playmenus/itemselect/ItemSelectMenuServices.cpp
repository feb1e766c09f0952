// ItemSelectMenuServices: the seams the item select menu fills.
#include "playmenus/itemselect/ItemSelectMenuServices.h"

#include "engine/ProcessInstance.h"
#include "engine/scene/Transform.h"
#include "playmenus/itemselect/ItemSelectMenu.h"

namespace vurn {

// Without an active menu nothing holds the start back.
bool ItemSelectMenuServices::ItemSelectMenuCanStartGame() {
    const ItemSelectMenu* menu = ItemSelectMenu::ActiveMenu();
    return !menu || menu->CanStartGame();
}

// An empty result means no active menu, which a plain 0 could not say, as 0 is also the first
// checkpoint.
std::optional<float> ItemSelectMenuServices::ItemSelectSmoothedCheckpoint() {
    const ItemSelectMenu* menu = ItemSelectMenu::ActiveMenu();
    if (!menu) return std::nullopt;
    return menu->currentCheckpointSmoothed;
}

std::optional<float> ItemSelectMenuServices::ItemSelectUnwrappedDistance() {
    const ItemSelectMenu* menu = ItemSelectMenu::ActiveMenu();
    if (!menu) return std::nullopt;
    return menu->currentUnwrappedDistance;
}

// Moves the override transform before handing it out, so the caller reads the pose of this call.
// Null without an active menu or when the menu has no such transform.
engine::Transform* ItemSelectMenuServices::UpdateCameraTransform() {
    ItemSelectMenu* menu = ItemSelectMenu::ActiveMenu();
    if (!menu) return nullptr;
    menu->UpdateCameraTransform();
    return menu->cameraOverrideTransform.Get();
}

// -1 stands for no active menu, since 0 is a real checkpoint index.
int ItemSelectMenuServices::DesiredCheckpoint() const {
    const ItemSelectMenu* menu = ItemSelectMenu::ActiveMenu();
    return menu ? menu->desiredCheckpointIndex : -1;
}

// One shared object is installed behind all four interfaces, so their answers come from the same
// active menu.
std::shared_ptr<ItemSelectMenuServices> ItemSelectMenuServices::Install() {
    auto services = std::make_shared<ItemSelectMenuServices>();
    engine::ProcessInstance<IWheelGameStateServices>::Install(services);
    engine::ProcessInstance<IWorldMenuLighting>::Install(services);
    engine::ProcessInstance<IBackgroundWorldContext>::Install(services);
    engine::ProcessInstance<ITrackItemSelect>::Install(services);
    return services;
}

} // namespace vurn
