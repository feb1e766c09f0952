#pragma once
// Sound effects the menus play once, through track play's sound-effect player.

#include <string>

namespace vurn {

struct SoundEffect;

class MenuSounds {
public:
    // Once at volume multiplier 1; nothing without a sound-effect player.
    static void PlayOneShot(const SoundEffect& soundEffect);
    // The installed sound-effect assets' effect of that name; nothing without
    // assets, for an unknown name or an empty effect.
    static void PlayNamed(const std::string& soundEffectName);
    // The installed assets' back sound.
    static void PlayBack();
};

} // namespace vurn
