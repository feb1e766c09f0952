// DataSourceKeys: describing and listing the keys and counting their changes.
#include "playerdata/DataSourceKeys.h"

namespace vurn {

// Turns a description of string fields into dotted keys and counts changes per key. The first
// GetKeys call walks the description, writes each key into its field and gathers the list that
// KeyValueChanged later searches. Until then the fields and the list are empty, so a change
// reported earlier is not counted. The state is static and shared without a lock.
std::string DataSourceKeys::TrackInfo::TrackName;
std::string DataSourceKeys::TrackInfo::Subtitle;
std::string DataSourceKeys::TrackInfo::ArtistName;
std::string DataSourceKeys::TrackInfo::Feat;
std::string DataSourceKeys::TrackInfo::AlbumArtSpriteAssetName;
std::string DataSourceKeys::TrackInfo::AlbumArtSpriteAssetBundle;
std::string DataSourceKeys::TrackInfo::SpotifyURL;
std::map<std::string, int> DataSourceKeys::KeyChangeIndex;
std::vector<std::string> DataSourceKeys::Keys;
bool DataSourceKeys::built = false;

const DataSourceKeys::StringFieldsType& DataSourceKeys::Describe() {
    // Static because the root description keeps its address.
    static const StringFieldsType trackInfo{"TrackInfo",
                                            {{"TrackName", &TrackInfo::TrackName},
                                             {"Subtitle", &TrackInfo::Subtitle},
                                             {"ArtistName", &TrackInfo::ArtistName},
                                             {"Feat", &TrackInfo::Feat},
                                             {"AlbumArtSpriteAssetName", &TrackInfo::AlbumArtSpriteAssetName},
                                             {"AlbumArtSpriteAssetBundle", &TrackInfo::AlbumArtSpriteAssetBundle},
                                             {"SpotifyURL", &TrackInfo::SpotifyURL}},
                                            {}};
    // The root's own name does not enter the keys: the walk starts with an empty prefix and adds
    // nested names alone, giving "TrackInfo.Feat".
    static const StringFieldsType root{"DataSourceKeys", {}, {&trackInfo}};
    return root;
}

const std::vector<std::string>& DataSourceKeys::GetKeys() {
    if (!built) {
        std::vector<std::string> keys;
        AddTypeStrings(Describe(), keys, "");
        Keys = std::move(keys);
        built = true;
    }
    return Keys;
}

int DataSourceKeys::GetChangeIndexForKey(const std::string& key) {
    auto found = KeyChangeIndex.find(key);
    // Looks up without inserting, so asking about an unknown key gives 0 and leaves the map as it
    // was.
    return found == KeyChangeIndex.end() ? 0 : found->second;
}

void DataSourceKeys::KeyValueChanged(const std::string& keyStartsWith) {
    // "TrackInfo.AlbumArt" raises two counters and an empty text raises them all. A key's first
    // change creates its counter at 0 and makes it 1.
    for (const std::string& key : Keys)
        if (key.starts_with(keyStartsWith)) ++KeyChangeIndex[key];
}

void DataSourceKeys::AddTypeStrings(const StringFieldsType& type, std::vector<std::string>& keys,
                                    const std::string& prefix) {
    for (const auto& [name, field] : type.fields) {
        *field = prefix + name;
        keys.push_back(*field);
    }
    for (const StringFieldsType* nested : type.nested) AddTypeStrings(*nested, keys, prefix + nested->name + ".");
}

} // namespace vurn
