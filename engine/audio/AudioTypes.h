#pragma once
// Audio enumerations, the output configuration and volume conversions.
#include <array>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

namespace engine {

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
    static constexpr EnumEntry<AudioSpeakerMode> table[] = {
        {AudioSpeakerMode::Mono, "Mono"},
        {AudioSpeakerMode::Stereo, "Stereo"},
        {AudioSpeakerMode::Quad, "Quad"},
        {AudioSpeakerMode::Surround, "Surround"},
        {AudioSpeakerMode::Mode5point1, "Mode5point1"},
        {AudioSpeakerMode::Mode7point1, "Mode7point1"},
        {AudioSpeakerMode::Prologic, "Prologic"},
    };
};

template <>
struct EnumNames<AudioClipLoadType> {
    static constexpr EnumEntry<AudioClipLoadType> table[] = {
        {AudioClipLoadType::DecompressLoad, "DecompressLoad"},
        {AudioClipLoadType::CompressedInMemory, "CompressedInMemory"},
        {AudioClipLoadType::Streaming, "Streaming"},
    };
};

template <>
struct EnumNames<AudioDataLoadState> {
    static constexpr EnumEntry<AudioDataLoadState> table[] = {
        {AudioDataLoadState::Unloaded, "Unloaded"},
        {AudioDataLoadState::Loading, "Loading"},
        {AudioDataLoadState::Loaded, "Loaded"},
        {AudioDataLoadState::Failed, "Failed"},
    };
};

template <>
struct EnumNames<FFTWindow> {
    static constexpr EnumEntry<FFTWindow> table[] = {
        {FFTWindow::Rectangular, "Rectangular"},
        {FFTWindow::Triangle, "Triangle"},
        {FFTWindow::Hamming, "Hamming"},
        {FFTWindow::Hanning, "Hanning"},
        {FFTWindow::Blackman, "Blackman"},
        {FFTWindow::BlackmanHarris, "BlackmanHarris"},
    };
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
