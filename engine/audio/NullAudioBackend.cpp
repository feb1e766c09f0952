// NullAudioBackend: opening the silent device and stepping it by whole buffers.
#include "engine/audio/NullAudioBackend.h"

namespace engine {

// Grants the wanted configuration unchanged and renders only inside Step, on its caller's thread;
// the open flag is stored last, so a Step that sees it set sees the other fields too.
Status NullAudioBackend::Open(const AudioConfiguration& wanted, AudioConfiguration& actual,
                              AudioRenderFunction render, void* user) {
    config = wanted;
    actual = wanted;
    renderFunction = render;
    renderUser = user;
    open.store(true, std::memory_order_release);
    return {};
}

void NullAudioBackend::Close() { open.store(false, std::memory_order_release); }

void NullAudioBackend::Step(int buffers, float* out) {
    if (!open.load(std::memory_order_acquire)) return;
    const int ch = channels();
    for (int i = 0; i < buffers; ++i) {
        // In stereo with 512 frames, buffer 2 starts at float 2 x 512 x 2 = 2048.
        float* target = out ? out + static_cast<std::size_t>(i) * config.dspBufferSize * ch : nullptr;
        renderFunction(renderUser, target, config.dspBufferSize, ch);
    }
}

} // namespace engine
