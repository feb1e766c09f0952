// The gameplay colour slots by name.
#include "render/colors/GameplayColorTypes.h"

namespace vurn {

static_assert(std::size(engine::EnumNames<GameplayColorType>::table) == kGameplayColorTypeCount);

GameplayColorType ParseGameplayColorType(std::string_view name) {
    GameplayColorType type = GameplayColorType::EditorColor;
    return engine::EnumFromName(name, type) ? type : GameplayColorType::EditorColor;
}

} // namespace vurn
