#pragma once
// Plays one-shot and looping sound effects over a pool of audio sources.
#include <vector>

#include "engine/scene/Component.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffect.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}

namespace vurn {

// Plays every one-shot and looping sound effect over a pool of sources on its
// own hidden object. A source is idle (disabled), playing a one-shot or playing
// a loop; one-shots go back to idle in the frame after they finish, loops when
// their owner stops them. Main thread only.
class SoundEffectPlayer : public engine::MonoBehaviour, public ISoundEffectPlayer {
public:
    // Made on first use on the hidden persistent object "Sound Effect Player".
    static SoundEffectPlayer* Instance();
    // Makes `SoundEffect::Play` reach this player (installs its `ISoundEffectPlayerMaker`).
    static void InstallAsSoundEffectPlayer();

    // The source used; null when the effect has no clips.
    engine::AudioSource* PlayOneShot(const SoundEffect& soundEffect, float volumeMul) override;
    engine::AudioSource* PlayLooping(const SoundEffect& soundEffect, float volumeMultipler);
    void StopLooping(engine::AudioSource* audioSource);
    void StopOneShot(engine::AudioSource* audioSource);
    // A loop routed to the group (audible or not), or a playing one-shot.
    bool IsSoundPlayingOnMixer(const engine::AudioMixerGroup* mixer) const;

    const std::vector<engine::AudioSource*>& UnusedAudioSources() const { return unusedAudioSources; }
    const std::vector<engine::AudioSource*>& CurrentlyLoopingAudioSources() const { return currentlyLoopingAudioSources; }
    const std::vector<engine::AudioSource*>& CurrentlyPlayingOneShotAudioSources() const {
        return currentlyPlayingOneShotAudioSources;
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Named apart from the behaviour's own Start, which it would hide.
    engine::AudioSource* StartSource(const SoundEffect& soundEffect, float volumeMul, bool loop);
    void Retire(std::vector<engine::AudioSource*>& from, engine::AudioSource* audioSource);

    // The sources live on this object for the player's whole life.
    std::vector<engine::AudioSource*> unusedAudioSources;
    std::vector<engine::AudioSource*> currentlyLoopingAudioSources;
    std::vector<engine::AudioSource*> currentlyPlayingOneShotAudioSources;
    // The clips of the effect being started; its room is kept between plays.
    std::vector<engine::AudioClip*> clipChoices;
};

} // namespace vurn
