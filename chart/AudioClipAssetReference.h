#pragma once
// The music clip of a clip info, by bundle, asset name and identifier, with its length once loaded.

#include <optional>
#include <string>

#include "engine/content/Fields.h"

namespace vurn {

// The music clip of a clip info, by bundle, asset name and identifier. Loading
// the audio belongs to the music side; the chart model only needs the clip's
// length once it is known, which the loader fills in.
class AudioClipAssetReference {
public:
    std::string bundle;
    std::string assetName;
    std::string m_guid;

    // Seconds of audio once the clip has loaded; empty until then. Not stored.
    std::optional<float> loadedClipLength;

    // The sample count of the raw samples once they have been read; empty until then. Not stored.
    std::optional<int> rawDataSamples;

    float LoadedClipLengthOrZero() const { return loadedClipLength.value_or(0.0f); }
    // Lets the audio go; its length and samples are unknown again until the next load.
    void Unload() {
        loadedClipLength.reset();
        rawDataSamples.reset();
    }

    static void DescribeFields(engine::FieldList<AudioClipAssetReference>& f) {
        f.Add("bundle", &AudioClipAssetReference::bundle);
        f.Add("assetName", &AudioClipAssetReference::assetName);
        f.Add("m_guid", &AudioClipAssetReference::m_guid);
    }

    friend bool operator==(const AudioClipAssetReference& a, const AudioClipAssetReference& b) {
        return a.bundle == b.bundle && a.assetName == b.assetName && a.m_guid == b.m_guid;
    }
};

}  // namespace vurn
