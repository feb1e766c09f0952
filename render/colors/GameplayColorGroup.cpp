// GameplayColorGroup: read from asset files, so its field readers are made here.
#include "render/colors/GameplayColorGroup.h"

#include "engine/content/JsonTraits.h"
