#pragma once
// The game's mixer: its fixed groups and their volumes in decibels.
#include <array>
#include <string>
#include <string_view>
#include "engine/Status.h"

namespace engine {

// A bus of the mixer that sources output to. The groups are fixed: "Master";
// "Music" and "SFX" under it; "Voice", "UI" and "Gameplay" under "SFX".
class AudioMixerGroup {
public:
    const std::string& name() const { return groupName; }
    int index() const { return groupIndex; }

private:
    friend class AudioMixer;
    std::string groupName;
    int groupIndex = 0;
};

// The game's mixer. Each group's volume is an exposed parameter in decibels
// ("MasterVolume", "MusicVolume", "SFXVolume", "VoiceVolume", "UIVolume",
// "GameplayVolume"), -80 dB (silence) to +20 dB, 0 dB by default. Reach it
// through AudioSettings::mixer().
class AudioMixer {
public:
    static constexpr int kGroups = 6;

    AudioMixer();
    Status SetFloat(std::string_view name, float decibels);
    Result<float> GetFloat(std::string_view name) const;
    // Back to 0 dB everywhere.
    void ClearFloats();

    // A group by exact name, or null.
    AudioMixerGroup* FindGroup(std::string_view name);
    AudioMixerGroup* master() { return &groups[0]; }
    AudioMixerGroup* music() { return &groups[1]; }
    AudioMixerGroup* sfx() { return &groups[2]; }

private:
    int ParameterIndex(std::string_view name) const;
    std::array<AudioMixerGroup, kGroups> groups;
    std::array<float, kGroups> decibels{};
};

} // namespace engine
