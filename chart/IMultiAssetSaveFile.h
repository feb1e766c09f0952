#pragma once

namespace vurn {

// What chart records need of the custom track bundle file they were read from:
// a way to say "I changed, save me". The bundle file implements it.
class IMultiAssetSaveFile {
public:
    virtual ~IMultiAssetSaveFile() = default;
    virtual void MarkDirty() = 0;
};

}  // namespace vurn
