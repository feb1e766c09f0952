#pragma once
// Shared by the chart targets: a custom file in memory that chart and clip
// references resolve in, so no bundle is needed, and fixed clip timing for
// charts whose clips are not part of the input.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "chart/ClipInfo.h"
#include "engine/scene/Engine.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

// A fresh data folder and an engine on the virtual clock, without load hooks.
inline engine::Status BootChartEngine() {
    (void)FreshFolder();
    engine::EngineConfig config;
    config.clock = engine::ClockMode::Virtual;
    config.runLoadHooks = false;
    return engine::Engine::Boot(config);
}

class MemoryFile : public vurn::IMultiAssetSaveFile {
public:
    void MarkDirty() override { dirty = true; }
    bool WriteToDiskIfDirty(bool) override {
        const bool was = dirty;
        dirty = false;
        return was;
    }
    std::string FileNameNoExtension() const override { return "fuzzed"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        auto found = objects.find(std::string(name));
        return found == objects.end() ? nullptr : found->second;
    }

    std::map<std::string, engine::Object*, std::less<>> objects;
    bool dirty = false;
};

// A clip of fixed timing: BPM markers (seconds per beat, start, interpolated),
// one time signature, and the length of its audio (none for a clip whose
// audio has not loaded).
inline std::unique_ptr<vurn::ClipInfo> MakeClip(const std::string& name,
                                                std::initializer_list<vurn::ClipInfo::BPMMarker> bpm,
                                                vurn::ClipInfo::TimeSignatureMarker signature, float audioSeconds) {
    auto clip = std::make_unique<vurn::ClipInfo>(name);
    clip->bpmMarkers = bpm;
    clip->timeSignatureMarkers = {signature};
    clip->cuePoints = {{"start", 0.0f}, {"drop", 8.0f}};
    clip->clipAssetReference = std::make_shared<vurn::AudioClipAssetReference>();
    if (audioSeconds > 0.0f) clip->clipAssetReference->loadedClipLength = audioSeconds;
    return clip;
}

}  // namespace fuzz
