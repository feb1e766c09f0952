// GameInitialisation: creating the Game and the start-up instances from the load hooks.
#include "framework/game/GameInitialisation.h"

#include "framework/game/Game.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

void GameInitialisation::InitializeAfterAssembliesLoad() { Game::Create(); }

void GameInitialisation::CreateInstances() { PlayerServiceManager::CreateInstance(); }

} // namespace vurn
