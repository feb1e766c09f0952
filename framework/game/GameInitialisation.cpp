#include "framework/game/GameInitialisation.h"

#include "framework/game/Game.h"

namespace vurn {

void GameInitialisation::InitializeAfterAssembliesLoad() { Game::Create(); }

} // namespace vurn
