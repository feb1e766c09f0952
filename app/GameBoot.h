#pragma once
// What the program installs before the engine boots, the same for the
// start-up run and for a play: the start-up scene, the play layer's part of
// the start-up (the tuning values name the game-state tree), the sound-effect
// player, the chart's clip loading and tuning, the chart handle pool, the
// judging layer's wheels and note judging for the conductor, the translation
// system with the texts of every translation reference, and the maker of the
// gameplay colour table. It then logs every seam still empty.

namespace vurn {

struct GameBoot {
    static void InstallServices();
};

} // namespace vurn
