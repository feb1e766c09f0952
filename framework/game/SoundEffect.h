#pragma once
// A sound to play once: a volume, a mixer group and clips, one picked at random per play.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"

namespace vurn {

// A sound to play once: a volume, a mixer group and clips, one picked at
// random per play. Clips are named by built-in resource ("SoundEffects/...",
// Ogg Vorbis bytes) and the group by its mixer name. The empty effect plays nothing.
struct SoundEffect {
    float _volume = 0.0f;  // 0 stands for full volume
    std::string mixer;     // empty: the mixer settings' sound-effects group
    std::vector<std::string> clips;

    float Volume() const { return _volume == 0.0f ? 1.0f : _volume; }
    engine::AudioMixerGroup* Mixer() const;
    // The clip of each name that loads; loaded once per name and kept for the run.
    std::vector<engine::AudioClip*> LoadedClips() const;
    // The same into `into` (emptied first), for callers that keep the room between plays.
    void LoadedClips(std::vector<engine::AudioClip*>& into) const;
    // Readies each clip's decoder, so the effect's first play opens none.
    void Prepare() const;
    // The source it plays on, or null when there is nothing to play or no
    // sound-effect player (`ISoundEffectPlayerMaker`).
    engine::AudioSource* Play(float volumeMul = 1.0f) const;

    static void DescribeFields(engine::FieldList<SoundEffect>& f) {
        f.Add("_volume", &SoundEffect::_volume);
        f.Add("mixer", &SoundEffect::mixer);
        f.Add("clips", &SoundEffect::clips);
    }
};

// Names one effect of the installed sound-effect assets.
struct SoundEffectReference {
    std::string name;

    // The named effect; the empty effect without installed assets or for an unknown name.
    SoundEffect Effect() const;
    operator SoundEffect() const { return Effect(); }

    static void DescribeFields(engine::FieldList<SoundEffectReference>& f) {
        f.Add("name", &SoundEffectReference::name);
    }
};

} // namespace vurn
