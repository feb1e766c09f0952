// AudioMixer: the groups' exposed volume parameters and their gains.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTypes.h"

namespace engine {

namespace {

// Holds the volume of each mixer group in decibels and passes it to the audio device as a linear
// gain. One index links a group's name, its parameter, its stored decibels and the device's gain
// slot, so the two name tables must keep the order of kGroupParents. Setting a value takes effect
// when the next buffer is mixed.
constexpr std::array<std::string_view, AudioMixer::kGroups> kGroupNames{"Master", "Music", "SFX",
                                                                        "Voice", "UI", "Gameplay"};
constexpr std::array<std::string_view, AudioMixer::kGroups> kParameterNames{
    "MasterVolume", "MusicVolume", "SFXVolume", "VoiceVolume", "UIVolume", "GameplayVolume"};
static_assert(AudioMixer::kGroups == audio_detail::kGroupCount);

// At the bottom of the range the mixer is silent rather than 0.0001.
float GroupGain(float decibels) { return decibels <= -80.0f ? 0.0f : DecibelToLinear(decibels); }

} // namespace

// The clamp bounds the result to -80 to 20 dB, so 0 and negative input give -80 instead of minus
// infinity or NaN.
float LinearToDecibel(float linear) { return 20.0f * std::log10(std::clamp(linear, 0.0001f, 10.0f)); }

float DecibelToLinear(float decibel) { return std::pow(10.0f, std::clamp(decibel, -80.0f, 20.0f) / 20.0f); }

AudioMixer::AudioMixer() {
    for (int i = 0; i < kGroups; ++i) {
        groups[i].groupName = std::string(kGroupNames[i]);
        groups[i].groupIndex = i;
    }
}

int AudioMixer::ParameterIndex(std::string_view name) const {
    for (int i = 0; i < kGroups; ++i)
        if (kParameterNames[i] == name) return i;
    // No exact, case-sensitive match.
    return -1;
}

Status AudioMixer::SetFloat(std::string_view name, float value) {
    const int i = ParameterIndex(name);
    if (i < 0) return Status::Failure(ErrorCode::NotFound, "the mixer has no parameter \"" + std::string(name) + "\"");
    // Clamping would let NaN through to the mix, so it is refused first.
    if (!std::isfinite(value)) return Status::Failure(ErrorCode::InvalidArgument, "a volume must be a number");
    // GetFloat returns this clamped value: setting 30 reads back as 20.
    decibels[i] = std::clamp(value, -80.0f, 20.0f);
    audio_detail::Device().SetGroupGain(i, GroupGain(decibels[i]));
    return {};
}

Result<float> AudioMixer::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name);
    if (i < 0)
        return Result<float>::Failure(ErrorCode::NotFound, "the mixer has no parameter \"" + std::string(name) + "\"");
    return Result<float>::Success(decibels[i]);
}

void AudioMixer::ClearFloats() {
    for (int i = 0; i < kGroups; ++i) {
        // 0 dB is a linear gain of 1.
        decibels[i] = 0;
        audio_detail::Device().SetGroupGain(i, 1.0f);
    }
}

// The pointer leads into this mixer's own array and is null for an unknown name.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (auto& g : groups)
        if (g.groupName == name) return &g;
    return nullptr;
}

} // namespace engine
