// SoundEffect: loading its clips once, and playing a random one through the installed player.
#include "framework/game/SoundEffect.h"

#include <map>
#include <string_view>

#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/content/Resources.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffectAssets.h"
#include "playerdata/settings/MixerSettings.h"

namespace vurn {
namespace {

// Decoded clips by resource name; a name that failed is kept as null so it is
// reported once.
std::map<std::string, std::unique_ptr<engine::AudioClip>, std::less<>>& ClipCache() {
    static std::map<std::string, std::unique_ptr<engine::AudioClip>, std::less<>> cache;
    return cache;
}

// Looks the name up first and reads the resource only on a miss. Bytes that cannot be read are
// logged, while a resource that is not found gives null without a message here; either way the
// null is cached and the name is not tried again.
engine::AudioClip* LoadClip(const std::string& name) {
    auto& cache = ClipCache();
    if (auto found = cache.find(name); found != cache.end()) return found->second.get();
    std::unique_ptr<engine::AudioClip> clip;
    if (engine::TextAsset* bytes = engine::Resources::Load<engine::TextAsset>(name)) {
        const std::string& text = bytes->GetText();
        auto loaded = engine::AudioClip::LoadOggVorbis(std::vector<unsigned char>(text.begin(), text.end()), name,
                                                       engine::AudioClipLoadType::CompressedInMemory);
        if (loaded) clip = std::move(loaded.value);
        else engine::Log::Error("Sound effect clip " + name + " cannot be read: " + loaded.status.message);
    }
    // The map keeps ownership, so callers must not delete the clip; the pointer stays good as
    // later names are added.
    return cache.emplace(name, std::move(clip)).first->second.get();
}

} // namespace

engine::AudioMixerGroup* SoundEffect::Mixer() const {
    if (!mixer.empty()) {
        // A group name the mixer does not know falls through to the mixer settings, just as an
        // empty name does.
        if (engine::AudioMixerGroup* group = engine::AudioSettings::mixer().FindGroup(mixer)) return group;
    }
    MixerSettings* settings = SoundEffectAssets::MixerSettings();
    return settings ? settings->sfxMixerGroup : nullptr;
}

std::vector<engine::AudioClip*> SoundEffect::LoadedClips() const {
    std::vector<engine::AudioClip*> loaded;
    LoadedClips(loaded);
    return loaded;
}

void SoundEffect::LoadedClips(std::vector<engine::AudioClip*>& into) const {
    into.clear();
    for (const std::string& name : clips) {
        // Failed names are skipped, so the result can be shorter than `clips` and its indexes need
        // not match; a name listed twice gives the same pointer twice.
        if (engine::AudioClip* clip = LoadClip(name)) into.push_back(clip);
    }
}

void SoundEffect::Prepare() const {
    for (const std::string& name : clips) {
        if (engine::AudioClip* clip = LoadClip(name)) clip->PrepareStreams(1);
    }
}

engine::AudioSource* SoundEffect::Play(float volumeMul) const {
    // Tests the names, not the loaded clips: an effect whose clips all fail to load still reaches
    // the player.
    if (clips.empty()) return nullptr;
    ISoundEffectPlayerMaker* maker = engine::ProcessInstance<ISoundEffectPlayerMaker>::Get();
    ISoundEffectPlayer* player = maker ? maker->MakeSoundEffectPlayer() : nullptr;
    // The effect's own volume is not multiplied in here; the player receives the effect and
    // `volumeMul` separately.
    return player ? player->PlayOneShot(*this, volumeMul) : nullptr;
}

SoundEffect SoundEffectReference::Effect() const {
    SoundEffectAssets* assets = SoundEffectAssets::Instance();
    return assets ? assets->GetSoundEffect(name) : SoundEffect{};
}

} // namespace vurn
