#pragma once
// Adds the standard game systems to the game in their fixed order, and the
// seam through which the text layer above the framework adds its own.

#include "engine/SeamRegistry.h"

namespace vurn {

class Game;

// The text layer's translation system, which the framework cannot name: it
// is added in its place, third, through this, installed by that layer
// through engine::ProcessInstance.
class ITranslationSystemAdder {
public:
    virtual ~ITranslationSystemAdder() = default;
    virtual void AddTranslationSystem(Game& game) = 0;
};

inline const bool kTranslationSystemAdderSeam = engine::RegisterSeam<ITranslationSystemAdder>(
    "ITranslationSystemAdder", "framework/game/StandardGameSystems.h", "the text layer's translation system",
    "the start-up list has no translation system (fifteen systems), so no text is translated");

// Adds the sixteen game systems in their fixed order (fifteen while no
// translation system can be added).
void AddStandardGameSystemsTo(Game& game);

} // namespace vurn
