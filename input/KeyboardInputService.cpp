// KeyboardInputService: the stored keyboard mappings first, the built-ins for the other player ids.
#include "input/KeyboardInputService.h"

#include <algorithm>

#include "input/InputMapping.h"
#include "input/KeyboardGameController.h"
#include "input/UserInputMapping.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

namespace {

std::unique_ptr<KeyboardGameController> KeyboardFrom(const KeyboardMappingAsset& asset) {
    std::unique_ptr<BaseGameController> made = asset.DeserializeToController();
    auto* keyboard = dynamic_cast<KeyboardGameController*>(made.get());
    if (!keyboard) return nullptr;
    made.release();
    return std::unique_ptr<KeyboardGameController>(keyboard);
}

int LastBuildExecuted() {
    PlayerServiceManager::PlayerServiceManagerData* settings = PlayerServiceManager::Settings;
    return settings ? PlayerValueHelper::GetValue(settings->LastBuildExecutedOnThisInstall, 0) : 0;
}

// Older builds had no Control binding for the context command; it is written into the player's mapping.
void AddContextControlKeys(KeyboardGameController& controller) {
    controller.BeginModifyingMapping();
    for (engine::KeyCode code : {engine::KeyCode::LeftControl, engine::KeyCode::RightControl})
        controller.AddMapping(input_commands::ActionSets::None, input_commands::VurnCommands::Context,
                              std::make_shared<KeyboardKey>(code, false));
    controller.EndModifyingMapping();
}

} // namespace

KeyboardInputService::KeyboardInputService() = default;
// The store's built-in assets and player value belong to this run's engine and player services.
KeyboardInputService::~KeyboardInputService() {
    m_controllers.clear();
    KeyboardUserInputMapping::ResetInstance();
}

void KeyboardInputService::InitInputService() {
    KeyboardUserInputMapping& store = KeyboardUserInputMapping::Instance();
    std::vector<int> storedPlayers;
    const bool migrate = LastBuildExecuted() <= kContextControlKeysBuild;
    // Copied: a migration's edit may add a user asset to the store's list.
    std::vector<KeyboardMappingAsset*> stored;
    for (const auto& asset : store.userMappingAssets) stored.push_back(asset.get());
    for (KeyboardMappingAsset* asset : stored) {
        storedPlayers.push_back(asset->defaultPlayerId);
        auto controller = KeyboardFrom(*asset);
        if (!controller) continue;
        if (migrate) AddContextControlKeys(*controller);
        m_controllers.push_back(std::move(controller));
    }
    for (KeyboardMappingAsset* asset : store.inbuiltMappingAssets) {
        if (!asset || std::find(storedPlayers.begin(), storedPlayers.end(), asset->defaultPlayerId) != storedPlayers.end())
            continue;
        if (auto controller = KeyboardFrom(*asset)) m_controllers.push_back(std::move(controller));
    }
}

void KeyboardInputService::UpdateInput() {
    for (auto& controller : m_controllers) controller->UpdateController();
}

void KeyboardInputService::GetAllGameControllers(std::vector<IGameController*>& controllers) {
    if (InputMapping::IsInputFieldActive) return;
    for (auto& controller : m_controllers) controllers.push_back(controller.get());
}

} // namespace vurn
