#pragma once
#include <array>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

// How the output channels are laid out. Only Mono and Stereo are mixed; the
// others are refused by AudioSettings::Reset.
enum class AudioSpeakerMode { Mono = 1, Stereo = 2, Quad = 3, Surround = 4, Mode5point1 = 5, Mode7point1 = 6, Prologic = 7 };

// How a clip holds its samples.
enum class AudioClipLoadType {
    DecompressLoad,      // PCM floats in memory
    CompressedInMemory,  // the encoded file in memory, decoded while playing
    Streaming,           // samples supplied while playing (callbacks or the file)
};

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// Window applied before the spectrum's transform.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

template <>
struct EnumNames<AudioSpeakerMode> {
    static constexpr std::array<std::pair<AudioSpeakerMode, std::string_view>, 7> entries{{
        {AudioSpeakerMode::Mono, "Mono"},
        {AudioSpeakerMode::Stereo, "Stereo"},
        {AudioSpeakerMode::Quad, "Quad"},
        {AudioSpeakerMode::Surround, "Surround"},
        {AudioSpeakerMode::Mode5point1, "Mode5point1"},
        {AudioSpeakerMode::Mode7point1, "Mode7point1"},
        {AudioSpeakerMode::Prologic, "Prologic"},
    }};
};

template <>
struct EnumNames<AudioClipLoadType> {
    static constexpr std::array<std::pair<AudioClipLoadType, std::string_view>, 3> entries{{
        {AudioClipLoadType::DecompressLoad, "DecompressLoad"},
        {AudioClipLoadType::CompressedInMemory, "CompressedInMemory"},
        {AudioClipLoadType::Streaming, "Streaming"},
    }};
};

template <>
struct EnumNames<AudioDataLoadState> {
    static constexpr std::array<std::pair<AudioDataLoadState, std::string_view>, 4> entries{{
        {AudioDataLoadState::Unloaded, "Unloaded"},
        {AudioDataLoadState::Loading, "Loading"},
        {AudioDataLoadState::Loaded, "Loaded"},
        {AudioDataLoadState::Failed, "Failed"},
    }};
};

template <>
struct EnumNames<FFTWindow> {
    static constexpr std::array<std::pair<FFTWindow, std::string_view>, 6> entries{{
        {FFTWindow::Rectangular, "Rectangular"},
        {FFTWindow::Triangle, "Triangle"},
        {FFTWindow::Hamming, "Hamming"},
        {FFTWindow::Hanning, "Hanning"},
        {FFTWindow::Blackman, "Blackman"},
        {FFTWindow::BlackmanHarris, "BlackmanHarris"},
    }};
};

// The output's configuration; the five fields are compared as a whole.
struct AudioConfiguration {
    AudioSpeakerMode speakerMode = AudioSpeakerMode::Stereo;
    int dspBufferSize = 256;  // frames mixed per buffer
    int sampleRate = 48000;
    int numRealVoices = 32;      // playing sources that are heard
    int numVirtualVoices = 512;  // sources that may exist at once

    friend bool operator==(const AudioConfiguration&, const AudioConfiguration&) = default;
};

// Volume conversions: 20 log10 of the linear gain clamped to 0.0001..10, and
// back with the decibels clamped to -80..20.
float LinearToDecibel(float linear);
float DecibelToLinear(float decibel);

} // namespace engine
