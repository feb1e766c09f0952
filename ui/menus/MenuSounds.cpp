// MenuSounds: the menus' one-shot sound effects.
#include "ui/menus/MenuSounds.h"

#include "engine/ProcessInstance.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffect.h"
#include "framework/game/SoundEffectAssets.h"

namespace vurn {

void MenuSounds::PlayOneShot(const SoundEffect& soundEffect) {
    // The maker is looked up on each call, so one installed later is picked up. A missing maker
    // and a maker that returns no player both end in silence.
    ISoundEffectPlayerMaker* maker = engine::ProcessInstance<ISoundEffectPlayerMaker>::Get();
    if (ISoundEffectPlayer* player = maker ? maker->MakeSoundEffectPlayer() : nullptr)
        player->PlayOneShot(soundEffect, 1.0f);
}

void MenuSounds::PlayNamed(const std::string& soundEffectName) {
    if (const SoundEffectAssets* assets = SoundEffectAssets::Instance())
        PlayOneShot(assets->GetSoundEffect(soundEffectName));
}

void MenuSounds::PlayBack() {
    // Reads the assets' own back effect directly, with no lookup by name, and shares PlayOneShot's
    // handling of a missing player.
    if (const SoundEffectAssets* assets = SoundEffectAssets::Instance()) PlayOneShot(assets->backSound);
}

} // namespace vurn
