#include "framework/game/GameSystem.h"
