// The magnitude spectrum of a voice's output through a windowed FFT.
#include "engine/audio/AudioSpectrum.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <kiss_fftr.h>

#include "engine/audio/AudioVoice.h"

namespace engine::audio_detail {

namespace {

// Turns the latest 2n frames of a voice's ring into n magnitudes: each frame is weighted by the
// window, transformed by a real FFT and scaled by 1/n. The plans and their work buffers are static
// and unlocked, so calls must not overlap.
constexpr double kTwoPi = 6.28318530717958647692;

// Owns the transform's state, hence no copies: two would free it twice. A real input of `size`
// values gives size / 2 + 1 outputs.
struct FftPlan {
    explicit FftPlan(int size) : cfg(kiss_fftr_alloc(size, 0, nullptr, nullptr)), input(size), output(size / 2 + 1) {}
    ~FftPlan() { kiss_fftr_free(cfg); }
    FftPlan(const FftPlan&) = delete;
    FftPlan& operator=(const FftPlan&) = delete;
    kiss_fftr_cfg cfg;
    std::vector<float> input;
    std::vector<kiss_fft_cpx> output;
};

// Plans are kept per size: spectra are asked for every frame at one size.
FftPlan& PlanFor(int size) {
    static std::map<int, std::unique_ptr<FftPlan>> plans;
    auto& plan = plans[size];
    if (!plan) plan = std::make_unique<FftPlan>(size);
    return *plan;
}

double Window(FFTWindow window, int i, int n) {
    // Runs from 0 to 1 inclusive, so n must exceed 1. With n = 5, Triangle gives 0, 0.5, 1, 0.5,
    // 0.
    const double x = static_cast<double>(i) / (n - 1);
    switch (window) {
    case FFTWindow::Rectangular: return 1.0;
    case FFTWindow::Triangle: return 1.0 - std::abs(2.0 * x - 1.0);
    case FFTWindow::Hamming: return 0.54 - 0.46 * std::cos(kTwoPi * x);
    case FFTWindow::Hanning: return 0.5 - 0.5 * std::cos(kTwoPi * x);
    case FFTWindow::Blackman: return 0.42 - 0.5 * std::cos(kTwoPi * x) + 0.08 * std::cos(2 * kTwoPi * x);
    case FFTWindow::BlackmanHarris:
        return 0.35875 - 0.48829 * std::cos(kTwoPi * x) + 0.14128 * std::cos(2 * kTwoPi * x) -
               0.01168 * std::cos(3 * kTwoPi * x);
    }
    return 1.0;
}

} // namespace

Status ComputeSpectrum(const SpectrumRing& ring, int channel, FFTWindow window, std::span<float> bins) {
    const int n = static_cast<int>(bins.size());
    const int size = 2 * n;
    if (size > SpectrumRing::kSize) return Status::Failure(ErrorCode::OutOfRange, "the spectrum is too large");
    FftPlan& plan = PlanFor(size);
    const std::uint32_t written = ring.written.load(std::memory_order_acquire);
    for (int i = 0; i < size; ++i) {
        // Frames before the first one written count as silence.
        const std::int64_t frame = static_cast<std::int64_t>(written) - size + i;
        // With 100 frames written and a size of 128, the first 28 inputs are silent and the 29th
        // is frame 0. Frame 16384 wraps to slot 0.
        const float value = frame < 0 ? 0.0f
                                      : ring.samples[channel][static_cast<std::uint32_t>(frame) % SpectrumRing::kSize]
                                            .load(std::memory_order_relaxed);
        plan.input[i] = static_cast<float>(value * Window(window, i, size));
    }
    kiss_fftr(plan.cfg, plan.input.data(), plan.output.data());
    // A sine of amplitude 0.5 with n = 1024 sums to about 512, so dividing by n gives back 0.5.
    // Window loss is not made up for: Hanning reads about half. The last output, at half the
    // sample rate, is left out.
    for (int k = 0; k < n; ++k)
        bins[k] = static_cast<float>(std::hypot(plan.output[k].r, plan.output[k].i) / n);
    return {};
}

} // namespace engine::audio_detail
