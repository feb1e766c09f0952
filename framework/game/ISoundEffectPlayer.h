#pragma once
// The player of sound effects and its maker, through which `SoundEffect::Play` reaches track play.

#include "engine/SeamRegistry.h"

namespace engine {
class AudioSource;
}

namespace vurn {

struct SoundEffect;

// The player of sound effects, which track play owns.
class ISoundEffectPlayer {
public:
    virtual ~ISoundEffectPlayer() = default;
    virtual engine::AudioSource* PlayOneShot(const SoundEffect& soundEffect, float volumeMul) = 0;
};

// Track play installs it through `engine::ProcessInstance`; it makes its player on first use.
class ISoundEffectPlayerMaker {
public:
    virtual ~ISoundEffectPlayerMaker() = default;
    // The player; null when none can be made.
    virtual ISoundEffectPlayer* MakeSoundEffectPlayer() = 0;
};

inline const bool kSoundEffectPlayerMakerSeam = engine::RegisterSeam<ISoundEffectPlayerMaker>(
    "ISoundEffectPlayerMaker", "framework/game/ISoundEffectPlayer.h", "track play's sound-effect player",
    "no sound effect plays");

} // namespace vurn
