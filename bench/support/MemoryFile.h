#pragma once

// A custom save file held in memory: the benchmarks' charts and clip timing
// come from it without touching disk.

#include <map>
#include <string>
#include <string_view>

#include "framework/assets/IMultiAssetSaveFile.h"

namespace bench {

class MemoryFile : public vurn::IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    bool WriteToDiskIfDirty(bool) override { return true; }
    std::string FileNameNoExtension() const override { return "bench"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        auto found = objects.find(std::string(name));
        return found == objects.end() ? nullptr : found->second;
    }
    std::map<std::string, engine::Object*> objects;
};

}  // namespace bench
