// The read windows of streamed clips, made ahead and handed to voices on the audio thread.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/VorbisDecoder.h"

namespace engine::audio_detail {

namespace {

std::shared_ptr<StreamCursor> MakeWindow(const ClipData& clip) {
    auto window = std::make_shared<StreamCursor>();
    window->buffer.assign(static_cast<std::size_t>(StreamCursor::kFrames) * clip.channels, 0.0f);
    if (clip.callbacks) {
        window->reader = clip.callbacks.get();
    } else if (clip.encoded) {
        // Opening a decoder costs more than a second of mixing: on the silent
        // device, where nothing is heard unless a test reads the output, it waits.
        if (AudioSettings::nullBackend()) window->openWhenRead = true;
        else OpenWindowReader(clip, *window);
    }
    return window;
}

} // namespace

void OpenWindowReader(const ClipData& clip, StreamCursor& window) {
    window.openWhenRead = false;
    // A file that does not open leaves the window without a reader: the voice stops at once.
    auto reader = VorbisDecoder::OpenStream(clip.encoded, clip.channels);
    window.ownReader = std::move(reader.value);
    window.reader = window.ownReader.get();
}

std::shared_ptr<StreamCursor> TakeStreamWindow(const ClipData& clip, int voice) {
    auto& idle = clip.idleWindows;
    for (auto it = idle.begin(); it != idle.end(); ++it) {
        if (!(voice >= 0 && it->voice == voice) && !Device().HasApplied(it->freeAfter)) continue;
        std::shared_ptr<StreamCursor> window = std::move(it->window);
        idle.erase(it);
        return window;
    }
    return MakeWindow(clip);
}

void GiveBackStreamWindow(const ClipData& clip, std::shared_ptr<StreamCursor> window, std::uint64_t afterSeq,
                          int voice) {
    if (window) clip.idleWindows.push_back({std::move(window), afterSeq, voice});
}

void ReadyStreamWindows(const ClipData& clip, int count) {
    if (clip.loadType == AudioClipLoadType::DecompressLoad) return;
    auto& idle = clip.idleWindows;
    if (static_cast<int>(idle.size()) >= count) return;
    // Room for a few more: windows made for voices that play the clip at once come back without growing it.
    idle.reserve(static_cast<std::size_t>(count) + 2);
    while (static_cast<int>(idle.size()) < count) idle.push_back({MakeWindow(clip), 0, -1});
}

} // namespace engine::audio_detail
