#pragma once
// Named text keys for interface texts filled from a data source, with a change
// index per key so that a text knows when to refresh.

#include <map>
#include <string>
#include <vector>

namespace vurn {

class DataSourceKeys {
public:
    // After GetKeys each field holds its own full key, "TrackInfo.<field>".
    struct TrackInfo {
        static std::string TrackName;
        static std::string Subtitle;
        static std::string ArtistName;
        static std::string Feat;
        static std::string AlbumArtSpriteAssetName;
        static std::string AlbumArtSpriteAssetBundle;
        static std::string SpotifyURL;
    };

    // A type's public string fields and nested types, in declaration order.
    struct StringFieldsType {
        std::string name;
        std::vector<std::pair<std::string, std::string*>> fields;
        std::vector<const StringFieldsType*> nested;
    };

    static const std::vector<std::string>& GetKeys();
    static int GetChangeIndexForKey(const std::string& key);
    // Raises the change index of every key starting with the text.
    static void KeyValueChanged(const std::string& keyStartsWith);
    // Stores prefix + field name into every field and appends it to keys, then
    // does the same for the nested types with the prefix extended by their name.
    static void AddTypeStrings(const StringFieldsType& type, std::vector<std::string>& keys, const std::string& prefix);

    static std::map<std::string, int> KeyChangeIndex;

private:
    static const StringFieldsType& Describe();
    static std::vector<std::string> Keys;
    static bool built;
};

} // namespace vurn
