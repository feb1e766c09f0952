#pragma once
// Adds the standard game systems to the game in their fixed order.

namespace vurn {

class Game;

// Adds the sixteen game systems in their fixed order.
void AddStandardGameSystemsTo(Game& game);

} // namespace vurn
