// SoundEffectPlayer: its source pool, one-shots, loops and retiring finished sources.
#include "play/SoundEffectPlayer.h"

#include <algorithm>
#include <memory>

#include "core/math/RandomUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace vurn {

// Looks up the installed player first, so one object and its sources serve every caller. Null
// comes back only when the hidden object, or the component on it, could not be made. OnDestroy
// takes the player out again, which lets a later call build a new one.
SoundEffectPlayer* SoundEffectPlayer::Instance() {
    if (SoundEffectPlayer* existing = engine::ProcessInstance<SoundEffectPlayer>::Get()) return existing;
    engine::GameObject* object = engine::GameObject::Create("Sound Effect Player");
    if (!object) return nullptr;
    object->SetHideFlags(engine::HideFlags::HideAndDontSave);
    // The object must outlive scene changes, since the lists hold raw pointers to the audio
    // sources on it.
    engine::DontDestroyOnLoad(object);
    SoundEffectPlayer* player = object->AddComponent<SoundEffectPlayer>();
    engine::ProcessInstance<SoundEffectPlayer>::Install(player);
    return player;
}

namespace {
class PlayerMaker final : public ISoundEffectPlayerMaker {
public:
    ISoundEffectPlayer* MakeSoundEffectPlayer() override { return SoundEffectPlayer::Instance(); }
};
}  // namespace

void SoundEffectPlayer::InstallAsSoundEffectPlayer() {
    // One maker is shared by repeated calls. It stores no player and asks Instance() each time, so
    // installing it creates no game object.
    static const auto maker = std::make_shared<PlayerMaker>();
    engine::ProcessInstance<ISoundEffectPlayerMaker>::Install(maker);
}

// The lists start empty, with room for the sources a busy play keeps at once,
// so moving a source between them never allocates.
void SoundEffectPlayer::Awake() {
    constexpr std::size_t kRoom = 64;
    unusedAudioSources.reserve(kRoom);
    currentlyLoopingAudioSources.reserve(kRoom);
    currentlyPlayingOneShotAudioSources.reserve(kRoom);
    clipChoices.reserve(8);
}

void SoundEffectPlayer::OnDestroy() { engine::ProcessInstance<SoundEffectPlayer>::Remove(this); }

engine::AudioSource* SoundEffectPlayer::StartSource(const SoundEffect& soundEffect, float volumeMul, bool loop) {
    // The clips are checked before a source is taken, so an effect without clips leaves all three
    // lists as they were.
    soundEffect.LoadedClips(clipChoices);
    if (clipChoices.empty()) return nullptr;
    engine::AudioSource* source = nullptr;
    if (!unusedAudioSources.empty()) {
        // Retire appends at the back, so the source idle longest is reused first: with A and B
        // idle, A is taken, and once retired it waits behind B.
        source = unusedAudioSources.front();
        unusedAudioSources.erase(unusedAudioSources.begin());
    } else {
        source = gameObject()->AddComponent<engine::AudioSource>();
        if (!source) return nullptr;
    }
    // Retire left a reused source disabled and still carrying its last effect's settings, so it is
    // enabled and each setting is written again before Play.
    source->SetEnabled(true);
    source->SetOutputAudioMixerGroup(soundEffect.Mixer());
    source->SetClip(RandomUtils::GetRandomElementOrDefault(clipChoices));
    // The caller's factor scales the effect's own volume: 0.5 with a factor of 0.8 plays at 0.4.
    source->SetVolume(soundEffect.Volume() * volumeMul);
    source->SetPitch(1.0f);
    source->SetLoop(loop);
    source->Play();
    (loop ? currentlyLoopingAudioSources : currentlyPlayingOneShotAudioSources).push_back(source);
    return source;
}

engine::AudioSource* SoundEffectPlayer::PlayOneShot(const SoundEffect& soundEffect, float volumeMul) {
    return StartSource(soundEffect, volumeMul, false);
}

engine::AudioSource* SoundEffectPlayer::PlayLooping(const SoundEffect& soundEffect, float volumeMultipler) {
    return StartSource(soundEffect, volumeMultipler, true);
}

// Only a source held in `from` goes back to idle, so a source stopped twice, or
// stopped through the wrong call, never lands in the idle list twice.
void SoundEffectPlayer::Retire(std::vector<engine::AudioSource*>& from, engine::AudioSource* audioSource) {
    // The pointer is only compared until it is found, so null or a source from another list
    // changes nothing.
    auto found = std::find(from.begin(), from.end(), audioSource);
    if (found == from.end()) return;
    from.erase(found);
    audioSource->Stop();
    audioSource->SetEnabled(false);
    unusedAudioSources.push_back(audioSource);
}

void SoundEffectPlayer::StopLooping(engine::AudioSource* audioSource) {
    Retire(currentlyLoopingAudioSources, audioSource);
}

void SoundEffectPlayer::StopOneShot(engine::AudioSource* audioSource) {
    Retire(currentlyPlayingOneShotAudioSources, audioSource);
}

bool SoundEffectPlayer::IsSoundPlayingOnMixer(const engine::AudioMixerGroup* mixer) const {
    for (engine::AudioSource* source : currentlyLoopingAudioSources)
        if (source->outputAudioMixerGroup() == mixer) return true;
    // A finished one-shot stays listed until the next Update, so being in the list does not yet
    // mean it is heard.
    for (engine::AudioSource* source : currentlyPlayingOneShotAudioSources)
        if (source->isPlaying() && source->outputAudioMixerGroup() == mixer) return true;
    return false;
}

void SoundEffectPlayer::Update() {
    // Runs backwards because StopOneShot erases entry i from this same list. With A, B, C and B
    // finished, erasing B moves C into slot 1, which was already visited, and the loop goes on
    // with A. Loops are left to StopLooping.
    for (std::size_t i = currentlyPlayingOneShotAudioSources.size(); i-- > 0;) {
        engine::AudioSource* source = currentlyPlayingOneShotAudioSources[i];
        if (!source->isPlaying()) StopOneShot(source);
    }
}

} // namespace vurn
