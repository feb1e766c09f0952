#pragma once
// Declarations of the play menus' types.

#include <cstdint>

namespace vurn {

class ItemSelectMenu;
class ItemSelectMenuServices;
class ItemSelector;
class ItemSelectorPressForwarder;
enum class ItemSelectorType : std::int32_t;

} // namespace vurn
