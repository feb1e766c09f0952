#pragma once
// A pair of palettes named together in settings.
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"

namespace vurn {

// Two palette template resources (see GameplayColorResources.h); nothing reads it.
class GameplayColorGroup : public engine::Asset {
public:
    std::string paletteA;
    std::string paletteB;

    static void DescribeFields(engine::FieldList<GameplayColorGroup>& f) {
        f.Base<engine::Asset>();
        f.Add("paletteA", &GameplayColorGroup::paletteA);
        f.Add("paletteB", &GameplayColorGroup::paletteB);
    }
};

namespace detail {
inline const engine::RegisterType<GameplayColorGroup, engine::Asset> gameplayColorGroupRegistration{
    "vurn::GameplayColorGroup"};
} // namespace detail

} // namespace vurn
