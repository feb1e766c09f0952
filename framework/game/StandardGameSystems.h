#pragma once

namespace vurn {

class Game;

// Adds the sixteen game systems in their fixed order.
void AddStandardGameSystemsTo(Game& game);

} // namespace vurn
